// The carry box of a bought animal: its rocking and calls, and its opening on the host once it rests.
#include "animals/farm/AnimalCarryBox.h"

#include "animals/AnimalMakeSounds.h"
#include "animals/AnimalManager.h"
#include "animals/AnimalVariation.h"
#include "animals/farm/FarmAnimal.h"
#include "animals/farm/FarmAnimalManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Maths.h"
#include "engine/math/Random.h"
#include "engine/net/Network.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Model.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "interaction/carry/CarryTable.h"
#include "interaction/carry/PickUpAndCarry.h"
#include "presentation/audio/SoundManager.h"
#include "presentation/effects/ParticleManager.h"
#include "world/grid/WorldManager.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace fm {
namespace {

/// The smoke puff of the opening.
constexpr std::size_t kPuff = 3;
/// Resting: still for this many frames in a row.
constexpr int kStillSteps = 10;
/// A name longer than this is refused.
constexpr std::size_t kLongestName = 32;
constexpr const char* kTemplate = "AnimalBox";
/// The likeness on a plaque: this tall or long at most, and pressed to this share of its depth.
constexpr float kPictureSize = 0.34f, kPictureDepth = 0.08f;

} // namespace

bool AnimalCarryBox::validRequest(int id, int setVariation, const std::string& name, vec3 position) {
    const AnimalManager* animals = AnimalManager::manage;
    const Object* source = animals ? animals->templateOf(id) : nullptr;
    if (!source || !source->get<FarmAnimal>()) return false;
    const AnimalVariation* coats = source->get<AnimalVariation>();
    const int looks = coats ? coats->looks() : 0;
    if (setVariation < -1 || setVariation >= looks) return false;
    if (name.empty() || name.size() > kLongestName) return false;
    if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(position.z)) return false;
    const ivec2 tile = WorldManager::tileOf(position);
    return WorldManager::isPositionOnMap(tile.x, tile.y);
}

AnimalCarryBox* AnimalCarryBox::spawnOnServer(ConnectionId buyer, int id, int setVariation, const std::string& name,
                                              vec3 position, quat rotation) {
    const Object* source = Scene::current().findTemplate(kTemplate);
    if (!Network::isHost() || !source || !validRequest(id, setVariation, name, position)) return nullptr;
    // On the floor just under the place asked for (a shop's floor lies below the island's ground);
    // with nothing under it, never under the ground there.
    RaycastHit floor;
    const unsigned solid = ~Layers::mask({"CarryItem", "Char", "NPC", "Animal"});
    if (Physics::raycast(position + vec3(0, 0.5f, 0), vec3(0, -1, 0), floor, 2.5f, solid, Triggers::Ignore))
        position.y = floor.point.y;
    else
        position.y = std::max(position.y, carry::groundUnder(position));
    Object* made = Scene::current().instantiate(*source, position, rotation);
    AnimalCarryBox* box = made->get<AnimalCarryBox>();
    if (!box) {
        made->destroy();
        return nullptr;
    }
    box->setUp(id, setVariation, name);
    Network::spawn(*made, buyer);
    if (box->myCarry) box->myCarry->MoveToNewDropPos(position.y);
    return box;
}

void AnimalCarryBox::onCreate() { myCarry = Ref<PickUpAndCarry>(get<PickUpAndCarry>()); }

void AnimalCarryBox::onStartClient() {
    onAnimalIdSet(animalId.get(), animalId.get());
    startRoutine(rockAndCall(), "rock");
}

void AnimalCarryBox::setUp(int setId, int setVariation, const std::string& setName) {
    animalId = setId;
    variation = setVariation;
    animalName = setName;
}

void AnimalCarryBox::onAnimalIdSet(const int&, const int& now) {
    showPictures(now);
    // The animal inside calls with its own kind's calls.
    const AnimalManager* animals = AnimalManager::manage;
    const Object* source = animals ? animals->templateOf(now) : nullptr;
    const AnimalMakeSounds* kind = source ? source->get<AnimalMakeSounds>() : nullptr;
    if (AnimalMakeSounds* voice = get<AnimalMakeSounds>())
        voice->callFromBox(kind ? kind->animalSoundPool : Ref<ASound>());
}

