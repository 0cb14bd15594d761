/*
 * Puts looks on a resident's body from one of two sources: an authored look of colours, model
 * names and item keys, or a drawn record of table indices and item ids. Both paths replace the
 * hair, colour skin and eyes, set the face, then pass item ids to the same clothes and head item
 * steps. Hair has to be spawned before the head items, because a hat hides or reshapes the hair
 * object then on the head. Worn objects are kept in slots that are cleared before they are filled
 * again.
 */
#include "residents/looks/NPCLooks.h"

#include "engine/scene/Registry.h"
#include "items/catalogue/Inventory.h"
#include "items/catalogue/ItemParts.h"
#include "items/equipment/EquipWindow.h"
#include "looks/body/CharacterBody.h"
#include "looks/creation/CharacterCreatorScript.h"
#include "looks/equip/WornModels.h"
#include "looks/face/EyesScript.h"
#include "residents/looks/NPCInventory.h"
#include "residents/looks/ResidentLooks.h"

#include <algorithm>

namespace fm {

namespace {
using worn::destroyRef;
// An empty key or an absent catalogue gives -1, which the wearing methods below treat as nothing
// chosen.
int idOfKey(const std::string& key) {
    Inventory* inv = Inventory::instance();
    return key.empty() || !inv ? -1 : inv->idOfKey(key);
}
// The pointer goes straight into the table, so it holds only while the vector is not resized; an
// index out of range gives null.
template <class V> const V* at(const std::vector<V>& table, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < table.size() ? &table[static_cast<std::size_t>(i)] : nullptr;
}
} // namespace

// Without a body it returns before touching anything, so dressedAs still names the earlier
// resident.
void NPCLooks::dressAuthored(int npcNo, const ResidentLook& look, bool isChild) {
    auto* body = object().getInChildren<CharacterBody>(true);
    if (!body) return;
    Object* head = worn::headPoint(body->object());
    destroyRef(onHead);
    // The old hair is already gone here, so an empty model name leaves the head bare.
    if (!look.hair.empty()) {
        onHead = worn::spawnHair(*head, look.hair, body->object().layer());
        if (onHead) worn::tint(*onHead, worn::colour(look.hairColour));
    }
    const vec4 skin = worn::colour(look.skin);
    body->setSkinColour(skin);
    body->setEyeColour(worn::colour(look.eyeColour));
    if (EyesScript* face = body->face()) {
        face->changeEyeMat(look.eyes, skin);
        face->changeMouthMat(look.mouth, skin);
        face->changeNose(look.nose, skin);
    }
    wearClothes(idOfKey(look.shirt), idOfKey(look.pants), idOfKey(look.shoes));
    wearHeadItems(idOfKey(look.hat), idOfKey(look.faceItem));
    if (isChild)
        setScale(childBody, childHead);
    else
        setScale(grownBody, grownHead);
    dressedAs = npcNo;
}

// The creator's tables are needed to turn indices into looks, so without them it returns before
// removing what is worn.
void NPCLooks::dressVillager(int npcNo, const NPCInventory& looks) {
    auto* body = object().getInChildren<CharacterBody>(true);
    const CharacterCreatorScript* t = CharacterCreatorScript::create;
    if (!body || !t) return;
    Object* head = worn::headPoint(body->object());
    destroyRef(onHead);
    // A hair index outside the table yields a bare head instead of stopping the dressing.
    if (const std::string* hair = at(t->allHairStyles, looks.hairId)) {
        onHead = worn::spawnHair(*head, *hair, body->object().layer());
        if (onHead) worn::tint(*onHead, t->getHairColour(looks.hairColorId));
    }
    const vec4 skin = t->getSkinTone(looks.skinId);
    body->setSkinColour(skin);
    body->setEyeColour(t->getEyeColour(looks.eyeColorId));
    if (EyesScript* face = body->face()) {
        face->changeEyeMat(looks.eyesId, skin);
        face->changeMouthMat(looks.mouthId, skin);
        face->changeNose(looks.noseId, skin);
    }
    wearClothes(looks.shirtId, looks.pantsId, looks.shoesId);
    // Passing -1 twice still clears any hat or face item left from an earlier dressing.
    wearHeadItems(-1, -1);
    dressedAs = npcNo;
}

// A negative id and an id without a wearable part end alike: the shirt and trousers fall back to
// default models in the underclothes colour, while the feet stay bare.
void NPCLooks::wearClothes(int shirtId, int pantsId, int shoesId) {
    auto* body = object().getInChildren<CharacterBody>(true);
    if (!body) return;
    Object& root = body->object();
    const EquipWindow& equip = EquipWindow::equip();
    // The slot is cleared before the model name is tested, so an empty name still takes the old
    // piece off.
    auto wear = [&](Ref<Object>& slot, const std::string& model, const std::string& colour) {
        destroyRef(slot);
        if (!model.empty()) slot = worn::wearOnBody(root, model, worn::colour(colour), root.layer());
    };
    const Equipable* shirt = shirtId >= 0 ? worn::wornPart(shirtId) : nullptr;
    // Three cases: no shirt gives the T-shirt mesh, a shirt with its own mesh uses that, and a
    // shirt without one puts its material on the default shirt mesh.
    wear(shirtWorn,
         !shirt                          ? equip.tShirtMesh
         : !shirt->pathShirtMesh.empty() ? shirt->pathShirtMesh
                                         : equip.defaultShirtMesh,
         shirt ? shirt->pathMaterial : equip.underClothes);
    const Equipable* pants = pantsId >= 0 ? worn::wornPart(pantsId) : nullptr;
    const std::string pantsModel = pants && !pants->pathUseAltMesh.empty() ? pants->pathUseAltMesh : equip.defaultPants;
    // Both leg slots are cleared here because at most one is filled below and wear clears just the
    // slot it fills; otherwise an old skirt would remain alongside new trousers.
    destroyRef(skirtWorn);
    destroyRef(pantsWorn);
    // A dress given as trousers goes in the skirt slot. Failing that, a dress given as shirt
    // leaves the legs without a model, even when a trousers id was passed.
    if (pants && pants->dress)
        wear(skirtWorn, pantsModel, pants->pathMaterial);
    else if (!(shirt && shirt->dress))
        wear(pantsWorn, pantsModel, pants ? pants->pathMaterial : equip.underClothes);
    const Equipable* shoes = shoesId >= 0 ? worn::wornPart(shoesId) : nullptr;
    destroyRef(shoesWorn);
    if (shoes)
        wear(shoesWorn, shoes->pathUseAltMesh.empty() ? equip.defualtShoeMesh : shoes->pathUseAltMesh,
             shoes->pathMaterial);
}

// Changes made to the hair are not undone here when a hat comes off. Both dressing methods spawn
// new hair first, so a fresh call without that step would keep hair hidden by the last hat.
void NPCLooks::wearHeadItems(int hatId, int faceId) {
    auto* body = object().getInChildren<CharacterBody>(true);
    if (!body) return;
    Object* head = worn::headPoint(body->object());
    const int layer = body->object().layer();
    destroyRef(hatWorn);
    destroyRef(faceWorn);
    // hideHair wins over useRegularHair; a hat with neither flag switches the hair to its hat
    // variant.
    if (const Equipable* hat = hatId >= 0 ? worn::wornPart(hatId) : nullptr) {
        if (onHead && hat->hideHair)
            onHead->setActive(false);
        else if (onHead && !hat->useRegularHair)
            worn::showHatHair(*onHead, true);
        hatWorn = worn::placeModel(*head, hat->hatPrefab, layer);
        if (hatWorn && !hat->pathMaterial.empty()) worn::tint(*hatWorn, worn::colour(hat->pathMaterial));
    }
    // Face items also take their model from hatPrefab, and leave the hair as it is.
    if (const Equipable* face = faceId >= 0 ? worn::wornPart(faceId) : nullptr) {
        faceWorn = worn::placeModel(*head, face->hatPrefab, layer);
        if (faceWorn && !face->pathMaterial.empty()) worn::tint(*faceWorn, worn::colour(face->pathMaterial));
    }
}

// The head bone sits under the body, so the two scales multiply: a child's head comes to 0.75 x
// 1.3 = 0.975 of the unscaled size, a grown-up's to 1.0 x 1.1 = 1.1.
void NPCLooks::setScale(float bodyScale, float headScale) {
    auto* body = object().getInChildren<CharacterBody>(true);
    if (!body) return;
    body->object().setLocalScale(vec3(bodyScale));
    if (Object* head = body->bone("Head")) head->setLocalScale(vec3(headScale));
}

REGISTER_BEHAVIOUR(NPCLooks)

} // namespace fm
