/*
 * Runs the building mode of the give window: it opens for a construction site, lists the materials
 * there and moves goods from the pockets into the site. The tile in buildingX and buildingY is the
 * state these methods share; siteId and the DeedManager queries work from it, so it must be set
 * before the window opens. On a client the opening has two steps, a request for the amounts and
 * then openForHostAnswer. Both ways of giving, picked slots and the advert, record the goods with
 * DeedManager first and then go through afterDonation, which sends the recorded amounts on and
 * starts the thanks.
 */
#include "trade/give/GiveNPC.h"

#include "engine/net/Network.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "input/phone/RewardedAdsMgr.h"
#include "input/phone/TransLoader.h"
#include "items/catalogue/Inventory.h"
#include "items/display/ItemIcons.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "presentation/audio/SoundManager.h"
#include "residents/ConversationManager.h"
#include "residents/NPCManager.h"
#include "residents/conversation/ConversationAssets.h"
#include "town/deeds/DeedManager.h"
#include "ui/buttons/InvButton.h"
#include "ui/hud/CurrencyWindows.h"
#include "ui/journal/MenuButtonsTop.h"
#include "ui/windows/WindowParts.h"
#include "world/grid/WorldManager.h"

#include <fmt/format.h>

#include <algorithm>

namespace fm {

using windowparts::onPress;
using windowparts::setChildText;
using windowparts::show;

// Null before onCreate and after onDestroy, so the static entry points test it before use.
GiveNPC* GiveNPC::give = nullptr;

namespace {

// Null while there is no map sharer or no local character, so callers test the result before
// sending a command.
CharMovement* localChar() {
    NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    return sharer ? sharer->localChar.get() : nullptr;
}

/// The materials panel's rows: tinted green once the site has all of a material.
constexpr glm::vec4 kFullRow{0.82f, 0.91f, 0.76f, 1}, kLackingRow{0.949f, 0.906f, 0.82f, 1};
/// The materials panel: its heading, and lines of up to four rows, in layout units.
constexpr float kPanelHead = 48, kPanelLine = 62, kRowPitch = 156, kFirstLineTop = -42;
// Six shown rows make two lines, (6 + 3) / 4 = 2 in whole numbers, and a panel 48 + 62 * 2 = 172
// units high.
constexpr int kRowsPerLine = 4;

} // namespace

void GiveNPC::onCreate() { give = this; }

void GiveNPC::onStart() {
    onPress(freeGiveButton, this, [this] { FreeGive(); });
    onPress(offerButton, this, [this] { CloseAndMakeOffer(); });
    onPress(offerClose, this, [this] { CloseAndCancel(); });
    show(window, false);
    show(offerBar, false);
}

// Clears the pointer only while it still names this window, so destroying an old one leaves a
// newer one registered.
void GiveNPC::onDestroy() {
    if (give == this) give = nullptr;
}

// The id is whatever the tile map holds at the site's tile. With no world, a tile off the map or
// an empty map it is -1, which openForHostAnswer refuses to match.
int GiveNPC::siteId() const {
    const WorldManager* world = WorldManager::instance();
    if (!world || !WorldManager::isPositionOnMap(buildingX, buildingY) || world->onTileMap.empty()) return -1;
    return world->onTileMap(buildingX, buildingY);
}

void GiveNPC::openBuildingGiveMenu(int xPos, int yPos) {
    buildingX = xPos;
    buildingY = yPos;
    // The host, or a game without a network, already holds the amounts and opens at once.
    if (Network::isHost() || !Network::isActive()) {
        OpenGiveWindow(GiveMenuType::Build);
        return;
    }
    // A client waits for the host's amounts, so the panel never shows a stale copy.
    if (CharMovement* local = localChar()) local->CmdGetDeedIngredients(siteId());
}

// The player may have asked about another site since, so the answer counts only when its id
// matches the tile now stored. A window that is already open, in whatever mode, is left as it is.
void GiveNPC::openForHostAnswer(int buildingId) {
    if (give && buildingId >= 0 && give->siteId() == buildingId && !give->giveWindowOpen)
        give->OpenGiveWindow(GiveMenuType::Build);
}

void GiveNPC::updateDeedGive(int buildingId) {
    if (!give || !give->giveWindowOpen || give->giveMenuTypeOpen != GiveMenuType::Build || give->siteId() != buildingId)
        return;
    give->fillMaterialRows();
    // Another player may have given what a picked slot was for.
    give->blackOutNonGiveableObjects();
}

// Rebuilds the whole panel from the site's current amounts, so it can run again whenever they
// change. It decides which rows are active, and showPickedMaterials relies on that.
void GiveNPC::fillMaterialRows() {
    const Inventory* pockets = Inventory::instance();
    if (auto* title = titleText ? titleText->get<Text>() : nullptr) {
        const WorldManager* world = WorldManager::instance();
        const auto* rules = world ? world->settingsOf(siteId()) : nullptr;
        title->setText(rules ? TransLoaderHalper::ToTrans(rules->name) : std::string());
    }
    // The three lists run in parallel: index i is the same material in each. The given list may be
    // shorter, and a missing entry counts as 0.
    const auto items = DeedManager::getRequiredItemsForDeed(buildingX, buildingY);
    const auto needed = DeedManager::getRequiredAmountForDeed(buildingX, buildingY);
    const auto given = DeedManager::getItemsAlreadyGivenForDeed(buildingX, buildingY);
    int shown = 0;
    const int count = static_cast<int>(std::min(items.size(), materialRows.size()));
    for (std::size_t i = 0; i < materialRows.size(); ++i) {
        Object* row = materialRows[i].get();
        if (!row) continue;
        // A row stays hidden when the site has no material at its index or the item catalogue does
        // not know the item.
        const bool used = i < items.size() && pockets && pockets->item(items[i]);
        row->setActive(used);
        if (!used) continue;
        ++shown;
        const InventoryItem& item = *pockets->item(items[i]);
        setChildText(*row, "Name", item.getInvItemName());
        const int got = i < given.size() ? given[i] : 0;
        const bool full = got >= needed[i];
        setChildText(*row, "Amount", fmt::format("{} / {}", got, needed[i]));
        // A material the site has all of reads as done; one still lacking stands out.
        if (auto* back = row->get<UiImage>()) back->color = full ? kFullRow : kLackingRow;
        if (Object* icon = row->find("Icon"))
            if (auto* image = icon->get<UiImage>()) ItemIcons::show(*image, items[i]);
        // Each line's rows sit in the middle of the panel.
        if (UiRect* at = row->get<UiRect>()) {
            const int index = static_cast<int>(i), line = index / kRowsPerLine;
            const int onLine = std::min(kRowsPerLine, count - line * kRowsPerLine);
            const float column = static_cast<float>(index % kRowsPerLine) - static_cast<float>(onLine - 1) / 2;
            at->anchoredPosition = {kRowPitch * column, kFirstLineTop - kPanelLine * static_cast<float>(line)};
        }
    }
    showPickedMaterials();
    // The panel is as tall as its lines of rows.
    if (UiRect* rect = window ? window->get<UiRect>() : nullptr)
        rect->sizeDelta.y = kPanelHead + kPanelLine * static_cast<float>((shown + kRowsPerLine - 1) / kRowsPerLine);
}

// Writes only the "Have" column, so a changed pick can be shown without rebuilding the rows. It
// skips inactive rows, so fillMaterialRows has to have run for this site.
void GiveNPC::showPickedMaterials() {
    const Inventory* pockets = Inventory::instance();
    if (!pockets) return;
    const auto items = DeedManager::getRequiredItemsForDeed(buildingX, buildingY);
    const auto needed = DeedManager::getRequiredAmountForDeed(buildingX, buildingY);
    const auto given = DeedManager::getItemsAlreadyGivenForDeed(buildingX, buildingY);
    for (std::size_t i = 0; i < materialRows.size() && i < items.size() && i < needed.size(); ++i) {
        Object* row = materialRows[i].get();
        if (!row || !row->activeSelf()) continue;
        const int lacking = needed[i] - (i < given.size() ? given[i] : 0);
        int picked = 0;
        // One material can lie in several picked slots, so their amounts are added up. With 20
        // needed, 15 given and 8 picked, the row reads +5, because the site lacks only 5.
        for (const InventorySlot& slot : pockets->invSlots)
            if (slot.selectedForGive && slot.itemNo == items[i]) picked += slot.amountForGive();
        // Done, what the picked slots would place (never more than the site lacks), or what the pockets
        // hold of it.
        std::string have = "<sprite=13>";
        if (lacking > 0 && picked > 0)
            have = fmt::format("<color=#3F8A2E>+{}</color>", std::min(picked, lacking));
        else if (lacking > 0)
            have = fmt::format("({})", pockets->getAmountOfItemInAllSlots(items[i]));
        setChildText(*row, "Have", have);
    }
}

// Gives each picked slot to the site and writes back what remains. Slots that were not picked, or
// are empty, are passed over.
void GiveNPC::makeBuildOffer() {
    Inventory* pockets = Inventory::instance();
    if (!pockets) return;
    bool gaveAny = false;
    for (InventorySlot& slot : pockets->invSlots) {
        if (!slot.selectedForGive || slot.isEmpty()) continue;
        // Of a stack of 50 with 20 chosen, n is 20. If the site hands back 8, kept is 8 + 30 = 38
        // and the slot drops from 50 to 38.
        const int n = std::min(giveAmountOf(slot), slot.stack);
        const int rest = DeedManager::returnStackAndDonateItemToDeed(slot.itemNo, n, buildingX, buildingY);
        // The part not chosen stays with what the site handed back.
        const int kept = rest + (slot.stack - n);
        if (kept >= slot.stack) continue;
        gaveAny = true;
        slot.updateSlotContentsAndRefresh(kept > 0 ? slot.itemNo : -1, kept);
    }
    // When the site took nothing, there is no sound, no message to the host and no change event.
    if (!gaveAny) return;
    pockets->equipNewSelectedSlot();
    // Raised once, after the loop has written all the slots, rather than for each stack.
    pockets->pocketsChanged.raise();
    afterDonation();
}

void GiveNPC::FreeGive() {
    if (RewardedAdsMgr* ads = RewardedAdsMgr::Instance) ads->ShowAd([this] { OnFreeGiveAdComp(); });
}

void GiveNPC::OnFreeGiveAdComp() {
    // The advert ends some time after the press, and the window may have closed meanwhile; then
    // nothing is given.
    if (!giveWindowOpen) return;
    hideWindowAndPockets();
    if (giveMenuTypeOpen == GiveMenuType::Build) {
        const auto items = DeedManager::getRequiredItemsForDeed(buildingX, buildingY);
        const auto needed = DeedManager::getRequiredAmountForDeed(buildingX, buildingY);
        const auto given = DeedManager::getItemsAlreadyGivenForDeed(buildingX, buildingY);
        for (std::size_t i = 0; i < items.size(); ++i) {
            // Asks for exactly the shortfall, so the returned remainder is not used. With 20
            // needed and 15 given, 5 are added; a material already complete is skipped.
            const int missing = needed[i] - (i < given.size() ? given[i] : 0);
            if (missing > 0) DeedManager::returnStackAndDonateItemToDeed(items[i], missing, buildingX, buildingY);
        }
        afterDonation();
        clearAllSelectedSlots();
    }
    if (MenuButtonsTop* bar = MenuButtonsTop::menu) bar->closeButtonDelay(MenuButtonsTop::closeCoolDown);
    clearAllDisabled();
    giveWindowOpen = false;
}

// Call this after the goods are recorded with DeedManager: the amounts sent to the host are read
// back from there, and the same record decides whether the thanks is due.
void GiveNPC::afterDonation() {
    if (SoundManager* sounds = SoundManager::Instance) sounds->play2DSound(sounds->sounds.dropInBoxSound.get());
    if (CharMovement* local = localChar())
        local->CmdDonateDeedIngredients(siteId(), DeedManager::getItemsAlreadyGivenForDeed(buildingX, buildingY));
    const DeedManager* deeds = DeedManager::manage;
    if (!deeds || !DeedManager::checkIfDeedMaterialsComplete(buildingX, buildingY)) return;
    // The conversation goes in as a parameter, not a capture: a coroutine keeps its parameters in
    // its own frame, while the temporary lambda is gone by the time it resumes.
    if (const ConversationObject* thanks = ConversationAssets::get(deeds->conversationWhenLastItemsDonatedConvo))
        if (ConversationManager::manage && NPCManager::sign)
            startRoutine([](const ConversationObject* said) -> Routine {
                // The window closes first; the thanks follows once the press has settled.
                co_await nextFrame();
                // Checked again because a frame has passed, and either object may have gone in
                // that time.
                if (ConversationManager::manage && NPCManager::sign)
                    ConversationManager::manage->TalkToNPC(NPCManager::sign.get(), said, false, true);
            }(thanks));
}

// Leaves giveWindowOpen and giveMenuTypeOpen alone. OnFreeGiveAdComp still reads the mode after
// this call and clears the open flag itself at the end.
void GiveNPC::hideWindowAndPockets() {
    show(offerBar, false);
    show(window, false);
    show(freeGiveButton, false);
    if (Inventory* pockets = Inventory::instance()) {
        pockets->invOpen = false;
        pockets->openAndCloseInv();
    }
}

REGISTER_BEHAVIOUR(GiveNPC)

} // namespace fm
