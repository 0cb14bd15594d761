/*
 * Sends the owner's saved look to the host and checks what arrives. On the owner's peer,
 * onStartLocalPlayer reads Inventory and EquipWindow and issues one command per part of the look.
 * The handlers then test creator choices against the CharacterCreatorScript tables and item ids
 * against the catalogue, and either assign the synchronised variable or call refuse and leave it
 * as it was. onStartClient runs change hooks by hand, so a fresh copy shows the values it already
 * holds. Tables and catalogue sit behind global pointers that can be null; table indexes and
 * catalogue ids are then refused.
 */
#include "looks/equip/EquipItemToChar.h"

#include "engine/core/Fault.h"
#include "engine/core/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "items/catalogue/Inventory.h"
#include "items/equipment/EquipWindow.h"
#include "looks/body/CharacterBody.h"
#include "looks/creation/CharacterCreatorScript.h"
#include "looks/equip/WornModels.h"

#include <cmath>

namespace fm {

REGISTER_BEHAVIOUR(EquipItemToChar)

namespace {
// The member pointer picks which creator list to measure. With no creator the size is 0, so
// inTable turns down every index instead of reading through a null pointer.
int tableSize(std::vector<std::string> CharacterCreatorScript::*table) {
    auto* creator = CharacterCreatorScript::create;
    return creator ? static_cast<int>((creator->*table).size()) : 0;
}
// A list of 8 entries accepts 0 to 7; -1 and 8 both fail.
bool inTable(int v, std::vector<std::string> CharacterCreatorScript::*table) { return v >= 0 && v < tableSize(table); }
} // namespace

// Relies on the special ids being contiguous, from holdingPan (-5) up to holdingNothing (-1). So
// -3 passes without an inventory, -6 goes on to the catalogue check, and a new special id outside
// that range needs these bounds changed.
bool EquipItemToChar::isValidHeldId(int id) {
    if (id >= holdingPan && id <= holdingNothing) return true;
    Inventory* inventory = Inventory::instance();
    return inventory && inventory->isRealItem(id);
}

bool EquipItemToChar::isValidWornId(int id, WornSlot slot) {
    // -1 means an empty slot. It is accepted before the catalogue is touched, so taking something
    // off works for each slot, even with no inventory.
    if (id == -1) return true;
    Inventory* inventory = Inventory::instance();
    // The item is fetched after isRealItem has accepted the id, so an unknown id never reaches
    // item(). Unknown ids and items without a worn part end in the same refusal below.
    const InventoryItem* item = inventory && inventory->isRealItem(id) ? inventory->item(id) : nullptr;
    if (!item || !item->equipable) return false;
    const Equipable& e = *item->equipable;
    switch (slot) {
    case WornSlot::Head:
        return e.hat;
    case WornSlot::Face:
        return e.face;
    case WornSlot::Shirt:
        return e.shirt;
    case WornSlot::Pants:
        return e.pants;
    case WornSlot::Shoes:
        return e.shoes;
    }
    // Reached just for a slot value that has no case above.
    return false;
}

// Returns void so that a handler can log and leave in one return statement. The sender gets no
// answer from here; the stored value simply stays unchanged.
void EquipItemToChar::refuse(std::string_view command, const std::string& value) const {
    log::warn("{} from connection {} refused: {} is not a look this game has", command, sender(), value);
}

void EquipItemToChar::onCreate() {
    if (!myAnim) myAnim = object().getInChildren<Animator>(true);
}

void EquipItemToChar::onStart() { resolvePoints(); }

void EquipItemToChar::resolvePoints() {
    // Unless authored, things are held at the body's right-hand point and worn at its head.
    auto* body = object().getInChildren<CharacterBody>(true);
    // Without a body the points stay empty. The head point gets another chance later, because
    // equipHeadItem and onFaceChange look it up themselves when it is missing.
    if (!body) return;
    if (!holdPos) holdPos = body->point(BodyPoint::HandRight);
    if (!rightHandHoldPos) rightHandHoldPos = body->point(BodyPoint::HandRight);
    if (!onHeadPosition) onHeadPosition = worn::headPoint(body->object());
}

void EquipItemToChar::onStartLocalPlayer() {
    Inventory* inventory = Inventory::instance();
    // With no inventory there is no saved look to send, so the synchronised variables keep the
    // values they have.
    if (!inventory) return;
    inventory->localChar = this;
    EquipWindow& equip = EquipWindow::equip();
    CmdChangeSkin(inventory->skinTone);
    CmdChangeHairId(inventory->playerHair);
    CmdSendName(inventory->playerName);
    // The array must start with head, shirt, pants and shoes in that order, because
    // onCmdSendEquipedClothes reads it by position.
    const auto worn = equip.getEquipSlotsArray();
    CmdSendEquipedClothes(std::vector<int>(worn.begin(), worn.end()));
    CmdChangeHairColour(inventory->playerHairColour);
    CmdChangeEyes(inventory->playerEyes, inventory->playerEyeColor);
    // The face item travels in its own command, since the clothes list has no place for it.
    CmdChangeFaceId(equip.faceSlot.itemNo);
    CmdChangeNose(inventory->nose);
    CmdChangeMouth(inventory->mouth);
    reequipSelected();
}

// Passes each current value as both old and new. Hair colour needs no call here: equipHeadItem
// tints the hair it builds from hairColor.
void EquipItemToChar::onStartClient() {
    int held = currentlyHoldingItemId;
    equipNewItemNetwork(held, held);
    // Shirt goes before pants because both touch dressOn: onChangeShirt clears it for anything but
    // a dress, and onChangePants sets it for a skirt. In the reverse order a skirt under a plain
    // shirt would end with dressOn false.
    onChangeShirt(shirtId, shirtId);
    onChangePants(pantsId, pantsId);
    onChangeShoes(shoeId, shoeId);
    onHeadChange(headId, headId);
    onChangeEyes(eyeId, eyeId);
    onChangeEyeColor(eyeColor, eyeColor);
    onFaceChange(faceId, faceId);
    // Rebuilds the head item that onHeadChange has just made, since hair and head item are built
    // together.
    onHairChange(hairId, hairId);
    onChangeSkin(skinId, skinId);
    onNoseChange(noseId, noseId);
    onMouthChange(mouthId, mouthId);
    OnSizeChange(size, size);
    listenToNameTagSwitch();
}

// --- Commands: the host stores a look only when every peer can show it.

void EquipItemToChar::onCmdEquipNewItem(int newEquip) {
    if (!isValidHeldId(newEquip)) return refuse(CmdEquipNewItem.name(), std::to_string(newEquip));
    currentlyHoldingItemId = newEquip;
}

void EquipItemToChar::onCmdChangeSkin(int v) {
    if (!inTable(v, &CharacterCreatorScript::skinTones)) return refuse(CmdChangeSkin.name(), std::to_string(v));
    skinId = v;
}

void EquipItemToChar::onCmdChangeHairId(int v) {
    // The starting value -1 cannot be sent back through this command, because inTable needs an
    // index of at least 0.
    if (!inTable(v, &CharacterCreatorScript::allHairStyles)) return refuse(CmdChangeHairId.name(), std::to_string(v));
    hairId = v;
}

void EquipItemToChar::onCmdSendEquipedClothes(std::vector<int> clothes) {
    // Must come before the indexing below. A longer list is accepted and its extra entries are
    // ignored.
    if (clothes.size() < 4) return refuse(CmdSendEquipedClothes.name(), fmt::format("a list of {}", clothes.size()));
    // All four ids are checked before one is stored, so a single bad id leaves the whole outfit
    // unchanged. For example, 40, -1, -1, -1 passes when item 40 is a hat, and is refused as a
    // whole when it is a shirt.
    if (!isValidWornId(clothes[0], WornSlot::Head) || !isValidWornId(clothes[1], WornSlot::Shirt) ||
        !isValidWornId(clothes[2], WornSlot::Pants) || !isValidWornId(clothes[3], WornSlot::Shoes))
        return refuse(CmdSendEquipedClothes.name(),
                      fmt::format("{}, {}, {}, {}", clothes[0], clothes[1], clothes[2], clothes[3]));
    headId = clothes[0];
    shirtId = clothes[1];
    pantsId = clothes[2];
    shoeId = clothes[3];
}

void EquipItemToChar::onCmdChangeHairColour(int v) {
    if (!inTable(v, &CharacterCreatorScript::allHairColours))
        return refuse(CmdChangeHairColour.name(), std::to_string(v));
    hairColor = v;
}

void EquipItemToChar::onCmdChangeEyes(int eye, int colour) {
    // Style and colour are indexes into different tables, and both must fit before either is
    // stored.
    if (!inTable(eye, &CharacterCreatorScript::allEyeTypes) || !inTable(colour, &CharacterCreatorScript::eyeColours))
        return refuse(CmdChangeEyes.name(), fmt::format("{}, {}", eye, colour));
    eyeId = eye;
    eyeColor = colour;
}

void EquipItemToChar::onCmdChangeFaceId(int v) {
    // A face is an item id, not a creator table index, so -1 is valid here and clears it.
    if (!isValidWornId(v, WornSlot::Face)) return refuse(CmdChangeFaceId.name(), std::to_string(v));
    faceId = v;
}

void EquipItemToChar::onCmdChangeNose(int v) {
    if (!inTable(v, &CharacterCreatorScript::noseMeshes)) return refuse(CmdChangeNose.name(), std::to_string(v));
    noseId = v;
}

void EquipItemToChar::onCmdChangeMouth(int v) {
    if (!inTable(v, &CharacterCreatorScript::mouthTypes)) return refuse(CmdChangeMouth.name(), std::to_string(v));
    mouthId = v;
}

// Takes the eye colour before the eye style, the opposite of onCmdChangeEyes. All five parameters
// are ints, so swapped arguments would still compile. Nothing is stored unless all five fit their
// tables.
void EquipItemToChar::onCmdUpdateCharAppearence(int eyeColour, int eyeStyle, int skin, int nose, int mouth) {
    if (!inTable(eyeColour, &CharacterCreatorScript::eyeColours) ||
        !inTable(eyeStyle, &CharacterCreatorScript::allEyeTypes) ||
        !inTable(skin, &CharacterCreatorScript::skinTones) || !inTable(nose, &CharacterCreatorScript::noseMeshes) ||
        !inTable(mouth, &CharacterCreatorScript::mouthTypes))
        return refuse(CmdUpdateCharAppearence.name(),
                      fmt::format("{}, {}, {}, {}, {}", eyeColour, eyeStyle, skin, nose, mouth));
    skinId = skin;
    eyeId = eyeStyle;
    eyeColor = eyeColour;
    noseId = nose;
    mouthId = mouth;
}

void EquipItemToChar::onCmdChangeHeadId(int v) {
    if (!isValidWornId(v, WornSlot::Head)) return refuse(CmdChangeHeadId.name(), std::to_string(v));
    headId = v;
}

void EquipItemToChar::onCmdChangeShirtId(int v) {
    if (!isValidWornId(v, WornSlot::Shirt)) return refuse(CmdChangeShirtId.name(), std::to_string(v));
    shirtId = v;
}

void EquipItemToChar::onCmdChangePantsId(int v) {
    if (!isValidWornId(v, WornSlot::Pants)) return refuse(CmdChangePantsId.name(), std::to_string(v));
    pantsId = v;
}

void EquipItemToChar::onCmdChangeShoesId(int v) {
    if (!isValidWornId(v, WornSlot::Shoes)) return refuse(CmdChangeShoesId.name(), std::to_string(v));
    shoeId = v;
}

void EquipItemToChar::onCmdChangeSize(vec3 v) {
    // Each axis must lie strictly between 0 and 10: 0.5 and 9.9 pass, 0 and 10 do not. One bad
    // axis refuses the whole vector.
    bool sane = std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) && v.x > 0 && v.y > 0 && v.z > 0 &&
                v.x < 10 && v.y < 10 && v.z < 10;
    if (!sane) return refuse(CmdChangeSize.name(), fmt::format("({}, {}, {})", v.x, v.y, v.z));
    size = v;
}

void EquipItemToChar::onCmdChangeEyeColour(int v) {
    if (!inTable(v, &CharacterCreatorScript::allEyeTypes)) return refuse(CmdChangeEyeColour.name(), std::to_string(v));
    eyeId = v;
}

} // namespace fm
