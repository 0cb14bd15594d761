/*
 * Runs two windows that share a pattern: a table index is stepped, wrapped, shown as a number and
 * tried on. In the haircut window the tried look goes out as commands on the player's
 * EquipItemToChar, and it enters the record in Inventory once it is paid for. In the mirror the
 * tried values go to the character creator, and the face is sent once, on closing, from what
 * Inventory holds. The flags hairMenuOpen and mirrorOpen gate stepping, paying and applying, so a
 * window has to be opened first, and closing it clears its flag.
 */
#include "trade/salon/HairDresserMenu.h"

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "input/phone/TransLoader.h"
#include "interaction/CharPickUp.h"
#include "items/catalogue/Inventory.h"
#include "items/equipment/EquipWindow.h"
#include "looks/creation/CharacterCreatorScript.h"
#include "looks/equip/EquipItemToChar.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "presentation/camera/CameraController.h"
#include "progression/tasks/DailyTaskGenerator.h"
#include "residents/ConversationManager.h"
#include "residents/NPCManager.h"
#include "residents/NPCStatus.h"
#include "trade/salon/HairDresserSeat.h"
#include "ui/journal/MenuButtonsTop.h"
#include "ui/windows/WindowParts.h"

#include <fmt/format.h>

namespace fm {

using windowparts::onPress;
using windowparts::show;

REGISTER_BEHAVIOUR(HairDresserMenu)

HairDresserMenu* HairDresserMenu::menu = nullptr;

namespace {

EquipItemToChar* localLooks() {
    const Inventory* pockets = Inventory::instance();
    return pockets ? pockets->localChar.get() : nullptr;
}

CharacterCreatorScript* creator() { return CharacterCreatorScript::create; }

void setText(const Ref<Object>& part, const std::string& text) {
    if (Text* t = part ? part->get<Text>() : nullptr) t->setText(text);
}

void closeMenuBar() {
    if (MenuButtonsTop* bar = MenuButtonsTop::menu) bar->closeButtonDelay(0.15f);
}

} // namespace

void HairDresserMenu::onCreate() { menu = this; }

void HairDresserMenu::onDestroy() {
    if (menu == this) menu = nullptr;
}

void HairDresserMenu::onStart() {
    onPress(nextButton, this, [this] { nextSelection(); });
    onPress(lastButton, this, [this] { lastSelection(); });
    onPress(confirmButton, this, [this] { selectAndChargeForHairCut(); });
    onPress(cancelButton, this, [this] { cancleHairCut(); });
    onPress(mirrorNextButton, this, [this] { stepMirror(1); });
    onPress(mirrorLastButton, this, [this] { stepMirror(-1); });
    onPress(mirrorFeatureButton, this, [this] { nextMirrorFeature(); });
    onPress(mirrorApplyButton, this, [this] { ApplyChangesAndCloseMirror(); });
    onPress(mirrorCloseButton, this, [this] { closeMirror(); });
    show(hairDresserMenu, false);
    show(mirrorWindow, false);
}

// The size becomes a signed int so that wrapIndex can compare it with -1, the index left by a step
// back from 0.
int HairDresserMenu::hairCount() const { return creator() ? static_cast<int>(creator()->allHairStyles.size()) : 0; }
int HairDresserMenu::colourCount() const { return creator() ? static_cast<int>(creator()->allHairColours.size()) : 0; }

// Suits steps of one: it jumps to an end and carries no remainder. With 10 entries, 10 gives 0 and
// -1 gives 9, but 12 also gives 0, not 2. An empty table gives 0.
int HairDresserMenu::wrapIndex(int index, int count) {
    if (count <= 0) return 0;
    if (index < 0) return count - 1;
    if (index >= count) return 0;
    return index;
}

// Both indexes are wrapped although a step changes one of them, so a worn style or colour outside
// its table is also brought into range at the first step.
void HairDresserMenu::clampShowingHair() {
    showingHair = wrapIndex(showingHair, hairCount());
    showingColour = wrapIndex(showingColour, colourCount());
}

// Takes the current look as both the starting and the tried one, so that a cancel has something to
// send back. Without a local character nothing opens. selectingColor has to be set before price()
// and showChoice() run, as both read it: true gives 7500 and the colour table, false gives 5000
// and the style table.
void HairDresserMenu::openHairCutMenu(bool colorSelector) {
    EquipItemToChar* looks = localLooks();
    if (!looks) return;
    hairMenuOpen = true;
    startingHair = showingHair = looks->hairId;
    startingColour = showingColour = looks->hairColor;
    selectingColor = colorSelector;
    show(hairDresserMenu, true);
    setText(titleText, TransLoaderHalper::ToTrans(colorSelector ? "Style and colour" : "A new style"));
    setText(priceText, fmt::format("<sprite=11> {}", price()));
    showChoice();
    // The head and face items are sent as -1 while the window is open; closeHairCutMenu sends the
    // worn ones again.
    looks->CmdChangeHeadId(-1);
    looks->CmdChangeFaceId(-1);
    if (Inventory* pockets = Inventory::instance()) pockets->checkIfWindowIsNeeded();
    // The camera comes round to the chair so the player sees the new style on their own face.
    if (CameraController* camera = CameraController::control) camera->zoomInOnCharForChair();
}

void HairDresserMenu::showChoice() {
    const CharacterCreatorScript* c = creator();
    if (selectingColor) {
        // The tried colour as a swatch beside its number.
        const bool known = c && showingColour >= 0 && showingColour < colourCount();
        const std::string swatch = known ? fmt::format("<color=#{}>\u25CF\u25CF\u25CF</color>  ",
                                                       c->allHairColours[static_cast<std::size_t>(showingColour)])
                                         : std::string();
        // Indexes count from 0 and the label from 1: index 2 of 12 colours reads 3 / 12. An empty
        // table reads 1 / 1.
        setText(choiceText, fmt::format("{}{} / {}", swatch, showingColour + 1, std::max(1, colourCount())));
    } else {
        setText(choiceText, fmt::format("{} {} / {}", TransLoaderHalper::ToTrans("Style"), showingHair + 1,
                                        std::max(1, hairCount())));
    }
}

void HairDresserMenu::nextSelection() {
    if (!hairMenuOpen) return;
    (selectingColor ? showingColour : showingHair) += 1;
    clampShowingHair();
    sendTriedLook();
}

void HairDresserMenu::lastSelection() {
    if (!hairMenuOpen) return;
    (selectingColor ? showingColour : showingHair) -= 1;
    clampShowingHair();
    sendTriedLook();
}

// Shows the new number at once, spins the chair and leaves the look itself to a timer. The timer
// reads the fields when it fires, not when it was set, so stepping from 3 to 4 to 5 within the
// pause sends 5 and not 4.
void HairDresserMenu::sendTriedLook() {
    showChoice();
    EquipItemToChar* looks = localLooks();
    if (!looks) return;
    looks->CmdMakeHairDresserSpin();
    // Each step sends what is being tried when its pause ends, so the last step wins everywhere.
    invoke(sendDelay, [this] {
        EquipItemToChar* later = localLooks();
        // After a cancel the flag is down, so a late timer cannot put the tried look back over the
        // starting one.
        if (!later || !hairMenuOpen) return;
        if (selectingColor)
            later->CmdChangeHairColour(showingColour);
        else
            later->CmdChangeHairId(showingHair);
    });
}

void HairDresserMenu::sendStartingLook() {
    if (EquipItemToChar* looks = localLooks()) {
        looks->CmdChangeHairId(startingHair);
        looks->CmdChangeHairColour(startingColour);
    }
}

// Pays and records the look, or returns to the starting look when the wallet is short: 6000 is
// enough for a cut at 5000 but not for one with colour at 7500. The flag check stops a second
// press from charging again, because closeHairCutMenu clears the flag.
void HairDresserMenu::selectAndChargeForHairCut() {
    if (!hairMenuOpen) return;
    Inventory* pockets = Inventory::instance();
    const int cost = price();
    if (pockets && pockets->wallet >= cost) {
        pockets->changeWallet(-cost, true);
        pockets->playerHair = showingHair;
        pockets->playerHairColour = showingColour;
        DailyTaskGenerator::doATask(DailyTaskGenerator::GetAHairCut, 1);
        // Only a haircut paid for counts toward what the hairdresser has taken.
        if (NPCStatus* status = NPCManager::status(hairdresserNpc)) status->moneySpentAtStore += hairdresserCredit;
    } else {
        sendStartingLook();
    }
    closeHairCutMenu();
}

void HairDresserMenu::cancleHairCut() {
    if (!hairMenuOpen) return;
    sendStartingLook();
    closeHairCutMenu();
}

// The shared end of paying and cancelling. It leaves the hair alone, so the caller must already
// have recorded the new look or sent the old one.
void HairDresserMenu::closeHairCutMenu() {
    show(hairDresserMenu, false);
    hairMenuOpen = false;
    if (EquipItemToChar* looks = localLooks()) {
        const EquipWindow& worn = EquipWindow::equip();
        looks->CmdChangeHeadId(worn.hatSlot.itemNo);
        looks->CmdChangeFaceId(worn.faceSlot.itemNo);
    }
    const NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    if (CharMovement* local = sharer ? sharer->localChar.get() : nullptr)
        if (CharPickUp* seat = local->get<CharPickUp>()) seat->getUp();
    if (ConversationManager* runner = ConversationManager::manage)
        runner->CheckIfLocalPlayerWasTalkingToNPCAndSetNetworkStopTalkingAfterConversationEnds();
    if (Inventory* pockets = Inventory::instance()) pockets->checkIfWindowIsNeeded();
    closeMenuBar();
}

// --- The mirror

int HairDresserMenu::featureCount(Feature f) const {
    const CharacterCreatorScript* c = creator();
    if (!c) return 0;
    switch (f) {
    case Feature::Eyes:
        return static_cast<int>(c->allEyeTypes.size());
    case Feature::EyeColour:
        return static_cast<int>(c->eyeColours.size());
    case Feature::Skin:
        return static_cast<int>(c->skinTones.size());
    case Feature::Nose:
        return static_cast<int>(c->noseMeshes.size());
    case Feature::Mouth:
        return static_cast<int>(c->mouthTypes.size());
    default:
        return 0;
    }
}

// Loads the values from the player's record in the order of Feature, which stepMirror and
// showMirrorChoice use as the index. Values tried but not applied last time are overwritten here.
void HairDresserMenu::openMirror() {
    const Inventory* pockets = Inventory::instance();
    if (!pockets) return;
    mirrorOpen = true;
    mirrorFeature = Feature::Eyes;
    mirrorValues[0] = pockets->playerEyes;
    mirrorValues[1] = pockets->playerEyeColor;
    mirrorValues[2] = pockets->skinTone;
    mirrorValues[3] = pockets->nose;
    mirrorValues[4] = pockets->mouth;
    show(mirrorWindow, true);
    // The glass shows the player as the character creator poses it: its face as it is edited.
    if (CharacterCreatorScript* c = creator()) {
        c->setCharForPicture();
        c->clearForHairDresserMirror();
        if (auto* glass = mirrorPicture ? mirrorPicture->get<UiImage>() : nullptr) {
            const Camera* eye = c->myCamera ? c->myCamera->get<Camera>() : nullptr;
            glass->renderTarget = eye ? eye->target : nullptr;
        }
    }
    if (Light* light = insideLight()) light->setEnabled(false);
    showMirrorChoice();
    if (Inventory* own = Inventory::instance()) own->checkIfWindowIsNeeded();
}

Light* HairDresserMenu::insideLight() {
    const HairDresserSeat* chair = HairDresserSeat::seat;
    const Object* room = chair ? chair->object().parent() : nullptr;
    const Object* lamp = room ? room->findDeep("InsideLight") : nullptr;
    return lamp ? lamp->get<Light>() : nullptr;
}

void HairDresserMenu::showMirrorChoice() {
    // Same order as Feature, whose value is the index here. A new feature needs a name in this
    // list, a value loaded in openMirror, and a case in both featureCount and stepMirror.
    static const char* const names[] = {"Eyes", "Eye colour", "Skin", "Nose", "Mouth"};
    const int f = static_cast<int>(mirrorFeature);
    setText(mirrorFeatureText, TransLoaderHalper::ToTrans(names[f]));
    setText(mirrorChoiceText, fmt::format("{} / {}", mirrorValues[f] + 1, std::max(1, featureCount(mirrorFeature))));
}

void HairDresserMenu::stepMirror(int by) {
    if (!mirrorOpen) return;
    // A reference into the array, so the wrapped result is stored and the other features keep what
    // was tried on them. With 5 noses, a step on from 4 stores 0 and shows 1 / 5.
    int& value = mirrorValues[static_cast<int>(mirrorFeature)];
    value = wrapIndex(value + by, featureCount(mirrorFeature));
    showMirrorChoice();
    // The face changes in the glass as it is tried; only applying shows it to everyone.
    CharacterCreatorScript* c = creator();
    if (!c) return;
    switch (mirrorFeature) {
    case Feature::Eyes:
        c->changeEyeStyle(value);
        break;
    case Feature::EyeColour:
        c->changeEyeColor(value);
        break;
    case Feature::Skin:
        c->changeSkinTone(value);
        break;
    case Feature::Nose:
        c->changeNose(value);
        break;
    case Feature::Mouth:
        c->changeMouth(value);
        break;
    default:
        break;
    }
}

void HairDresserMenu::nextMirrorFeature() {
    // Count is 5, so a step on from Mouth (4) comes back to Eyes (0), and Count itself does not
    // become an index into the names.
    mirrorFeature = static_cast<Feature>((static_cast<int>(mirrorFeature) + 1) % static_cast<int>(Feature::Count));
    showMirrorChoice();
}

void HairDresserMenu::ApplyChangesAndCloseMirror() {
    if (!mirrorOpen) return;
    Inventory* pockets = Inventory::instance();
    // Saving has to come before closeMirror, which closes the creator and then sends everyone the
    // features held in Inventory. Without a creator the tried values are written to Inventory
    // directly.
    if (CharacterCreatorScript* c = creator()) {
        c->saveCharacterEdited();
    } else if (pockets) {
        pockets->playerEyes = mirrorValues[0];
        pockets->playerEyeColor = mirrorValues[1];
        pockets->skinTone = mirrorValues[2];
        pockets->nose = mirrorValues[3];
        pockets->mouth = mirrorValues[4];
    }
    closeMirror();
}

// Serves as the cancel too: it does not read mirrorValues, so changes that were not applied are
// dropped. A second call does nothing.
void HairDresserMenu::closeMirror() {
    if (!mirrorOpen) return;
    show(mirrorWindow, false);
    if (CharacterCreatorScript* c = creator()) c->closeCharCreator();
    if (Light* light = insideLight()) light->setEnabled(true);
    mirrorOpen = false;
    // What everyone sees is the player's record: applied changes, or the face the player came with.
    const Inventory* pockets = Inventory::instance();
    // The command takes the eye colour before the eyes, the other way round from mirrorValues.
    if (EquipItemToChar* looks = localLooks(); looks && pockets)
        looks->CmdUpdateCharAppearence(pockets->playerEyeColor, pockets->playerEyes, pockets->skinTone, pockets->nose,
                                       pockets->mouth);
    if (ConversationManager* runner = ConversationManager::manage)
        runner->CheckIfLocalPlayerWasTalkingToNPCAndSetNetworkStopTalkingAfterConversationEnds();
    if (Inventory* own = Inventory::instance()) own->checkIfWindowIsNeeded();
    closeMenuBar();
}

} // namespace fm
