// Applying looks on one peer's copy of a character: clothes rigged onto the body, hair and head
// items on the head, the face's eyes, nose and mouth, the skin, the size and the name.
#include "engine/core/Fault.h"
#include "engine/core/Time.h"
#include "engine/scene/Object.h"
#include "items/catalogue/Inventory.h"
#include "items/equipment/EquipWindow.h"
#include "looks/body/CharacterBody.h"
#include "looks/creation/CharacterCreatorScript.h"
#include "looks/equip/EquipItemToChar.h"
#include "looks/equip/WornModels.h"
#include "looks/face/EyesScript.h"
#include "multiplayer/session/NameTag.h"
#include "ui/looks/UIAnimationManager.h"
#include "ui/options/OptionsMenu.h"

namespace fm {

namespace {
using worn::destroyRef;
using worn::wornPart;
// With 8 entries, 12 becomes 7 and -1 becomes 0. The zero count is handled apart because
// std::clamp is undefined when its upper bound, here -1, is below the lower one. The 0 returned
// then is no valid index, so a caller that indexes must rule out an empty list itself.
int clampTo(int v, std::size_t count) { return count == 0 ? 0 : std::clamp(v, 0, static_cast<int>(count) - 1); }
// Null when there is no creator, so callers test it before use.
CharacterCreatorScript* tables() { return CharacterCreatorScript::create; }
} // namespace

// Searches afresh on each call and returns an empty reference when the character has no body; the
// callers then skip building.
Ref<Object> EquipItemToChar::bodyRoot() const {
    auto* body = object().getInChildren<CharacterBody>(true);
    return Ref<Object>(body ? &body->object() : nullptr);
}

void EquipItemToChar::wearModel(Ref<Object>& slot, const std::string& address, const std::string& colour) {
    // The old model goes before the checks, so an empty address or a missing body leaves the slot
    // bare rather than showing the previous garment.
    destroyRef(slot);
    Ref<Object> body = bodyRoot();
    if (!body || address.empty()) return;
    slot = worn::wearOnBody(*body, address, worn::colour(colour), body->layer());
}

void EquipItemToChar::onChangeShirt(const int&, const int& newId) {
    shirtId = newId;
    EquipWindow& equip = EquipWindow::equip();
    const Equipable* part = newId != -1 ? wornPart(newId) : nullptr;
    // A dress replaces the shirt model and has its own slot, so the shirt is destroyed here and
    // the dress is destroyed on the plain path below. That keeps the two from being shown
    // together.
    if (part && part->dress) {
        destroyRef(shirtRen);
        wearModel(dressRen, part->pathShirtMesh.empty() ? equip.defaultShirtMesh : part->pathShirtMesh,
                  part->pathMaterial);
        dressOn = true;
        return;
    }
    destroyRef(dressRen);
    dressOn = false;
    // Three cases: nothing worn gives the T-shirt mesh in the underclothes material; a shirt with
    // its own mesh uses that; a shirt without one uses the default mesh, coloured by its own
    // material.
    std::string mesh = !part                          ? equip.tShirtMesh
                       : !part->pathShirtMesh.empty() ? part->pathShirtMesh
                                                      : equip.defaultShirtMesh;
    wearModel(shirtRen, mesh, part ? part->pathMaterial : equip.underClothes);
}

void EquipItemToChar::onChangePants(const int&, const int& newId) {
    EquipWindow& equip = EquipWindow::equip();
    const Equipable* part = newId != -1 ? wornPart(newId) : nullptr;
    // An empty slot, or an id with no worn part, still gets the default trousers in the
    // underclothes material, so the legs are not left without a model.
    if (!part) {
        destroyRef(skirtRen);
        wearModel(pantsRen, equip.defaultPants, equip.underClothes);
    } else if (part->dress) {
        // The dress flag on a leg item means a skirt. It gets its own slot, and the trousers are
        // removed below.
        wearModel(skirtRen, part->pathUseAltMesh.empty() ? equip.defaultPants : part->pathUseAltMesh,
                  part->pathMaterial);
        dressOn = true;
        destroyRef(pantsRen);
    } else {
        destroyRef(skirtRen);
        wearModel(pantsRen, part->pathUseAltMesh.empty() ? equip.defaultPants : part->pathUseAltMesh,
                  part->pathMaterial);
    }
    pantsId = newId;
}

void EquipItemToChar::onChangeShoes(const int&, const int& newId) {
    const Equipable* part = newId != -1 ? wornPart(newId) : nullptr;
    shoeId = newId;
    if (!part) return destroyRef(shoeRen); // bare feet
    wearModel(shoeRen, part->pathUseAltMesh.empty() ? EquipWindow::equip().defualtShoeMesh : part->pathUseAltMesh,
              part->pathMaterial);
}

void EquipItemToChar::onHeadChange(const int&, const int& newId) { equipHeadItem(newId); }

void EquipItemToChar::onHairChange(const int&, const int& newId) {
    // Without tables the count of 1 forces style 0. The clamp also turns -1 into 0, so once this
    // hook has run the character has a hair style; with 20 styles, 25 becomes 19.
    hairId = clampTo(newId, tables() ? tables()->allHairStyles.size() : 1);
    equipHeadItem(headId);
}

// Builds hair and head item together because the item decides whether hair shows and in which
// style. It reads hairId and hairColor, so callers that change those store them first.
void EquipItemToChar::equipHeadItem(int itemNoToEquip) {
    headId = itemNoToEquip;
    destroyRef(itemOnHead);
    destroyRef(hairOnHead);
    Ref<Object> body = bodyRoot();
    CharacterCreatorScript* looks = tables();
    // Runs after both old models are destroyed, so a failure here leaves the head bare. The empty
    // list test also protects the style lookup below, where clampTo would return 0 for no entries.
    if (!body || !looks || looks->allHairStyles.empty()) return;
    if (!onHeadPosition) onHeadPosition = worn::headPoint(*body);
    const Equipable* part = itemNoToEquip >= 0 ? wornPart(itemNoToEquip) : nullptr;
    if (hairId >= 0 && !(part && part->hideHair)) {
        // Helmet hair is style 0 whatever the player chose; hairId itself is untouched, so the
        // chosen style returns when the item comes off.
        int style = part && part->useHelmetHair ? 0 : clampTo(hairId, looks->allHairStyles.size());
        hairOnHead =
            worn::spawnHair(*onHeadPosition, looks->allHairStyles[static_cast<std::size_t>(style)], body->layer());
    }
    if (part) {
        // Without a head item this is never called, so freshly spawned hair keeps its default
        // state.
        if (hairOnHead && !part->useRegularHair) worn::showHatHair(*hairOnHead, true);
        itemOnHead = worn::placeModel(*onHeadPosition, part->hatPrefab, body->layer());
        if (itemOnHead && !part->pathMaterial.empty()) worn::tint(*itemOnHead, worn::colour(part->pathMaterial));
    }
    // The tint belongs to the hair object just replaced, so the new one has to be coloured again.
    equipHairColour(hairColor);
    // A bounce still running from an earlier change would write the same scales, so it is stopped
    // before a new one starts.
    stopRoutines("hairBounce");
    startRoutine(hairBounceRoutine(), "hairBounce");
}

void EquipItemToChar::onHairColourChange(const int&, const int& newHairColour) {
    hairColor = clampTo(newHairColour, tables() ? tables()->allHairColours.size() : 1);
    equipHairColour(hairColor);
}

void EquipItemToChar::equipHairColour(int colourNo) {
    // Hidden or missing hair is no error: hairColor keeps the choice, and equipHeadItem applies it
    // when hair is next built.
    if (!hairOnHead || !tables()) return;
    worn::tint(*hairOnHead, tables()->getHairColour(clampTo(colourNo, tables()->allHairColours.size())));
}

Routine EquipItemToChar::hairBounceRoutine() {
    float elapsed = 0;
    // The test uses the time before this frame's step is added, so the last pass has t at 1. With
    // frames of 0.1 s, elapsed runs 0.1, 0.2, 0.3, 0.4; the last is clamped to 1 and the loop then
    // ends.
    for (bool first = true; first || elapsed <= 0.35f; first = false) {
        elapsed += Time::delta();
        float t = std::clamp(elapsed / 0.35f, 0.f, 1.f);
        // Without the animation manager the bounce is a straight line from 0 to 1.
        float v = UIAnimationManager::manage ? UIAnimationManager::manage->hairChangeBounce.evaluate(t) : t;
        // Width and the other two axes move in opposite directions: v = 0 gives 0.95 and 1.05, v =
        // 0.5 gives 0.975 and 1.025, and v = 1 brings all three to 1.
        float x = 0.95f + v * 0.050000012f;
        vec3 scale(x, 2 - x, 2 - x);
        // Checked on each frame, because either object may be absent or destroyed while the
        // routine waits.
        if (hairOnHead) hairOnHead->setLocalScale(scale);
        if (itemOnHead) itemOnHead->setLocalScale(scale);
        co_await nextFrame();
    }
}

void EquipItemToChar::onFaceChange(const int&, const int& newId) {
    // Removed first, so -1, a missing body or an id with no worn part all leave the face bare. The
    // id is recorded at the end in each of these cases.
    destroyRef(itemOnFace);
    Ref<Object> body = bodyRoot();
    if (body && newId >= 0) {
        if (!onHeadPosition) onHeadPosition = worn::headPoint(*body);
        if (const Equipable* part = wornPart(newId)) {
            itemOnFace = worn::placeModel(*onHeadPosition, part->hatPrefab, body->layer());
            // An item without a material path keeps the colours of its own model.
            if (itemOnFace && !part->pathMaterial.empty()) worn::tint(*itemOnFace, worn::colour(part->pathMaterial));
        }
    }
    faceId = newId;
}

EyesScript* EquipItemToChar::face() const {
    auto* body = object().getInChildren<CharacterBody>(true);
    return body ? body->face() : nullptr;
}

// Reads the stored skinId, and falls back to white when there are no tables.
vec4 EquipItemToChar::skinColour() const { return tables() ? tables()->getSkinTone(skinId) : vec4(1); }

void EquipItemToChar::onChangeEyes(const int&, const int& newId) {
    if (auto* f = face()) f->changeEyeMat(newId, skinColour());
    eyeId = newId;
}

void EquipItemToChar::onChangeEyeColor(const int&, const int& newId) {
    // The index has to be turned into a colour through the tables, so without them the eyes keep
    // their present colour while the id is still stored.
    if (auto* f = face(); f && tables()) f->changeEyeColor(tables()->getEyeColour(newId));
    eyeColor = newId;
}

void EquipItemToChar::onChangeSkin(const int&, const int& newId) {
    // Stored before the body is coloured, because skinColour() reads skinId; the other way round
    // would apply the previous tone.
    skinId = clampTo(newId, tables() ? tables()->skinTones.size() : 1);
    if (auto* body = object().getInChildren<CharacterBody>(true)) body->setSkinColour(skinColour());
}

void EquipItemToChar::onNoseChange(const int&, const int& newId) {
    noseId = newId;
    if (auto* f = face()) f->changeNose(newId, skinColour());
}

void EquipItemToChar::onMouthChange(const int&, const int& newId) {
    mouthId = newId;
    if (auto* f = face()) f->changeMouthMat(newId, skinColour());
}

// Sets the scale of the character's own object, so a size of 1, 1, 1 is the unscaled character.
void EquipItemToChar::OnSizeChange(const vec3&, const vec3& newSize) { object().setLocalScale(newSize); }

} // namespace fm
