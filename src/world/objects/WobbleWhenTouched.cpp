/*
 * Turns trigger contacts into the hit look of a tile object's view. fitTo puts a sphere trigger
 * and this behaviour on the shown object and points it at the view. Contacts by moving things near
 * the camera then call the view's damage, which does the shaking and the particles.
 */
#include "world/objects/WobbleWhenTouched.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "presentation/audio/SoundManager.h"
#include "world/objects/TileObjectView.h"

#include <algorithm>

namespace fm {

REGISTER_BEHAVIOUR(WobbleWhenTouched)

void WobbleWhenTouched::fitTo(Object& shown, TileObjectView& view, float height, const std::string& sound,
                              bool particles) {
    auto* trigger = shown.add<SphereCollider>();
    trigger->isTrigger = true;
    trigger->radius = 0.8f;
    // The middle sits at half the height, held between 0.3 and 1.2: a height of 1 gives 0.5, a
    // height of 4 gives 1.2.
    trigger->center = vec3(0, std::clamp(height * 0.5f, 0.3f, 1.2f), 0);
    auto* wobble = shown.add<WobbleWhenTouched>();
    wobble->myTileObject = &view;
    wobble->wobbleSound = sound;
    wobble->damageParticlesOn = particles;
}

namespace {
/// Only things that move brush a bush: characters, residents, creatures, vehicles, thrown things.
bool moves(const Collider& other) {
    static const unsigned movers = Layers::mask({"Char", "NPC", "Animal", "Vehicle", "ItemThrow"});
    const int layer = other.object().layer();
    // The range is checked first because shifting a 32-bit mask by a negative count or by 32 and
    // more is undefined.
    return layer >= 0 && layer < 32 && (movers >> layer & 1u) != 0;
}
} // namespace

bool WobbleWhenTouched::seen() const {
    const Camera* camera = Camera::main();
    if (!camera) return false;
    const vec3 d = camera->object().position() - object().position();
    return glm::dot(d, d) < kSeenWithin * kSeenWithin;
}

void WobbleWhenTouched::onTriggerEnter(Collider& other) {
    if (!myTileObject || !moves(other) || !seen()) return;
    if (wobbleSound.empty()) {
        myTileObject->damage(playSound, damageParticlesOn);
        return;
    }
    // The view's own hit sound is turned off here, so that only the named one is heard.
    myTileObject->damage(false, damageParticlesOn);
    if (SoundManager* sounds = SoundManager::Instance)
        if (ASound* rustle = sounds->find(wobbleSound)) sounds->playASoundAtPoint(rustle, object().position());
}

void WobbleWhenTouched::onTriggerExit(Collider& other) {
    if (myTileObject && moves(other) && seen()) myTileObject->damage(false, damageParticlesOn);
}

} // namespace fm
