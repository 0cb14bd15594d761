/*
 * Flies a copy of an item from one point to another and marks its landing. launch creates the
 * flyer and StartFlying dresses it with a model and starts the fly routine, which lifts it,
 * carries it along a curve, shrinks it and calls land once near the end. The routine destroys the
 * flyer when its time is up, so a pointer returned by launch must not be kept past the flight.
 */
#include "items/display/AutoStackDropFly.h"

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/render/Model.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "items/catalogue/Inventory.h"
#include "items/display/SetItemTexture.h"
#include "presentation/audio/SoundManager.h"
#include "presentation/effects/ParticleManager.h"
#include "world/grid/WorldManager.h"
#include "world/objects/TileObjectView.h"

#include <algorithm>
#include <cmath>

namespace fm {
namespace {
constexpr float riseSeconds = 0.25f, riseHeight = 2, peakHeight = 6, shrinkFrom = 0.75f, landAt = 0.9f;

bool hatOrFace(const InventoryItem& item) {
    return item.equipable && item.equipable->cloths && (item.equipable->hat || item.equipable->face);
}
} // namespace

REGISTER_BEHAVIOUR(AutoStackDropFly)

AutoStackDropFly* AutoStackDropFly::launch(int dropId, vec3 startingPos, vec3 endPos, int endX, int endY, int houseX,
                                           int houseY) {
    Object* flyer = Scene::current().create("SortedItem");
    flyer->setPosition(startingPos);
    auto* fly = flyer->add<AutoStackDropFly>();
    fly->StartFlying(dropId, startingPos, endPos, endX, endY, houseX, houseY);
    return fly;
}

// A flight of 50 units takes 2.75 seconds; even one of no length takes 0.75, so the time is never
// zero when fly divides by it.
float AutoStackDropFly::flightSeconds(vec3 from, vec3 to) { return glm::distance(from, to) / 25.0f + 0.75f; }

vec3 AutoStackDropFly::arcPoint(vec3 start, vec3 peak, vec3 target, float t) {
    // The square root makes the flyer leave fast and slow down: at a quarter of the time e is
    // already 0.5, half way along the curve.
    const float e = std::sqrt(std::clamp(t, 0.0f, 1.0f));
    // A quadratic curve whose weights add up to 1. It starts at start and ends at target but only
    // bends toward peak: between level ends, a peak 6 above them gives a highest point 3 above.
    return (1 - e) * (1 - e) * start + 2 * e * (1 - e) * peak + e * e * target;
}

void AutoStackDropFly::StartFlying(int dropId, vec3 startingPos, vec3 endPos, int endX, int endY, int houseX,
                                   int houseY) {
    const Inventory* pockets = Inventory::instance();
    const InventoryItem* item = pockets ? pockets->item(dropId) : nullptr;
    // An unknown item flies without a model, and its landing effects still play.
    if (item) try {
            // A hat or face item flies in a holder that wears it; anything else as its drop model or its
            // own, dressed for the item.
            Object* model = nullptr;
            // Hats and face items are tested first, so SpawnHatOrFaceInside picks their model; for
            // the others a drop model goes before the item's own.
            if (hatOrFace(*item)) {
                model = Scene::current().create("Holder", &object());
                model->add<SpawnHatOrFaceInside>()->setUpForObject(dropId);
            } else if (const std::string& address = item->altDropModel.empty() ? item->model : item->altDropModel;
                       !address.empty()) {
                model = Model::load(address)->spawn(&object());
                if (item->equipable) model->add<SetItemTexture>()->setTexture(*item);
            }
            if (model) {
                model->setLocalPosition(vec3(0));
                model->setLocalEulerAngles({0, Random::range(0.0f, 360.0f), 0});
                // This scale sits on the child, while the shrinking in fly works on the flyer, so
                // the two multiply.
                model->setLocalScale(vec3(0.6f));
                // The animator is removed so that no animation plays on the model in flight.
                if (auto* animator = model->get<Animator>()) animator->destroy();
            }
        } catch (const std::exception&) {
            // A model that cannot be read flies as nothing; the landing still tells where it went.
        }
    startRoutine(fly(startingPos, endPos, endX, endY, houseX, houseY));
}

Routine AutoStackDropFly::fly(vec3 startingPos, vec3 endPos, int endX, int endY, int houseX, int houseY) {
    const float flight = flightSeconds(startingPos, endPos);
    for (float elapsed = 0; elapsed < riseSeconds; elapsed += Time::delta()) {
        object().setPosition(
            glm::mix(startingPos, startingPos + vec3(0, riseHeight, 0), std::clamp(4 * elapsed, 0.0f, 1.0f)));
        co_await nextFrame();
    }
    // The start is read back from the flyer because the last frame of the rise can stop a little
    // short of full height; the arc then begins without a jump. The target lies one unit above
    // endPos.
    const vec3 target = endPos + vec3(0, 1, 0), start = object().position();
    // The peak is taken from the higher end, so the curve also clears a container standing above
    // the start.
    const vec3 peak{(start.x + target.x) / 2, std::max(start.y, target.y) + peakHeight, (start.z + target.z) / 2};
    bool landed = false;
    for (float elapsed = 0;;) {
        elapsed += Time::delta();
        if (elapsed >= flight) break;
        const float t = elapsed / flight;
        object().setPosition(arcPoint(start, peak, target, t));
        // Each frame takes a share of the scale that is left: a frame of 0.02 seconds removes a
        // fifth, so 1 becomes 0.8, then 0.64.
        if (t >= shrinkFrom)
            object().setLocalScale(
                glm::mix(object().localScale(), vec3(0), std::clamp(Time::delta() * 10, 0.0f, 1.0f)));
        // The flag keeps the landing to one call, since t stays past this mark for the frames that
        // follow.
        if (!landed && t >= landAt) {
            landed = true;
            land(endX, endY, houseX, houseY);
        }
        co_await nextFrame();
    }
    object().destroy();
}

void AutoStackDropFly::land(int endX, int endY, int houseX, int houseY) {
    const vec3 at = object().position();
    if (SoundManager* sounds = SoundManager::Instance)
        if (ASound* sound = sounds->find(dropIntoBox)) sounds->playASoundAtPoint(sound, at, 1, 1);
    // The puff is the fourth entry, so the list must hold more than three.
    if (ParticleManager* particles = ParticleManager::manage; particles && particles->allParts.size() > 3)
        particles->emitParticleAtPosition(particles->allParts[3], at, 3);
    // Containers inside houses are not shown on this peer, so only an outdoor one is shaken; one that
    // is gone by now shakes nothing.
    if (houseX != -1 || houseY != -1) return;
    if (const WorldManager* world = WorldManager::instance())
        if (TileObjectView* chest = world->findTileObjectInUse(endX, endY)) chest->damage(false, false);
}

} // namespace fm
