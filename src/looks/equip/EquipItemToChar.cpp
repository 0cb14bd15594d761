#include "looks/equip/EquipItemToChar.h"

#include "engine/core/Fault.h"
#include "engine/scene/Registry.h"

namespace fm {

REGISTER_BEHAVIOUR(EquipItemToChar)

void EquipItemToChar::equipNewItem(int inventoryItemNo) { notBuiltYet("EquipItemToChar::equipNewItem"); }

void EquipItemToChar::equipNewItemNetwork(const int& oldItem, const int& inventoryItemNo) {
    notBuiltYet("EquipItemToChar::equipNewItemNetwork");
}

void EquipItemToChar::setInsideOrOutside(bool insideOrOut, bool playersHouse) {
    notBuiltYet("EquipItemToChar::setInsideOrOutside");
}

void EquipItemToChar::setCarrying(bool v) { notBuiltYet("EquipItemToChar::setCarrying"); }

void EquipItemToChar::setLayDown(bool v) { notBuiltYet("EquipItemToChar::setLayDown"); }

void EquipItemToChar::setNewLookingAtMap(bool v) { notBuiltYet("EquipItemToChar::setNewLookingAtMap"); }

void EquipItemToChar::setNewLookingAtJournal(bool v) { notBuiltYet("EquipItemToChar::setNewLookingAtJournal"); }

void EquipItemToChar::setPetting(bool v) { notBuiltYet("EquipItemToChar::setPetting"); }

void EquipItemToChar::setDriving(bool v) { notBuiltYet("EquipItemToChar::setDriving"); }

void EquipItemToChar::setClimbing(bool v) { notBuiltYet("EquipItemToChar::setClimbing"); }

void EquipItemToChar::setSwimming(bool v) { notBuiltYet("EquipItemToChar::setSwimming"); }

void EquipItemToChar::setWhistling(bool v) { notBuiltYet("EquipItemToChar::setWhistling"); }

void EquipItemToChar::setDoingEmote(bool v) { notBuiltYet("EquipItemToChar::setDoingEmote"); }

void EquipItemToChar::clearHandPlaceable() { notBuiltYet("EquipItemToChar::clearHandPlaceable"); }

void EquipItemToChar::placeHandPlaceable() { notBuiltYet("EquipItemToChar::placeHandPlaceable"); }

bool EquipItemToChar::usesHandPlaceable() const {
    notBuiltYet("EquipItemToChar::usesHandPlaceable");
    return false;
}

bool EquipItemToChar::needsHandPlaceable() const {
    notBuiltYet("EquipItemToChar::needsHandPlaceable");
    return false;
}

bool EquipItemToChar::IsCurrentlyHoldingSinglePlaceableItem() const {
    notBuiltYet("EquipItemToChar::IsCurrentlyHoldingSinglePlaceableItem");
    return false;
}

bool EquipItemToChar::CurrentlyHoldingMultiTiledPlaceableItem() const {
    notBuiltYet("EquipItemToChar::CurrentlyHoldingMultiTiledPlaceableItem");
    return false;
}

bool EquipItemToChar::CurrentlyHoldingDeed() const {
    notBuiltYet("EquipItemToChar::CurrentlyHoldingDeed");
    return false;
}

bool EquipItemToChar::CurrentlyHoldingBridge() const {
    notBuiltYet("EquipItemToChar::CurrentlyHoldingBridge");
    return false;
}

bool EquipItemToChar::IsHoldingShovel() const {
    notBuiltYet("EquipItemToChar::IsHoldingShovel");
    return false;
}

int EquipItemToChar::filteredHeldId(int requested) const {
    notBuiltYet("EquipItemToChar::filteredHeldId");
    return -1;
}

bool EquipItemToChar::isValidHeldId(int id) {
    notBuiltYet("EquipItemToChar::isValidHeldId");
    return false;
}

bool EquipItemToChar::isValidWornId(int id, WornSlot slot) {
    notBuiltYet("EquipItemToChar::isValidWornId");
    return false;
}

void EquipItemToChar::onChangeShirt(const int& oldId, const int& newId) {
    notBuiltYet("EquipItemToChar::onChangeShirt");
}

void EquipItemToChar::onChangePants(const int& oldId, const int& newId) {
    notBuiltYet("EquipItemToChar::onChangePants");
}

void EquipItemToChar::onChangeShoes(const int& oldId, const int& newId) {
    notBuiltYet("EquipItemToChar::onChangeShoes");
}

void EquipItemToChar::onHeadChange(const int& oldId, const int& newId) { notBuiltYet("EquipItemToChar::onHeadChange"); }

void EquipItemToChar::onFaceChange(const int& oldId, const int& newId) { notBuiltYet("EquipItemToChar::onFaceChange"); }

void EquipItemToChar::onHairChange(const int& oldId, const int& newId) { notBuiltYet("EquipItemToChar::onHairChange"); }

void EquipItemToChar::onHairColourChange(const int& oldColour, const int& newHairColour) {
    notBuiltYet("EquipItemToChar::onHairColourChange");
}

void EquipItemToChar::onChangeEyes(const int& oldId, const int& newId) { notBuiltYet("EquipItemToChar::onChangeEyes"); }

void EquipItemToChar::onChangeEyeColor(const int& oldId, const int& newId) {
    notBuiltYet("EquipItemToChar::onChangeEyeColor");
}

void EquipItemToChar::onChangeSkin(const int& oldId, const int& newId) { notBuiltYet("EquipItemToChar::onChangeSkin"); }

void EquipItemToChar::onNoseChange(const int& oldId, const int& newId) { notBuiltYet("EquipItemToChar::onNoseChange"); }

void EquipItemToChar::onMouthChange(const int& oldId, const int& newId) {
    notBuiltYet("EquipItemToChar::onMouthChange");
}

void EquipItemToChar::onChangeName(const std::string& oldName, const std::string& newName) {
    notBuiltYet("EquipItemToChar::onChangeName");
}

void EquipItemToChar::OnSizeChange(const vec3& oldSize, const vec3& newSize) {
    notBuiltYet("EquipItemToChar::OnSizeChange");
}

void EquipItemToChar::equipHeadItem(int itemNoToEquip) { notBuiltYet("EquipItemToChar::equipHeadItem"); }

void EquipItemToChar::equipHairColour(int colourNo) { notBuiltYet("EquipItemToChar::equipHairColour"); }

void EquipItemToChar::setNameTagOnOff() { notBuiltYet("EquipItemToChar::setNameTagOnOff"); }

void EquipItemToChar::onCreate() { notBuiltYet("EquipItemToChar::onCreate"); }

void EquipItemToChar::onStartClient() { notBuiltYet("EquipItemToChar::onStartClient"); }

void EquipItemToChar::onStartLocalPlayer() { notBuiltYet("EquipItemToChar::onStartLocalPlayer"); }

void EquipItemToChar::onDisable() { notBuiltYet("EquipItemToChar::onDisable"); }

Ref<Object> EquipItemToChar::bodyRoot() const {
    notBuiltYet("EquipItemToChar::bodyRoot");
    return {};
}

void EquipItemToChar::buildHeldObject(int id) { notBuiltYet("EquipItemToChar::buildHeldObject"); }

void EquipItemToChar::dressHeldObject(bool& twoArms, bool checkIgnoreTwoArm) {
    notBuiltYet("EquipItemToChar::dressHeldObject");
}

void EquipItemToChar::destroyHeld() { notBuiltYet("EquipItemToChar::destroyHeld"); }

void EquipItemToChar::setBodyBool(const char* name, bool v) { notBuiltYet("EquipItemToChar::setBodyBool"); }

void EquipItemToChar::setBodyInt(const char* name, int v) { notBuiltYet("EquipItemToChar::setBodyInt"); }

int EquipItemToChar::bodyInt(const char* name) const {
    notBuiltYet("EquipItemToChar::bodyInt");
    return -1;
}

void EquipItemToChar::reequipSelected() { notBuiltYet("EquipItemToChar::reequipSelected"); }

void EquipItemToChar::setStateFlag(bool& flag, bool v) { notBuiltYet("EquipItemToChar::setStateFlag"); }

void EquipItemToChar::wearModel(Ref<Object>& slot, const std::string& address, const std::string& colour) {
    notBuiltYet("EquipItemToChar::wearModel");
}

void EquipItemToChar::hairBounce() { notBuiltYet("EquipItemToChar::hairBounce"); }

void EquipItemToChar::onCmdEquipNewItem(int newEquip) { notBuiltYet("EquipItemToChar::onCmdEquipNewItem"); }

void EquipItemToChar::onCmdChangeSkin(int v) { notBuiltYet("EquipItemToChar::onCmdChangeSkin"); }

void EquipItemToChar::onCmdChangeHairId(int v) { notBuiltYet("EquipItemToChar::onCmdChangeHairId"); }

void EquipItemToChar::onCmdSendName(std::string name) { notBuiltYet("EquipItemToChar::onCmdSendName"); }

void EquipItemToChar::onCmdSendEquipedClothes(std::vector<int> clothes) {
    notBuiltYet("EquipItemToChar::onCmdSendEquipedClothes");
}

void EquipItemToChar::onCmdChangeHairColour(int v) { notBuiltYet("EquipItemToChar::onCmdChangeHairColour"); }

void EquipItemToChar::onCmdChangeEyes(int eye, int colour) { notBuiltYet("EquipItemToChar::onCmdChangeEyes"); }

void EquipItemToChar::onCmdChangeFaceId(int v) { notBuiltYet("EquipItemToChar::onCmdChangeFaceId"); }

void EquipItemToChar::onCmdChangeNose(int v) { notBuiltYet("EquipItemToChar::onCmdChangeNose"); }

void EquipItemToChar::onCmdChangeMouth(int v) { notBuiltYet("EquipItemToChar::onCmdChangeMouth"); }

void EquipItemToChar::onCmdUpdateCharAppearence(int eyeColour, int eyeStyle, int skin, int nose, int mouth) {
    notBuiltYet("EquipItemToChar::onCmdUpdateCharAppearence");
}

void EquipItemToChar::onCmdChangeHeadId(int v) { notBuiltYet("EquipItemToChar::onCmdChangeHeadId"); }

void EquipItemToChar::onCmdChangeShirtId(int v) { notBuiltYet("EquipItemToChar::onCmdChangeShirtId"); }

void EquipItemToChar::onCmdChangePantsId(int v) { notBuiltYet("EquipItemToChar::onCmdChangePantsId"); }

void EquipItemToChar::onCmdChangeShoesId(int v) { notBuiltYet("EquipItemToChar::onCmdChangeShoesId"); }

void EquipItemToChar::onCmdChangeSize(vec3 v) { notBuiltYet("EquipItemToChar::onCmdChangeSize"); }

void EquipItemToChar::onCmdChangeEyeColour(int v) { notBuiltYet("EquipItemToChar::onCmdChangeEyeColour"); }

void EquipItemToChar::refuse(const char* command, const std::string& value) const {
    notBuiltYet("EquipItemToChar::refuse");
}

} // namespace fm
