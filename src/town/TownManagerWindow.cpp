// The town window: the six awards with their percentages and the stars of the town's rating, and
// the deeds tab that the deed window fills.
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "items/catalogue/Inventory.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "presentation/audio/SoundManager.h"
#include "residents/ConversationManager.h"
#include "town/TownManager.h"
#include "town/deeds/DeedManager.h"
#include "town/moving/BuildingManager.h"
#include "ui/buttons/InvButton.h"
#include "ui/hud/HeartContainer.h"
#include "ui/journal/MenuButtonsTop.h"

#include <fmt/format.h>

namespace fm {

namespace {
/// Award icons stand dim until the award is won.
constexpr float kDimIcon = 0.25f;

// A null object is skipped, and setActive is called only when the state really changes.
void show(Object* o, bool on) {
    if (o && o->activeSelf() != on) o->setActive(on);
}
} // namespace

// Each part of the row is found by name, and one that is missing is skipped, so a row may lack any
// of them.
void TownManager::fillAwardPercent(Object& row, float percentage) {
    // The unrounded value decides: 99.96 is printed as 100.0% but is not yet won.
    const bool won = percentage >= 100;
    if (Object* o = row.find("Percent"))
        if (auto* label = o->get<Text>()) label->setText(fmt::format("{:.1f}%", percentage));
    if (Object* o = row.find("Icon"))
        if (auto* icon = o->get<UiImage>()) icon->color.w = won ? 1.0f : kDimIcon;
    show(row.find("Ribbon"), won);
    show(row.find("Sparkles"), won);
}

// Subscribes closeTownManager to the close button's InvButton if it has one and otherwise to its
// plain Button, never to both, so one press is not handled twice.
void TownManager::wireWindow() {
    if (!closeButton) return;
    if (auto* button = closeButton->get<InvButton>())
        button->onButtonPress.subscribe(this, [this] { closeTownManager(); });
    else if (auto* plain = closeButton->get<Button>())
        plain->clicked.subscribe(this, [this] { closeTownManager(); });
}

void TownManager::openTownManager(int typeToOpen) {
    show(awardWindow.get(), typeToOpen == Awards);
    show(deedsPanel.get(), typeToOpen == Deeds);
    townManagerOpen = true;
    // Must run before the percentages are read: it refreshes the award fields, the counts behind
    // happinessPercent, and the starValue shown below.
    calculateTownScore();
    // Beauty, amenities, economy, happiness, museum, licences: the order of the rows.
    const float percents[] = {townBeautyLevel,    townAmenitiesLevel, townEconomyLevel,
                              happinessPercent(), museumAwardAmount,  licenceAwardAmount};
    // Stops at the shorter of rows and percentages, and an empty row slot is passed over without
    // shifting the others.
    for (std::size_t i = 0; i < awardRows.size() && i < std::size(percents); ++i)
        if (awardRows[i]) fillAwardPercent(*awardRows[i], percents[i]);
    // Each star is given the whole rating, not a share of it.
    for (const Ref<Object>& star : stars)
        if (auto* heart = star ? star->get<HeartContainer>() : nullptr) heart->updateHealth(starValue);
    if (auto* title = titleText ? titleText->get<Text>() : nullptr)
        if (NetworkMapSharer::Instance) title->setText(NetworkMapSharer::Instance->islandName.get());
    if (auto* label = starValueText ? starValueText->get<Text>() : nullptr) label->setText(std::to_string(starValue));
    // Shown only now, once the rows, stars and titles hold this opening's figures.
    show(townManagerWindow.get(), true);
    if (SoundManager::Instance) SoundManager::Instance->soundOnOpenWindow();
    if (Inventory* pockets = Inventory::instance()) pockets->checkIfWindowIsNeeded();
}

void TownManager::closeTownManager() {
    // A close while already closed ends here, so the sound, the deed window and the conversation
    // release are not triggered again.
    if (!townManagerOpen) return;
    show(townManagerWindow.get(), false);
    townManagerOpen = false;
    if (DeedManager::manage) DeedManager::manage->closeDeedWindow();
    if (BuildingManager::manage) BuildingManager::manage->closeWindow();
    // The resident who opened the window is free to go once nothing more is said.
    if (ConversationManager* talk = ConversationManager::manage; talk && !ConversationManager::IsConversationActive())
        talk->CheckIfLocalPlayerWasTalkingToNPCAndSetNetworkStopTalkingAfterConversationEnds();
    if (SoundManager::Instance) SoundManager::Instance->soundOnCloseWindow();
    if (Inventory* pockets = Inventory::instance()) pockets->checkIfWindowIsNeeded();
    if (MenuButtonsTop::menu) MenuButtonsTop::menu->closeButtonDelay(0.15f);
}

} // namespace fm
