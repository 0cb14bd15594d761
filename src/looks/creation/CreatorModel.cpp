// The creator's model: hair, head and face items, shirt, skin, nose and the little reactions that
// make the model feel alive while the player tries looks on.
#include "engine/core/Fault.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "items/catalogue/Inventory.h"
#include "items/equipment/EquipWindow.h"
#include "looks/body/CharacterBody.h"
#include "looks/creation/CharacterCreatorScript.h"
#include "looks/equip/WornModels.h"
#include "looks/face/EyesScript.h"

namespace fm {

using worn::destroyRef;
using worn::wornPart;

// Dresses the head in two steps: the chosen hair goes on first, then the head item decides whether
// that hair stays, is swapped or goes. A negative headNo leaves the hair alone on a bare head.
void CharacterCreatorScript::equipHeadItem(int itemNoToEquip, int headNo) {
    if (!onHeadPosition || allHairStyles.empty()) return;
    // Out-of-range styles are pulled to the nearest entry: with 20 styles, 25 becomes 19.
    itemNoToEquip = std::clamp(itemNoToEquip, 0, static_cast<int>(allHairStyles.size()) - 1);
    destroyRef(hairOnHead);
    hairOnHead = worn::spawnHair(*onHeadPosition, allHairStyles[static_cast<std::size_t>(itemNoToEquip)], creatorLayer);
    // The hair model was just spawned anew, so the chosen colour has to be applied again.
    changeHairColour(hairColourNo);
    if (headNo < 0) {
        destroyRef(itemOnHead);
        return;
    }
    const Equipable* part = wornPart(headNo);
    if (!part) return;
    // A helmet replaces the chosen style with entry 0 on the model; hairStyleNo is not touched.
    if (part->useHelmetHair) {
        destroyRef(hairOnHead);
        hairOnHead = worn::spawnHair(*onHeadPosition, allHairStyles[0], creatorLayer);
        changeHairColour(hairColourNo);
    }
    // Comes after the helmet swap, so an item that sets both flags ends up with no hair at all.
    if (part->hideHair) destroyRef(hairOnHead);
    destroyRef(itemOnHead);
    // The hair may just have been removed, hence the test.
    if (hairOnHead) worn::showHatHair(*hairOnHead, !part->useRegularHair);
    itemOnHead = worn::placeModel(*onHeadPosition, part->hatPrefab, creatorLayer);
    if (itemOnHead && !part->pathMaterial.empty()) worn::tint(*itemOnHead, worn::colour(part->pathMaterial));
}

void CharacterCreatorScript::equipToFace(int newId) {
    // The old item goes first, so calling with -1 simply clears the face.
    destroyRef(itemOnFace);
    if (newId < 0 || !onHeadPosition) return;
    if (const Equipable* part = wornPart(newId))
        itemOnFace = worn::placeModel(*onHeadPosition, part->hatPrefab, creatorLayer);
}

void CharacterCreatorScript::onChangeShirt(int newId) {
    if (!model) return;
    destroyRef(shirtOnModel);
    EquipWindow& equip = EquipWindow::equip();
    const Equipable* part = newId >= 0 ? wornPart(newId) : nullptr;
    // Three cases: no shirt part gives the T-shirt, a part with its own mesh uses that, and a part
    // without one is drawn on the default shirt mesh in the part's colour.
    std::string mesh = !part                          ? equip.tShirtMesh
                       : !part->pathShirtMesh.empty() ? part->pathShirtMesh
                                                      : equip.defaultShirtMesh;
    vec4 colour = worn::colour(part ? part->pathMaterial : equip.underClothes);
    shirtOnModel = worn::wearOnBody(*model, mesh, colour, creatorLayer);
    // Trousers are put on once, with the first shirt, and stay through later shirt changes. When
    // the shorts key yields no worn part, the default mesh is used.
    if (!pantsOnModel) {
        const Equipable* pants = wornPart(Inventory::instance() ? Inventory::instance()->idOfKey(shorts) : -1);
        std::string pantsMesh = pants && !pants->pathUseAltMesh.empty() ? pants->pathUseAltMesh : equip.defaultPants;
        pantsOnModel =
            worn::wearOnBody(*model, pantsMesh, worn::colour(pants ? pants->pathMaterial : ""), creatorLayer);
    }
}

// Tints the model without storing the number; changeHairColourNo does the storing. equipHeadItem
// also comes through here, so a new style sets off the same jump as a new colour.
void CharacterCreatorScript::changeHairColour(int newNo) {
    playMouth(-1);
    if (isOpen) startRoutine(jumpOnHairChange());
    if (hairOnHead) worn::tint(*hairOnHead, getHairColour(newNo));
}

EyesScript* CharacterCreatorScript::face() const {
    auto* body = model ? model->get<CharacterBody>() : nullptr;
    return body ? body->face() : nullptr;
}

// Takes an eye style, not a colour: both changeEyeStyle and changeEyeColor pass the style number,
// and the iris colour is set separately. The skin tone goes along for the parts of the face that
// share it.
void CharacterCreatorScript::changeEyeColourOnModel(int newNo) {
    if (isOpen) playMouth(Random::range(0, 3));
    if (auto* f = face()) f->changeEyeMat(newNo, getSkinTone(skinToneNo));
}

void CharacterCreatorScript::changeHairStyle(int changeTo) {
    hairStyleNo = changeTo;
    equipHeadItem(changeTo, showingHeadItem);
}

void CharacterCreatorScript::changeHairColourNo(int newNo) {
    hairColourNo = newNo;
    changeHairColour(newNo);
}

void CharacterCreatorScript::changeEyeStyle(int newEye) {
    lookingAtCamera = true;
    // Restarts the glance timer, so the model keeps looking at the player for 8 seconds after
    // trying new eyes.
    lookTimer = 8;
    eyeStyleNo = newEye;
    changeEyeColourOnModel(newEye);
}

void CharacterCreatorScript::changeEyeColor(int newNo) {
    eyeColorNo = newNo;
    changeEyeColourOnModel(eyeStyleNo);
    if (auto* f = face()) f->changeEyeColor(getEyeColour(newNo));
    // Raised last, so listeners find both the stored number and the model already changed.
    changeEyeColourEvent.raise();
}

void CharacterCreatorScript::changeSkinTone(int changeTo) {
    skinToneNo = changeTo;
    if (auto* body = model ? model->get<CharacterBody>() : nullptr) body->setSkinColour(getSkinTone(changeTo));
}

void CharacterCreatorScript::changeShirt(int newNo) {
    onChangeShirt(shirtItemId(newNo));
    int draw = Random::range(0, 3);
    // aimEyes tests hair and camera before the shirt, so both flags must be down for the look at
    // the shirt to show.
    playingLookAtHairAnimation = false;
    playingLookAtShirtAnimation = true;
    lookingAtCamera = false;
    // Longer than the 2 seconds of stopLookAtShirt, so no timed glance at the camera breaks in.
    lookTimer = 9;
    startRoutine(stopLookAtShirt());
    if (charAnim) charAnim->setTrigger("ChangeShirt");
    playMouth(draw);
    shirtNo = newNo;
}

void CharacterCreatorScript::changeNose(int newNose) {
    noseNo = newNose;
    if (auto* f = face()) f->changeNose(newNose, getSkinTone(skinToneNo));
}

void CharacterCreatorScript::changeMouth(int newMouth) {
    mouthNo = newMouth;
    if (auto* f = face()) f->changeMouthMat(newMouth, getSkinTone(skinToneNo));
}

// Callers draw from 0 to 2: 0 is surprised, 1 is happy, and 2 leaves the mouth as it is. The -1
// from changeHairColour also does nothing.
void CharacterCreatorScript::playMouth(int draw) {
    EyesScript* f = face();
    if (!f) return;
    if (draw == 1)
        f->happyMouth();
    else if (draw == 0)
        f->supriseMouth();
}

// Lifts the gaze to the new hair for 1.8 seconds. The flag set before the wait keeps a second
// change from triggering the animation again in that time.
Routine CharacterCreatorScript::jumpOnHairChange() {
    if (isOpen && !playingLookAtHairAnimation) {
        playingLookAtHairAnimation = true;
        lookingAtCamera = false;
        lookTimer = 9;
        if (charAnim) charAnim->setTrigger("ChangeClothes");
        playMouth(Random::range(0, 3));
        co_await seconds(1.8f);
    }
    playingLookAtHairAnimation = false;
}

// Ends the downward gaze that changeShirt began.
Routine CharacterCreatorScript::stopLookAtShirt() {
    co_await seconds(2.f);
    playingLookAtShirtAnimation = false;
}

} // namespace fm
