// The fishing protocol: the holder's commands, checked on the host, and the host's calls that every
// peer shows. The fight on the host and the holder's controls live beside this file.
#include "tools/fishing/NetworkFishingRod.h"

#include "animals/AnimalAI.h"
#include "animals/AnimalManager.h"
#include "animals/combat/Damageable.h"
#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/math/Maths.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "input/InputMaster.h"
#include "items/catalogue/Inventory.h"
#include "items/containers/ContainerManager.h"
#include "looks/equip/EquipItemToChar.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "player/CharMovement.h"
#include "player/channel/ChannelChecks.h"
#include "presentation/audio/SoundManager.h"
#include "presentation/effects/ParticleManager.h"
#include "progression/tasks/DailyTaskGenerator.h"
#include "tools/fishing/BobberScript.h"
#include "tools/fishing/FishCreatures.h"
#include "tools/fishing/FishingRodCastAndReel.h"
#include "world/grid/WorldManager.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

namespace fm {

REGISTER_BEHAVIOUR(NetworkFishingRod)

namespace {
/// The task a landed shark reports.
constexpr int kSharkHunterTask = 72;
/// How far below the sent point the bobber sits while a fish drags it under.
constexpr float kHookedDepth = 1 / 1.5f;

// All three coordinates must pass, since a single NaN spoils every length and blend computed from
// the point.
bool finitePoint(vec3 p) { return channel::finite(p.x) && channel::finite(p.y) && channel::finite(p.z); }
} // namespace

void NetworkFishingRod::onCreate() {
    myEquip = get<EquipItemToChar>();
    // The rod copies this in its own onCreate, so it has to be found before a rod is put in the
    // hand.
    myChar = get<CharMovement>();
}

void NetworkFishingRod::onStopNetwork() {
    if (isServer()) return;
    // The rod took its dummy bobber out of the hierarchy, so it would not go with the player and
    // is removed by hand.
    if (FishingRodCastAndReel* rod = connectedFishingRod.get(); rod && rod->bobberDummy) rod->bobberDummy->destroy();
}

void NetworkFishingRod::onFrame() {
    const float dt = Time::delta();
    // Stops at exactly 0, which scareFor takes to mean that no scare is running.
    if (scareTimer_ > 0) scareTimer_ = std::max(0.0f, scareTimer_ - dt);
    if (isServer()) hostDrift(dt);
}

bool NetworkFishingRod::holderIsLocal() const { return isLocalPlayer(); }

// The holder's peer reads its own input at once; the others go by the shared flag in
// EquipItemToChar.
bool NetworkFishingRod::holderUsing() const {
    if (holderIsLocal()) return myChar && myChar->localUsing;
    return myEquip && myEquip->usingItem.get();
}

bool NetworkFishingRod::isCastCompleted() const {
    return connectedFishingRod && connectedFishingRod->isCastCompleted();
}

// Prefers the bobber as drawn and falls back on the shared reel point, so effects still have a
// place when no rod is connected.
vec3 NetworkFishingRod::bobberPosition() const {
    if (const FishingRodCastAndReel* rod = connectedFishingRod.get(); rod && rod->bobber)
        return rod->bobber->position();
    return reelPosition.get();
}

void NetworkFishingRod::playAtBobber(const std::string& sound) const {
    if (SoundManager* sounds = SoundManager::Instance)
        if (ASound* s = sounds->find(sound)) sounds->playASoundAtPoint(s, bobberPosition());
}

// --- Commands

void NetworkFishingRod::hostCastLine(vec3 castPos) {
    // A point that is no number would put the bobber nowhere on every peer.
    if (!finitePoint(castPos)) return;
    // Marks left by the last catch are dropped before the new line can hook anything.
    pullingFromPond = false;
    pullingSparklingFish = false;
    // Set before the call goes out, because the flight takes its target from the reel point.
    reelPosition = castPos;
    RpcDoCast();
}

void NetworkFishingRod::hostChangeReelPos(vec3 newPos) {
    if (!finitePoint(newPos)) return;
    // With a fish on the line a point at height 1 is stored at about 0.33; an empty line keeps the
    // height that was sent.
    if (fishOnLine.get() != nothingOnLine) newPos.y -= kHookedDepth;
    // Each step of the reel disturbs the water, whether or not a fish is on the line.
    scareFor(dragScareSeconds);
    reelPosition = newPos;
}

void NetworkFishingRod::hostHookFish() {
    // fishId was stored by biteLine. If that creature has gone since, the strike catches nothing.
    NetworkIdentity* creature = Network::find(fishId.get());
    if (!creature) return;
    const int species = fishing::speciesOf(creature->object());
    // Only a fish of a known kind is hooked: anything else that was named stays where it is.
    if (species < 0) return;
    // Asked while the creature is still in the world, as hookCreature takes it out.
    if (fishing::isSparkling(creature->object())) RpcSetSparkling();
    hookCreature(*creature, species);
}

void NetworkFishingRod::HookShark(std::uint32_t sharkId) {
    if (!isServer()) return;
    NetworkIdentity* creature = Network::find(sharkId);
    if (!creature || !fishing::isShark(creature->object())) return;
    fishId = sharkId;
    // Allows a single landing: hostSpawnSharkAtPos uses the mark up, and releasing the shark
    // withdraws it.
    sharkAwaitingLanding = true;
    hookCreature(*creature, sharkOnLine);
}

// Swaps a living creature for a dummy on the line: notes what it was, takes it out of the world,
// starts the fight and has every peer hang the model.
void NetworkFishingRod::hookCreature(NetworkIdentity& creature, std::int32_t onLine) {
    fishOnLine = onLine;
    // Read before the creature is unspawned, so the dummy first appears facing the same way.
    const quat rotation = creature.object().rotation();
    AnimalAI* animal = creature.object().get<AnimalAI>();
    fishConnectedAi = animal;
    // An animal leaves through the nav when there is one; anything else is simply unspawned from
    // the network.
    if (animal && NetworkNavMesh::nav)
        NetworkNavMesh::nav->UnSpawnAnAnimal(*animal, false);
    else
        Network::unspawn(creature.object());
    // A fight left over from an earlier hook would run beside the new one, so it is ended first.
    stopRoutine(struggleRoutine_);
    struggleRoutine_ = startRoutine(fishStruggle(), "struggle");
    RpcFishBiteOnToLine(rotation, onLine);
}

void NetworkFishingRod::hostScareFish() { scareFor(missScareSeconds); }

void NetworkFishingRod::scareFor(float seconds) {
    // Two scares overlap; the one that ends first ends the scare.
    scareTimer_ = scareTimer_ > 0 ? std::min(scareTimer_, seconds) : seconds;
}

void NetworkFishingRod::hostCompleteReel() {
    // Sent while fishOnLine still names the catch, because completeReel reads it to decide on the
    // splash.
    RpcCompleteReel();
    fishOnLine = nothingOnLine;
    fishConnectedAi = Ref<AnimalAI>();
    fishId = 0;
}

// Puts the fish back into the world at the bobber and empties the line. With nothing on the line
// it does nothing, so it can be called twice.
void NetworkFishingRod::releaseFishOnLine() {
    if (fishOnLine.get() == nothingOnLine) return;
    // Comes before the reset below, which would lose the species to spawn.
    if (NetworkNavMesh* nav = NetworkNavMesh::nav) nav->spawnAFishBreakFree(fishOnLine.get(), bobberPosition());
    // A shark that got away cannot be landed any more.
    if (fishOnLine.get() == sharkOnLine) sharkAwaitingLanding = false;
    fishOnLine = nothingOnLine;
}

void NetworkFishingRod::hostCancleCast() {
    if (connectedFishingRod) connectedFishingRod->cancelCastCompleteOnServer();
    if (fishOnLine.get() != nothingOnLine) {
        // The fish is let go and its dummy removed on every peer before the reel is completed;
        // otherwise completeReel would still find a fish and fly it into the hands.
        releaseFishOnLine();
        RpcFishBreaksLine();
    }
    RpcCompleteReel();
}

// The fish gets away but no RpcCompleteReel is sent, so the bobber stays out where it is.
void NetworkFishingRod::hostBreakLine() {
    releaseFishOnLine();
    RpcFishBreaksLine();
    pulling = false;
    fishOnLine = nothingOnLine;
    fishConnectedAi = Ref<AnimalAI>();
    fishId = 0;
}

void NetworkFishingRod::hostReelInFishFromPond(std::int32_t xPos, std::int32_t yPos) {
    // Only a pond on the map gives up a fish, and only one that holds a fish item.
    ContainerManager* containers = ContainerManager::manage;
    // The tile is checked before the container lookup, so coordinates off the map are not used to
    // read anything.
    if (!channel::validTile(xPos, yPos) || !containers || !containers->containerKindAt(xPos, yPos, -1, -1).fishPond)
        return;
    pullingFromPond = true;
    const int fish = containers->GetFirstFishFromPond(xPos, yPos);
    // An empty pond answers with the same value as an empty line.
    if (fish == nothingOnLine) return;
    if (!fishing::isFishItem(fish)) return;
    fishOnLine = fish;
    // A pond's fish is an item and not a creature, so there is nothing to unspawn, no struggle to
    // start and no heading to copy.
    RpcFishBiteOnToLine(quat(1, 0, 0, 0), fish);
}

void NetworkFishingRod::hostSpawnSharkAtPos(float rotationY) {
    // One shark comes ashore for each shark that was hooked and landed, however often this is sent.
    if (!sharkAwaitingLanding || !channel::finite(rotationY)) return;
    // Used up before the spawn is tried, so sending the command again cannot bring a second shark.
    sharkAwaitingLanding = false;
    AnimalManager* animals = AnimalManager::manage;
    AnimalAI* shark = animals ? animals->spawnFreeAnimal(fishing::sharkKind, object().position()) : nullptr;
    if (!shark) return;
    // Turned before it is spawned on the network, so the heading is already in place by then.
    shark->object().setRotation(glm::angleAxis(glm::radians(rotationY), vec3(0, 1, 0)));
    Network::spawn(shark->object());
    // Handed over as a Ref, because the shark may be gone by the time the next frame comes.
    startRoutine(stunAfterAFrame(Ref<Object>(&shark->object())));
}

Routine NetworkFishingRod::stunAfterAFrame(Ref<Object> shark) {
    co_await nextFrame();
    if (Damageable* health = shark ? shark->get<Damageable>() : nullptr) health->stun();
}

// --- Calls

void NetworkFishingRod::onDoCast() {
    // Noted even if no rod is connected; stopControls clears it again.
    castRpcCalled = true;
    if (connectedFishingRod) connectedFishingRod->doCast();
}

void NetworkFishingRod::onFishBiteOnToLine(quat dummyRotation, std::int32_t newFishId) {
    // A modified host could name anything: only a fish item or the shark hangs on the line.
    if (newFishId != sharkOnLine && !fishing::isFishItem(newFishId)) return;
    const vec3 at = bobberPosition();
    if (ParticleManager* particles = ParticleManager::manage) {
        particles->emitAttackParticle(at, 35);
        particles->waterSplash(at + vec3(0, 0.25f, 0), 25);
    }
    playAtBobber(fishLatch);
    // Only the angler feels the bite; other peers just see and hear it.
    if (holderIsLocal() && InputMaster::input) InputMaster::input->doRumble(0.45f, 2.5f);
    // Brought back to unit length after its trip over the network, since it is about to be used as
    // a rotation.
    if (connectedFishingRod) connectedFishingRod->spawnFishDummy(newFishId, glm::normalize(dummyRotation));
}

// putAwayFish reads this on the holder's peer and gives the extra reward.
void NetworkFishingRod::onSetSparkling() { pullingSparklingFish = true; }

void NetworkFishingRod::onFishBreaksLine() {
    // Removed first, so that a completeReel arriving next has no fish to bring in.
    if (connectedFishingRod) connectedFishingRod->removeDummyFish();
    playAtBobber(fishLatch);
    playAtBobber(fishBloop);
    const vec3 at = bobberPosition();
    if (ParticleManager* particles = ParticleManager::manage) {
        particles->emitAttackParticle(at, 35);
        particles->emitRedAttackParticle(at, 50);
    }
}

void NetworkFishingRod::onCompleteReel() {
    // False marks a real landing, unlike the call made when the rod is put away.
    if (connectedFishingRod) connectedFishingRod->completeReel(false);
}

void NetworkFishingRod::onFakeBite() { fakeBitLine(); }

// --- Bites

void NetworkFishingRod::fakeBitLine() {
    if (connectedFishingRod) connectedFishingRod->fakeBiteBobber();
}

void NetworkFishingRod::biteLine(std::uint32_t fishBitingId) {
    // One bite at a time: while a bite is showing, another fish cannot replace the one whose id is
    // stored.
    if (!isServer() || bitten.get()) return;
    fishId = fishBitingId;
    stopRoutine(biteRoutine_);
    biteRoutine_ = startRoutine(biteTimer(), "bite");
}

// Raises the shared flag for the length of a bite. The change to true is what makes each peer
// react in onBitten.
Routine NetworkFishingRod::biteTimer() {
    bitten = true;
    co_await seconds(biteSeconds);
    bitten = false;
}

void NetworkFishingRod::onBitten(const bool&, const bool& now) {
    // The end of a bite needs no reaction; only its start does.
    if (!now) return;
    if (holderIsLocal()) {
        // The holder's peer shows the bite inside this routine, together with the timed strike, so
        // it does not go on to the plain animation below.
        startRoutine(reactToBite(), "reactToBite");
        return;
    }
    if (connectedFishingRod) connectedFishingRod->biteBobber();
}

Routine NetworkFishingRod::reactToBite() {
    if (InputMaster::input) InputMaster::input->doRumble(0.5f, 2);
    if (connectedFishingRod) connectedFishingRod->biteBobber();
    // The strike is timed here, from the bite's arrival: a press within the window hooks the fish.
    for (float waited = 0;;) {
        co_await nextFrame();
        // Tested before the time is added, so a press in the last frame of the window still
        // counts.
        if (myChar && myChar->localUsing) {
            CmdHookFish();
            if (InputMaster::input) InputMaster::input->doRumble(0.4f, 3);
            // Sent after a strike as well as after a miss, so a bite ends in a scare either way.
            CmdScareFish();
            co_return;
        }
        waited += Time::delta();
        if (waited > strikeWindow) {
            CmdScareFish();
            co_return;
        }
    }
}

// --- Pond and shark

bool NetworkFishingRod::BobberInFishPond(ivec2& pond) const {
    // The bobber rests on a pond's water: the pond is the multi-tile object under it.
    pond = ivec2(0);
    // Goes by the shared reel point instead of the drawn bobber, which may still be gliding toward
    // it.
    const vec3 at = reelPosition.get();
    // Starting half a unit above the point lets the ray meet a surface lying at the point's own
    // height.
    if (!Physics::raycast(at + vec3(0, 0.5f, 0), vec3(0, -1, 0), 25, waterLayer)) return false;
    const WorldManager* world = WorldManager::instance();
    if (!world || !world->IsFishPondInPos(at)) return false;
    // World units are halved to tiles, so x = 13 gives 6.5 and tile 6. Any tile of the pond leads
    // to the same origin, which is what names the pond.
    const vec2 origin = world->findMultiTileObjectPos(math::roundHalfEven(at.x / 2), math::roundHalfEven(at.z / 2));
    pond = ivec2(math::truncate(origin.x), math::truncate(origin.y));
    return true;
}

void NetworkFishingRod::spawnFakeShark(float rotationY) {
    if (!holderIsLocal()) return;
    // Counted on the holder's peer only, since every peer runs the flight that ends here.
    DailyTaskGenerator::doATask(kSharkHunterTask, 1);
    CmdSpawnSharkAtPos(rotationY);
}

void NetworkFishingRod::startCastCharge() { charging = true; }

void NetworkFishingRod::startControls() {
    if (!holderIsLocal()) return;
    // Starting again replaces the running routine, so two never read the same input.
    stopRoutine(rodControlRoutine);
    rodControlRoutine = startRoutine(controllRod(), "controllRod");
}

void NetworkFishingRod::stopControls() {
    // With no routine running there is nothing to undo, so a second call changes nothing.
    if (!holderIsLocal() || !rodControlRoutine.running()) return;
    castRpcCalled = false;
    stopRoutine(rodControlRoutine);
}

} // namespace fm