void AnimalCarryBox::showPictures(int kind) {
    if (kind == picturedKind_) return;
    picturedKind_ = kind;
    const AnimalManager* animals = AnimalManager::manage;
    const Object* source = animals ? animals->templateOf(kind) : nullptr;
    const FarmAnimal* part = source ? source->get<FarmAnimal>() : nullptr;
    std::shared_ptr<const Model> likeness;
    if (part && part->defualtIcon.ends_with(".json")) {
        try {
            likeness = Model::load(part->defualtIcon);
        } catch (const std::exception& e) {
            log::error("{}: the box's picture could not be made: {}", part->defualtIcon, e.what());
        }
    }
    for (const Ref<Object>& plaque : pictures) {
        if (!plaque) continue;
        for (Object* old : plaque->children()) old->destroy();
        if (!likeness || likeness->bounds().empty()) continue;
        // The animal in profile, pressed flat against the wall and sized to the plaque, feet down.
        const Bounds b = likeness->bounds();
        const vec3 size = b.size();
        const float fit = kPictureSize / std::max({size.y, size.z, 1e-3f});
        Object* carved = likeness->spawn(plaque.get(), false);
        carved->setLocalScale(vec3(fit * kPictureDepth, fit, fit));
        carved->setLocalPosition(-vec3(b.centre().x * fit * kPictureDepth, b.centre().y * fit, b.centre().z * fit));
        carved->setLayer(object().layer(), true);
    }
}

Routine AnimalCarryBox::rockAndCall() {
    // The animal inside shuffles about: the box tips one way and back (its calls are the box's voice).
    for (;;) {
        co_await seconds(Random::range(1.6f, 4.0f));
        if (opened_) co_return;
        if (look) {
            const float side = Random::range(0, 2) == 0 ? -1.0f : 1.0f;
            for (float t = 0; t < 0.45f; t += Time::delta()) {
                look->setLocalRotation(math::euler(0, 0, side * 9.0f * std::sin(t / 0.45f * 6.2832f)));
                co_await nextFrame();
            }
            look->setLocalRotation(math::euler(0, 0, 0));
        }
    }
}

void AnimalCarryBox::OpenOnServerWhenOnFloor() {
    if (!isServer() || opening_) return;
    opening_ = true;
    startRoutine(openWhenResting(), "open");
}

Routine AnimalCarryBox::openWhenResting() {
    // It waits while it falls toward its resting height; a box that rests there from the moment it is
    // let go (set down on the spot) stops waiting as soon as it has lain still a moment.
    int still = 0;
    vec3 last = object().position();
    while (still < kStillSteps) {
        co_await nextFrame();
        const vec3 now = object().position();
        const bool falling = myCarry && std::abs(now.y - myCarry->dropToPosY) > 0.15f;
        still = !falling && glm::length(now - last) < 1e-3f ? still + 1 : 0;
        last = now;
    }
    co_await seconds(kOpenWait);
    RpcOpen();
    if (myCarry) myCarry->RemoveAuthorityBeforeBeforeServerDestroy();
    co_await seconds(kStepOutWait);
    releaseAnimal();
    co_await seconds(kGoneWait);
    Network::unspawn(object());
    object().destroy();
}

void AnimalCarryBox::onOpen() {
    if (opened_) return;
    opened_ = true;
    stopRoutines("rock");
    // An opened box is not lifted again.
    if (myCarry && isServer()) myCarry->canBePickedUp = false;
    playOpenBoxEffect();
    startRoutine(swingLid());
}

Routine AnimalCarryBox::swingLid() {
    if (!lid) co_return;
    for (float t = 0; t < 0.4f; t += Time::delta()) {
        lid->setLocalRotation(math::euler(-110.0f * std::min(1.0f, t / 0.4f), 0, 0));
        co_await nextFrame();
    }
    lid->setLocalRotation(math::euler(-110.0f, 0, 0));
}

void AnimalCarryBox::releaseAnimal() {
    // A box whose contents do not check (a damaged save) opens empty.
    if (!validRequest(animalId.get(), variation.get(), animalName.get(), object().position())) return;
    if (FarmAnimalManager* farm = FarmAnimalManager::manage)
        farm->spawnNewFarmAnimalWithDetails(animalId.get(), variation.get(), animalName.get(), object().position());
}

void AnimalCarryBox::playOpenBoxEffect() {
    if (ParticleManager* particles = ParticleManager::manage; particles && particles->allParts.size() > kPuff)
        for (const Ref<Object>& side : boxSides)
            if (side) particles->emitParticleAtPosition(particles->allParts[kPuff], side->position(), 25);
    if (SoundManager* sounds = SoundManager::Instance; sounds && boxOpensSound)
        sounds->playASoundAtPoint(boxOpensSound.get(), object().position());
}

REGISTER_BEHAVIOUR(AnimalCarryBox)

} // namespace fm
