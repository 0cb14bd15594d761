/*
 * Turns a caught creature into a crate and back into a free creature. The host writes the kind and
 * look into synced fields, and showInside builds a model from them on each peer. A crate put down
 * and one whose health ran out both end in openOnServer, which opens the crate a single time,
 * frees the creature, returns the trap item and destroys the crate. RpcOpen lets the peers play
 * the opening before the crate is gone.
 */
#include "animals/traps/TrappedAnimal.h"

#include "animals/AnimalAI.h"
#include "animals/AnimalManager.h"
#include "animals/AnimalVariation.h"
#include "animals/combat/Damageable.h"
#include "engine/animation/Animator.h"
#include "engine/math/Maths.h"
#include "engine/math/Random.h"
#include "engine/navigation/NavObstacle.h"
#include "engine/net/Network.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "interaction/carry/PickUpAndCarry.h"
#include "items/catalogue/Inventory.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "presentation/audio/ASound.h"
#include "presentation/audio/SoundManager.h"
#include "presentation/effects/ParticleManager.h"

#include <glm/gtc/quaternion.hpp>

#include <optional>

namespace fm {

REGISTER_BEHAVIOUR(TrappedAnimal)

namespace {

constexpr int kSmokePuff = 3;
constexpr int kBreakOutDamage = 5;

void puff(vec3 at, int amount) {
    ParticleManager* particles = ParticleManager::manage;
    // Index 3 needs at least four entries in the list, hence the strict comparison.
    if (particles && static_cast<int>(particles->allParts.size()) > kSmokePuff)
        particles->emitParticleAtPosition(particles->allParts[kSmokePuff], at, amount);
}

/// The model a kind's template shows, or "" for a kind this island does not know.
std::string modelOfKind(int species) {
    const Object* source = AnimalManager::manage ? AnimalManager::manage->templateOf(species) : nullptr;
    const Object* look = source ? source->find("Anim/Look") : nullptr;
    const ModelView* view = look ? look->get<ModelView>() : nullptr;
    return view ? view->model : std::string();
}

/// The tint of a kind's look number `variation`, or none for a kind or look this island does not know.
std::optional<vec3> tintOfLook(int species, int variation) {
    const Object* source = AnimalManager::manage ? AnimalManager::manage->templateOf(species) : nullptr;
    const AnimalVariation* looks = source ? source->get<AnimalVariation>() : nullptr;
    if (!looks || variation < 0 || variation >= looks->looks()) return std::nullopt;
    return looks->variationTints[static_cast<std::size_t>(variation)];
}

} // namespace

// All three tests must pass. With a stick trap (strength 15), a creature of maximum 30 and health
// 21 that flees at 10 breaks out: 30 is above 15, 30 / 1.5 = 20 is below 21, and 10 + 2 is below
// 21. At health 20 it is held, since the comparisons are strict.
bool TrappedAnimal::breaksOut(bool stickTrap, int maxHealth, int health, float runAwayAtHealth) {
    if (maxHealth <= trapStrength(stickTrap)) return false;
    if (!(static_cast<float>(maxHealth) / 1.5f < static_cast<float>(health))) return false;
    return !stickTrap || runAwayAtHealth + 2 < static_cast<float>(health);
}

bool TrappedAnimal::isKnownCreature(int species, int variation) {
    const Object* source = AnimalManager::manage ? AnimalManager::manage->templateOf(species) : nullptr;
    if (!source || !source->get<AnimalAI>()) return false;
    const AnimalVariation* looks = source->get<AnimalVariation>();
    // A kind without a list of looks, or with an empty one, counts as having one coat, so look 0
    // passes and look 1 does not.
    const int coats = looks && looks->looks() > 0 ? looks->looks() : 1;
    return variation >= 0 && variation < coats;
}

int TrappedAnimal::trapItemId() const {
    const Inventory* catalogue = Inventory::instance();
    return catalogue ? catalogue->idOfKey(trapItemDropAfterOpen) : -1;
}

bool TrappedAnimal::isDelivered() const {
    const PickUpAndCarry* carry = get<PickUpAndCarry>();
    return carry && carry->delivered.get();
}

void TrappedAnimal::holdCreature(const AnimalAI& creature, bool stickTrap) {
    trappedAnimalId = creature.animalId;
    trappedAnimalVariation = creature.getVariationNo();
    // Damage is stored, not remaining health: maximum 40 with 25 left gives 15, the figure
    // openOnServer passes on when it frees the creature.
    animalInsideHealth = creature.getMaxHealth() - creature.getHealth();
    if (breaksOut(stickTrap, creature.getMaxHealth(), creature.getHealth(), creature.animalRunAwayAtHealth)) {
        caught = false;
        startFreeSelfRoutine();
    }
}

// Where both start hooks run on one peer, the second showInside replaces the first model, so the
// crate never shows two.
void TrappedAnimal::onStartServer() { showInside(trappedAnimalId.get()); }

void TrappedAnimal::onStartClient() {
    showInside(trappedAnimalId.get());
    if (anim) anim->setBool("Caught", caught.get());
    startRoutine(rattle(), "rattle");
}

void TrappedAnimal::onCaughtChange(const bool&, const bool& now) {
    if (anim) anim->setBool("Caught", now);
}

Routine TrappedAnimal::rattle() {
    // The creature inside shifts now and then, and fights on and on while it breaks out.
    for (;;) {
        // The wait is chosen from the state before it; after the wait caught is read again,
        // because the creature may have broken loose meanwhile.
        const bool held = caught.get();
        co_await seconds(held ? Random::range(2.5f, 5.0f) : Random::range(0.35f, 0.6f));
        // opening_ is set on the host alone. Elsewhere the hidden model shows that the crate has
        // opened; with no model, the loop runs until openTheTrap stops it.
        if (opening_ || (shownModel_ && !shownModel_->activeSelf())) co_return;
        if (anim && caught.get()) anim->setTrigger("Rattle");
        if (SoundManager* sounds = SoundManager::Instance; sounds && rattleSound)
            sounds->playASoundAtPoint(rattleSound.get(), object().position(), caught.get() ? 0.7f : 1.0f);
    }
}

void TrappedAnimal::standAside() {
    if (obs) obs->setEnabled(false);
    if (interactBox) interactBox->setActive(false);
    // The pick-up flag is changed by the host only, although openTheTrap calls this on every peer
    // that plays the opening.
    if (PickUpAndCarry* carry = get<PickUpAndCarry>(); carry && isServer()) carry->canBePickedUp = false;
}

// Kind and look may change in either order: showInside applies the current look to a new model,
// and onVariationSet applies a new look to the model already there.
void TrappedAnimal::onTrapAnimal(const std::int32_t&, const std::int32_t& now) { showInside(now); }

void TrappedAnimal::onVariationSet(const std::int32_t&, const std::int32_t& now) {
    setVariationNo(trappedAnimalId.get(), now);
}

void TrappedAnimal::setVariationNo(int animalId, int variation) {
    // The first look is the model's own coat and shape.
    if (variation == 0 || !shownModel_) return;
    const std::optional<vec3> tint = tintOfLook(animalId, variation);
    MeshRenderer* renderer = shownModel_->get<MeshRenderer>();
    if (!tint || !renderer) return;
    renderer->material(0).setMainColour(glm::vec4(*tint, 1));
    // A look with a shape of its own is caught in that shape.
    const Object* source = AnimalManager::manage ? AnimalManager::manage->templateOf(animalId) : nullptr;
    const AnimalVariation* looks = source ? source->get<AnimalVariation>() : nullptr;
    // The mesh is swapped only if the look names a shape that loads with a mesh; otherwise the
    // default mesh keeps the tint set above.
    if (const std::string shape = looks ? looks->meshFor(variation) : std::string(); !shape.empty())
        if (const auto model = Model::load(shape); model && model->mesh) renderer->mesh = model->mesh;
}

void TrappedAnimal::showInside(int species) {
    // The old model goes before the new kind is looked up, so an unknown kind leaves the crate
    // empty instead of showing the previous creature.
    if (shownModel_) {
        shownModel_->destroy();
        shownModel_ = {};
    }
    const std::string model = modelOfKind(species);
    if (model.empty()) return;
    const auto loaded = Model::load(model);
    if (!loaded) return;
    Object* parent = animalInside ? animalInside.get() : &object();
    Object* inside = loaded->spawn(parent);
    if (!inside) return;
    inside->name = "Caught";
    inside->setLocalPosition(vec3(0));
    inside->setLocalScale(vec3(insideScale));
    // A random turn, drawn on each peer: only the creature's kind is shared.
    inside->setLocalRotation(glm::angleAxis(glm::radians(Random::range(0.0f, 360.0f)), vec3(0, 1, 0)));
    // Must be set before setVariationNo, which does nothing without a shown model.
    shownModel_ = Ref<Object>(inside);
    setVariationNo(species, trappedAnimalVariation.get());
}

// --- Breaking out and opening (host)

void TrappedAnimal::startFreeSelfRoutine() {
    if (isServer()) startRoutine(animalNotCaught(), "animalNotCaught");
}

Routine TrappedAnimal::animalNotCaught() {
    if (anim) anim->setBool("Caught", false);
    // Repeated from holdCreature because startFreeSelfRoutine can also be called by itself.
    caught = false;
    co_await seconds(Random::range(3.0f, 6.0f));
    // A crate delivered during the three to six seconds of waiting keeps its creature.
    if (isDelivered()) co_return;
    // The break-out does not open the crate directly; it damages the crate's own Damageable, and
    // OpenTrap is the entry for a crate whose health ran out.
    if (Damageable* crate = get<Damageable>()) crate->attackAndDoDamage(kBreakOutDamage, nullptr, 0);
}

void TrappedAnimal::OpenTrap() {
    if (isServer()) startRoutine(openOnServer(), "openOnServer");
}

void TrappedAnimal::OpenOnServerWhenOnFloor() {
    // A crate already breaking out is left to animalNotCaught.
    if (!isServer() || !caught.get()) return;
    startRoutine(waitToOpenDelay(), "waitToOpenDelay");
}

Routine TrappedAnimal::waitToOpenDelay() {
    // Once it has come to rest it opens, whatever height it rests at.
    standAside();
    PickUpAndCarry* carry = get<PickUpAndCarry>();
    // Waits until the crate moves less than 0.0001 units in a frame, for 300 frames at most, so
    // one that never settles still opens. Being picked up also ends the loop, but not the opening
    // that follows.
    for (int frames = 0; carry && frames < 300 && carry->beingCarriedBy.get() == 0; ++frames) {
        const vec3 before = object().position();
        co_await nextFrame();
        if (glm::length(object().position() - before) < 1e-4f) break;
    }
    co_await seconds(1);
    co_await openOnServer();
}

Routine TrappedAnimal::openOnServer() {
    if (opening_ || isDelivered()) co_return;
    // Set before the first wait, so a second opening that starts meanwhile returns at the check
    // above and cannot free another creature or drop another trap.
    opening_ = true;
    PickUpAndCarry* carry = get<PickUpAndCarry>();
    if (carry) carry->RemoveAuthorityBeforeBeforeServerDestroy();
    co_await nextFrame();
    RpcOpen();
    const vec3 at = object().position();
    const int species = trappedAnimalId.get();
    // A crate whose creature is no kind of this island frees nothing, rather than some other kind.
    if (NetworkNavMesh* nav = NetworkNavMesh::nav; nav && isKnownCreature(species, trappedAnimalVariation.get())) {
        // Tiles are 2 units wide: x = 7.4 halves to 3.7 and truncates to tile 3.
        const int x = math::truncate(at.x * 0.5f), y = math::truncate(at.z * 0.5f);
        // Kind and look travel as one number: kind 12 in look 3 becomes 123. That leaves a single
        // decimal digit for the look.
        nav->SpawnAnAnimalOnTile(species * 10 + trappedAnimalVariation.get(), x, y, nullptr, animalInsideHealth,
                                 carry ? carry->lastCarriedBy : 0);
    }
    co_await seconds(0.5);
    if (NetworkMapSharer* sharer = NetworkMapSharer::Instance; sharer && trapItemId() >= 0)
        sharer->spawnAServerDrop(trapItemId(), 1, object().position(), nullptr, false, -1);
    // Comes last, since the drop above still needs the crate's position; the half second before it
    // matches the pause in openTheTrap.
    Network::destroy(object());
}

void TrappedAnimal::onOpen() {
    if (!isDelivered()) startRoutine(openTheTrap(), "openTheTrap");
}

Routine TrappedAnimal::openTheTrap() {
    stopRoutines("rattle");
    standAside();
    if (anim) anim->setTrigger("Open");
    // Hidden rather than destroyed, because rattle reads the model's active state to know when to
    // end.
    if (Object* shown = shownModel_.get()) shown->setActive(false);
    puff(object().position(), 20);
    if (ParticleManager* particles = ParticleManager::manage) particles->emitAttackParticle(object().position(), 35);
    co_await seconds(0.5);
    puff(object().position(), 20);
}

} // namespace fm
