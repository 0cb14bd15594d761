/*
 * Small behaviours that adjust a part or prop through the scene objects around it. Tinting reads
 * the colours of the character at the root, the spine move climbs the parent chain, the companion
 * chases a perch on the item it was detached from, and the variant choice depends on position.
 * Apart from the companion, which goes on working at each physics step, they act once per start or
 * enable, so the part's place must be settled by then.
 */
#include "looks/accessories/Accessories.h"

#include "engine/core/Time.h"
#include "engine/math/Maths.h"
#include "engine/math/Random.h"
#include "engine/render/Material.h"
#include "engine/render/Model.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "items/catalogue/Inventory.h"
#include "looks/creation/CharacterCreatorScript.h"
#include "looks/equip/EquipItemToChar.h"
#include "player/CharMovement.h"

#include <cmath>

namespace fm {

REGISTER_BEHAVIOUR(AccessoryMatchCharColour)
REGISTER_BEHAVIOUR(HatBuddy)
REGISTER_BEHAVIOUR(MoveToPlayerSpineWhenCreated)
REGISTER_BEHAVIOUR(RandomiseColour)

void AccessoryMatchCharColour::onStart() {
    Object* root = object().root();
    CharacterCreatorScript* looks = CharacterCreatorScript::create;
    if (!myRen) myRen = object().getInChildren<MeshRenderer>(true);
    if (!myRen || !looks) return;
    const EquipItemToChar* wearer = root->get<EquipItemToChar>();
    int hair = -1, skin = -1;
    if (wearer) {
        hair = wearer->hairColor;
        skin = wearer->skinId;
    } else if (auto* creator = root->get<CharacterCreatorScript>()) {
        // On the creator's model: the local player's looks, or the ones being chosen before there is one.
        Inventory* inventory = Inventory::instance();
        const EquipItemToChar* local = inventory && inventory->localChar ? inventory->localChar.get() : nullptr;
        hair = local ? local->hairColor.get() : creator->hairColourNo;
        skin = local ? local->skinId.get() : creator->skinToneNo;
    }
    // With neither a wearer nor a creator at the root the numbers stay at -1 and the material
    // keeps its colour.
    if (hair < 0) return;
    if (matchHair)
        myRen->material(0).setMainColour(looks->getHairColour(hair));
    else if (matchSkin)
        myRen->material(0).setMainColour(looks->getSkinTone(skin));
}

void HatBuddy::onEnable() {
    if (!buddyTransform) return;
    // Taken out of the item's hierarchy at its present world place, so the wearer's movement no
    // longer carries it; for the same reason it has to be hidden and destroyed explicitly below.
    buddyTransform->setParent(nullptr, true);
    buddyTransform->setRotation(quat(1, 0, 0, 0));
    if (spinner) spinnerDefaultPos = spinner->rotation();
    buddyTransform->setActive(true);
}

void HatBuddy::onDisable() {
    if (buddyTransform) buddyTransform->setActive(false);
}

void HatBuddy::onDestroy() {
    if (buddyTransform) buddyTransform->destroy();
}

void HatBuddy::onPhysicsStep() {
    if (!buddyTransform || !perchPosition) return;
    float t = Time::fixedDelta();
    Object& buddy = *buddyTransform;
    if (buddy.layer() != object().layer()) buddy.setLayer(object().layer(), true); // seen by the same cameras
    vec3 perch = perchPosition->position();
    float blend = std::clamp(t * followSpeed, 0.f, 1.f);
    // Closes a share of the gap: a step of 0.02 s at followSpeed 2 covers 4 percent of it, and the
    // cap of 1 on blend keeps a long step from overshooting.
    buddy.setPosition(buddy.position() + (perch - buddy.position()) * blend);
    buddy.setRotation(glm::normalize(glm::slerp(buddy.rotation(), perchPosition->rotation(), blend)));
    float d = glm::distance(buddy.position(), perch);
    if (d > 15) buddy.setPosition(perch);
    float k = std::clamp(2 * t, 0.f, 1.f);
    if (d < stopRunningDistance) {
        currentSpeed += (0 - currentSpeed) * k;
        if (spinner) spinner->rotate(vec3(0, t * spinnerSpeed, 0));
    } else {
        currentSpeed += (2 - currentSpeed) * k;
        if (spinner) spinner->setRotation(spinnerDefaultPos);
    }
    if (buddyAnim && buddyAnim->hasParameter("WalkingSpeed")) buddyAnim->setFloat("WalkingSpeed", currentSpeed);
}

void MoveToPlayerSpineWhenCreated::onEnable() { startRoutine(moveAfterAFrame()); }

Routine MoveToPlayerSpineWhenCreated::moveAfterAFrame() {
    co_await nextFrame();
    bool onPlayer = false;
    for (Object* o = &object(); o; o = o->parent()) onPlayer = onPlayer || o->get<CharMovement>();
    Object* fifth = &object();
    for (int i = 0; i < 5 && fifth; ++i) fifth = fifth->parent();
    if (!onPlayer || !fifth || fifth->name != "Spine_002") co_return;
    // Re-parenting with the world pose kept changes the local rotation; the saved one is put back
    // so the part is turned against the spine as it was against its old parent.
    quat keep = object().localRotation();
    object().setParent(fifth, true);
    object().setLocalPosition(vec3(1.02f, 0, 0));
    object().setLocalRotation(keep);
}

int RandomiseColour::variantAt(vec3 p, int count) {
    // At (3, 2, 4.5) the sum is 15.5 and the seed 15. Fractions are dropped, so nearby spots can
    // share a seed, and where x or z is 0 the height alone decides.
    Random::seed(static_cast<std::int32_t>(std::trunc(p.x * p.z + p.y)));
    return Random::range(0, count);
}

void RandomiseColour::onEnable() {
    if (meshes.empty()) return;
    int i = variantAt(object().position(), static_cast<int>(meshes.size()));
    auto show = [](Ref<MeshRenderer>& renderer, const std::string& address) {
        if (renderer && !address.empty()) renderer->mesh = Model::load(address)->mesh;
    };
    show(colours, meshes[static_cast<std::size_t>(i)]);
    // A shorter lowMeshes list leaves the simplified renderer with the mesh it had.
    if (static_cast<std::size_t>(i) < lowMeshes.size()) show(lowColours, lowMeshes[static_cast<std::size_t>(i)]);
}

} // namespace fm
