/*
 * Keeps what the local player wears and passes changes on by comparing each slot with the id last
 * told. Slots are filled by the pockets, a loaded player or the randomisers; watch() then finds
 * the differences, sends the appearance commands and moves idol bonuses. helmetStep() is separate,
 * changes the hat slot itself and reports through tellHat(), so that watch() does not see its swap
 * as a new hat. resetSent() and reset() decide what the next watch() will treat as changed.
 */
#include "items/equipment/EquipWindow.h"

#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "items/catalogue/Inventory.h"
#include "items/containers/ChestWindow.h"
#include "looks/creation/CharacterCreatorScript.h"
#include "looks/equip/EquipItemToChar.h"
#include "player/CharMovement.h"
#include "player/status/StatusManager.h"
#include "progression/milestones/MilestoneManager.h"
#include "progression/tasks/DailyTaskGenerator.h"

#include <algorithm>
#include <vector>

namespace fm {
namespace {
Inventory* pockets() { return Inventory::instance(); }

EquipItemToChar* localLooks() {
    Inventory* inv = pockets();
    return inv && inv->localChar ? inv->localChar.get() : nullptr;
}

// Without an inventory this gives -1, the same number as an empty slot, so comparisons with a slot
// must also check that the id is 0 or more.
int idOf(const std::string& key) { return pockets() ? pockets()->idOfKey(key) : -1; }
bool storageWindowOpen() { return ChestWindow::chests && ChestWindow::chests->chestWindowOpen; }

// Used as the upper bound of a draw, which is exclusive, so a draw is a valid index.
int countOf(const std::vector<std::string>& table) { return static_cast<int>(table.size()); }
} // namespace

EquipWindow& EquipWindow::equip() {
    static EquipWindow window;
    return window;
}

EquipWindow::EquipWindow() {
    // The order must match slots(), since flag and slot are paired by index. Each slot keeps a
    // pointer into kinds_, so this object must stay where it was built.
    bool Equipable::*kinds[6] = {&Equipable::hat,   &Equipable::face,  &Equipable::shirt,
                                 &Equipable::pants, &Equipable::shoes, &Equipable::idol};
    auto all = slots();
    for (int i = 0; i < 6; ++i) {
        kinds_[static_cast<std::size_t>(i)].*kinds[i] = true;
        all[static_cast<std::size_t>(i)]->equipSlot = &kinds_[static_cast<std::size_t>(i)];
    }
}

// The constructor's flags and the panel's labels are matched to this order by index, so all three
// must change together.
std::array<InventorySlot*, 6> EquipWindow::slots() {
    return {&hatSlot, &faceSlot, &shirtSlot, &pantsSlot, &shoeSlot, &idolSlot};
}

// Compares addresses, so a copy of a worn slot does not count.
bool EquipWindow::isWornSlot(const InventorySlot& slot) const {
    for (const InventorySlot* s : const_cast<EquipWindow*>(this)->slots())
        if (s == &slot) return true;
    return false;
}

// The first matching flag wins, in the order tested. A dress shares the shirt slot, and an idol
// gives null because it has no branch here.
InventorySlot* EquipWindow::slotForClothing(int itemId) {
    const InventoryItem* def = pockets() ? pockets()->item(itemId) : nullptr;
    if (!def || !def->equipable || !def->equipable->cloths) return nullptr;
    const Equipable& e = *def->equipable;
    if (e.hat) return &hatSlot;
    if (e.face) return &faceSlot;
    if (e.shirt || e.dress) return &shirtSlot;
    if (e.pants) return &pantsSlot;
    if (e.shoes) return &shoeSlot;
    return nullptr;
}

void EquipWindow::openEquipWindow() {
    Inventory* inv = pockets();
    if (keepChanging || slotWindowOpen || !inv || !inv->invOpen || storageWindowOpen()) return;
    slotWindowOpen = true;
}

std::array<int, 4> EquipWindow::getEquipSlotsArray() {
    refreshSlots();
    // The player's start tells every worn piece; the watch then tells only later changes.
    resetSent();
    return {hatSlot.itemNo, shirtSlot.itemNo, pantsSlot.itemNo, shoeSlot.itemNo};
}

void EquipWindow::refreshSlots() {
    for (InventorySlot* s : slots()) s->refreshSlot(false);
    // Clothes put on from outside (a loaded player) may include the miner's helmet, which burns from now.
    const int hat = hatSlot.itemNo;
    if (hat >= 0 && (hat == idOf(minersHelmet) || hat == idOf(emptyMinersHelmet))) wearingMinersHelmet();
}

void EquipWindow::resetSent() {
    // No slot holds this id, so the first watch() also sees a helmet already worn as newly put on
    // and starts its timer afresh.
    headSlotId = -50;
    faceSlotId = faceSlot.itemNo;
    shirtSlotId = shirtSlot.itemNo;
    pantsSlotId = pantsSlot.itemNo;
    shoeSlotId = shoeSlot.itemNo;
    // An idol's bonuses are applied by the watch, so it starts as not yet applied.
    idolSlotId = -1;
}

void EquipWindow::reset() {
    for (InventorySlot* s : slots()) {
        s->itemNo = -1;
        s->stack = 0;
    }
    headSlotId = -50;
    faceSlotId = shirtSlotId = pantsSlotId = shoeSlotId = idolSlotId = -1;
    // The two timers need no clearing, as wearingMinersHelmet() and randomClothes() set them to
    // zero when they start.
    slotWindowOpen = keepChanging = helmetRunning_ = false;
}

// Recording the id here is what stops watch() from telling the same hat again.
void EquipWindow::tellHat(int id) {
    headSlotId = id;
    if (EquipItemToChar* looks = localLooks()) looks->CmdChangeHeadId(id);
}

bool EquipWindow::watch() {
    Inventory* inv = pockets();
    // A storage window takes the pockets over: the worn slots step aside until the pockets open alone.
    if (!keepChanging && (!inv || !inv->invOpen || storageWindowOpen())) {
        slotWindowOpen = false;
        return false;
    }
    EquipItemToChar* looks = localLooks();
    if (hatSlot.itemNo != headSlotId) {
        const int bucket = idOf(bucketItem), lit = idOf(minersHelmet), spent = idOf(emptyMinersHelmet);
        // The task is counted only while its milestone still stands at 0 points, so wearing the
        // bucket again adds nothing.
        if (hatSlot.itemNo >= 0 && hatSlot.itemNo == bucket &&
            MilestoneManager::getMilestonePointsInt(putBucketOnHeadTask) == 0)
            DailyTaskGenerator::doATask(putBucketOnHeadTask, 1);
        const bool wasHelmet = headSlotId >= 0 && (headSlotId == lit || headSlotId == spent);
        const bool isHelmet = hatSlot.itemNo >= 0 && (hatSlot.itemNo == lit || hatSlot.itemNo == spent);
        // Only a change from something else to a helmet restarts the timer; a lit one exchanged
        // for a spent one does not. The old headSlotId is needed for this, so tellHat() must come
        // after.
        if (!wasHelmet && isHelmet) wearingMinersHelmet();
        tellHat(hatSlot.itemNo);
    }
    if (faceSlot.itemNo != faceSlotId) {
        faceSlotId = faceSlot.itemNo;
        if (looks) looks->CmdChangeFaceId(faceSlotId);
    }
    if (shirtSlot.itemNo != shirtSlotId) {
        shirtSlotId = shirtSlot.itemNo;
        if (looks) looks->CmdChangeShirtId(shirtSlotId);
    }
    if (pantsSlot.itemNo != pantsSlotId) {
        pantsSlotId = pantsSlot.itemNo;
        if (looks) looks->CmdChangePantsId(pantsSlotId);
    }
    if (shoeSlot.itemNo != shoeSlotId) {
        shoeSlotId = shoeSlot.itemNo;
        if (looks) looks->CmdChangeShoesId(shoeSlotId);
    }
    if (idolSlot.itemNo != idolSlotId) {
        CharMovement* mover = looks ? looks->object().get<CharMovement>() : nullptr;
        // The old idol's bonuses go before the new one's come. After resetSent() the old id is -1,
        // so a worn idol is given without taking anything away.
        if (mover && idolSlotId >= 0) mover->removeIdolStatus(idolSlotId);
        if (mover && idolSlot.itemNo >= 0) mover->giveIdolStats(idolSlot.itemNo);
        idolSlotId = idolSlot.itemNo;
    }
    return true;
}

void EquipWindow::wearingMinersHelmet() {
    helmetRunning_ = true;
    helmetTimer_ = 0;
}

void EquipWindow::helmetStep(float deltaSeconds) {
    if (!helmetRunning_) return;
    const int lit = idOf(minersHelmet), spent = idOf(emptyMinersHelmet);
    if (hatSlot.itemNo < 0 || (hatSlot.itemNo != lit && hatSlot.itemNo != spent)) {
        helmetRunning_ = false;
        return;
    }
    // Reaching this line proves that an inventory exists: without one both ids would be -1 and the
    // test above would have returned.
    const InventoryItem* def = pockets()->item(lit);
    const int resin = idOf(spinifexResin);
    auto takeResin = [&] {
        if (resin < 0 || pockets()->getAmountOfItemInAllSlots(resin) <= 0) return false;
        pockets()->removeAmountOfItem(resin, 1);
        return true;
    };
    // A resin is spent only where it lights the lamp: a spent helmet worn with resin in the pockets
    // lights again, and without resin it simply waits.
    if (hatSlot.itemNo != lit) {
        // The definition is tested first, so no resin is taken when the lamp could not be filled.
        if (def && takeResin()) {
            hatSlot.updateSlotContentsAndRefresh(lit, def->fuelMax);
            tellHat(lit);
        }
        return;
    }
    // Under the buff the timer stands still and keeps its part of a second.
    const bool charged = StatusManager::manage && StatusManager::manage->getBuffLevel(chargedBuff) >= 1;
    if (!charged) {
        helmetTimer_ += deltaSeconds;
        if (helmetTimer_ >= 1) {
            helmetTimer_ = 0;
            // One unit burns each second and 1 is the floor, which marks the lamp as used up. With
            // a fuelMax of 100 a full lamp reaches 1 after 99 seconds, and the same frame goes on
            // to the refill below.
            hatSlot.updateSlotContentsAndRefresh(lit, std::clamp(hatSlot.stack - 1, 1, std::max(1, def->fuelMax)));
        }
    }
    if (hatSlot.stack > 1) return;
    if (takeResin()) {
        hatSlot.updateSlotContentsAndRefresh(lit, def->fuelMax);
    } else if (spent >= 0) {
        // helmetRunning_ stays set, so the following frames keep looking for resin to light the
        // spent helmet again.
        hatSlot.updateSlotContentsAndRefresh(spent, 1);
        tellHat(spent);
    }
}

// The kind is a pointer to one of the flags in Equipable, so one function serves hats, shirts,
// trousers and shoes. Each matching item has the same chance.
int EquipWindow::randomWearable(RandomSource& random, bool Equipable::*kind) {
    // Drawn among the items that exist: a catalogue without that kind gives none instead of drawing
    // for ever.
    const Inventory* inv = pockets();
    if (!inv) return -1;
    std::vector<int> choices;
    for (int id = 0; id < static_cast<int>(inv->allItems.size()); ++id) {
        const InventoryItem& item = inv->allItems[static_cast<std::size_t>(id)];
        if (inv->isRealItem(id) && item.equipable && (*item.equipable).*kind) choices.push_back(id);
    }
    if (choices.empty()) return -1;
    return choices[static_cast<std::size_t>(random.range(0, static_cast<int>(choices.size())))];
}

// Needs an inventory. Draws a hat one time in four and shoes one time in three, otherwise leaving
// those slots empty with id -1. Only slots are written here, the idol's excepted; telling the
// peers is left to watch().
void EquipWindow::writeRandomClothes() {
    RandomSource& random = Random::source();
    const int hatRoll = random.range(0, 4);
    const int hat = hatRoll == 2 ? randomWearable(random, &Equipable::hat) : -1;
    int face = -1;
    // Ten draws over the whole catalogue, so a face item is not certain: if 10 of 200 ids are face
    // items, about 40 percent of calls find one.
    for (int tries = 0; tries < 10 && face < 0; ++tries) {
        const int id = random.range(0, static_cast<int>(pockets()->allItems.size()));
        const InventoryItem* def = pockets()->item(id);
        if (pockets()->isRealItem(id) && def->equipable && def->equipable->face) face = id;
    }
    const int shirt = randomWearable(random, &Equipable::shirt);
    const int pants = randomWearable(random, &Equipable::pants);
    const int shoeRoll = random.range(0, 3);
    const int shoes = shoeRoll == 2 ? randomWearable(random, &Equipable::shoes) : -1;
    hatSlot.updateSlotContentsAndRefresh(hat, 1);
    faceSlot.updateSlotContentsAndRefresh(face, 1);
    shirtSlot.updateSlotContentsAndRefresh(shirt, 1);
    pantsSlot.updateSlotContentsAndRefresh(pants, 1);
    shoeSlot.updateSlotContentsAndRefresh(shoes, 1);
}

void EquipWindow::randomiseCharacter() {
    slotWindowOpen = true;
    writeRandomClothes();
    EquipItemToChar* looks = localLooks();
    const CharacterCreatorScript* creator = CharacterCreatorScript::create;
    if (!looks || !creator) return;
    RandomSource& random = Random::source();
    // Hair, eyes and nose have no slot for watch() to compare, so they are sent directly.
    looks->CmdChangeHairColour(random.range(0, countOf(creator->allHairColours)));
    looks->CmdChangeHairId(random.range(0, 20));
    // Both draws are made before the call because C++ does not fix the order in which arguments
    // are evaluated.
    const int eyes = random.range(0, countOf(creator->allEyeTypes));
    const int eyeColour = random.range(0, countOf(creator->eyeColours));
    looks->CmdChangeEyes(eyes, eyeColour);
    looks->CmdChangeNose(random.range(0, countOf(creator->noseMeshes)));
}

// keepChanging makes watch() ignore the state of the pockets; within this class only reset()
// clears it.
void EquipWindow::randomClothes() {
    keepChanging = true;
    slotWindowOpen = true;
    randomTimer_ = 0;
    writeRandomClothes();
}

void EquipWindow::randomStep(float deltaSeconds) {
    if (!keepChanging) return;
    randomTimer_ += deltaSeconds;
    if (randomTimer_ < 1.5f) return;
    // Starting again from zero means that one long frame gives one change of clothes, not several.
    randomTimer_ = 0;
    writeRandomClothes();
}

} // namespace fm
