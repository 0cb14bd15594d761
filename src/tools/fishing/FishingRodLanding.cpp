// The end of a cast on every peer: the reel's falling whirr, the splash where the line leaves the
// water, and the fish (or shark) on the line that swings up out of the water and into the holder's
// hands, where the catch is shown and credited.
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/math/Maths.h"
#include "engine/render/Model.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "items/catalogue/Inventory.h"
#include "items/catalogue/InventoryItem.h"
#include "looks/equip/EquipItemToChar.h"
#include "player/CharMovement.h"
#include "presentation/audio/SoundManager.h"
#include "presentation/camera/CameraController.h"
#include "presentation/effects/ParticleManager.h"
#include "tools/fishing/FishCreatures.h"
#include "tools/fishing/FishingRodCastAndReel.h"
#include "tools/fishing/NetworkFishingRod.h"
#include "trade/randomobjects/RandomObjectGenerator.h"
#include "ui/journal/MenuButtonsTop.h"
#include "world/grid/WorldManager.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace fm {

namespace {
// The cap matters for the fast moves below: at 25 per second a 0.05 s frame asks for 1.25, which
// is held to 1 and lands exactly on the target.
float rate(float dt, float perSecond) { return std::clamp(dt * perSecond, 0.0f, 1.0f); }
float soundVolume() { return SoundManager::Instance ? SoundManager::Instance->GetGlobalSoundVolume() : 1.0f; }
} // namespace

// Sound and particles are independent, so a missing manager drops only its own half.
void FishingRodCastAndReel::splashAt(vec3 at, float volume, int particles) const {
    if (SoundManager* sounds = SoundManager::Instance; sounds && sounds->sounds.waterSplash)
        sounds->playASoundAtPoint(sounds->sounds.waterSplash.get(), at, volume);
    if (ParticleManager* effects = ParticleManager::manage) effects->waterSplash(at, particles);
}

// Brings the line in, either as a real landing or, with beingDisabled, as a quiet clean-up when
// the rod goes away. Both stow the bobber and bring the dummy bobber back; only a landing plays
// its sounds and sends the fish to the hands.
void FishingRodCastAndReel::completeReel(bool beingDisabled) {
    if (!myChar || !networkVersion) return;
    // A flight still under way would keep moving the bobber after it has been stowed.
    stopRoutines("flight");
    if (!beingDisabled) {
        startRoutine(landingSound(), "landing");
        vec3 point;
        bool water = false;
        if (bobber && rayDown(bobber->position() + vec3(0, 3, 0), point, water) && water)
            splashAt(bobber->position(), 0.8f, 30);
        if (bobberAnim) bobberAnim->setEnabled(true);
    }
    // The line is in: the camera goes back to the player, at the distance it had before the cast.
    if (local())
        if (CameraController* camera = CameraController::control) {
            camera->SetFollowTransform(&myChar->object(), 0.15f);
            camera->stopFishing();
        }
    if (myChar->myAnim) myChar->myAnim->setTrigger("ReelCompleted");
    const bool withDummy = myFishDummy && !beingDisabled;
    // Started ahead of stowBobber, which hides the bobber the fish hangs from; the routine begins
    // by taking the fish off it.
    if (withDummy) startRoutine(flyIntoHands(), "toHands");
    // Read now because stowBobber moves the bobber to the rod's tip.
    const vec3 lastBobber = bobber ? bobber->position() : object().position();
    stowBobber();
    if (bobberDummy)
        bobberDummy->setPosition(withDummy ? lastBobber : (leftHandPos ? leftHandPos->position() : lastBobber));
    // Where a fish leaves the water the surface breaks.
    const WorldManager* world = WorldManager::instance();
    if (!beingDisabled && world && bobberDummy &&
        networkVersion->fishOnLine.get() != NetworkFishingRod::nothingOnLine) {
        const vec3 at = bobberDummy->position();
        // A tile is 2 world units wide, and halves round to the even tile: x = 5 gives 2.5 and
        // tile 2, x = 7 gives 3.5 and tile 4.
        const int x = math::roundHalfEven(at.x / 2), y = math::roundHalfEven(at.z / 2);
        // The map bounds are checked first, so the water map is not asked about a tile outside it.
        if (WorldManager::isPositionOnMap(x, y) && world->waterMap(x, y)) splashAt(vec3(at.x, 0.6f, at.z), 1, 30);
    }
    // This also makes drawLines run the line to the dummy bobber again.
    if (dummyRen) dummyRen->setActive(true);
    // Only the holder's own peer ends the cast here; the others keep it landed until the next flight.
    if (local()) castComplete = false;
}

// Winds down in two stages: for half a second the pitch falls from 6 toward 1, then the volume
// fades out over a quarter of a second.
Routine FishingRodCastAndReel::landingSound() {
    if (!reelSounds) co_return;
    reelSounds->volume = 0.8f * soundVolume();
    for (float left = 0.5f; left > 0; left -= Time::delta()) {
        reelSounds->pitch = 1 + 10 * left;
        if (!reelSounds->isPlaying()) reelSounds->play();
        co_await nextFrame();
    }
    for (float left = 0.25f; left > 0; left -= Time::delta()) {
        // Four times the remaining time runs from 1 down to 0 over the 0.25 s, so the fade starts
        // at full volume without a step.
        reelSounds->volume = 0.8f * soundVolume() * std::clamp(4 * left, 0.0f, 1.0f);
        co_await nextFrame();
    }
    reelSounds->stop();
}

// --- The fish on the line

void FishingRodCastAndReel::spawnFishDummy(int newFishId, quat rotation) {
    if (newFishId == NetworkFishingRod::nothingOnLine || !bobber) return;
    // A fish already hanging is kept, so a second call creates no second model and only renews the
    // species, the animator and the parent.
    if (!myFishDummy) {
        // The shark has a template of its own. All fish share one, and the species' model is put
        // under its Look object below.
        const std::string& source =
            newFishId == NetworkFishingRod::sharkOnLine ? networkVersion->sharkDummy : fishDummy;
        const Object* made = Scene::current().findTemplate(source);
        // Without a template nothing changes, and dummySpecies keeps its old value.
        if (!made) return;
        Object* dummy = Scene::current().instantiate(*made, bobber->position(), rotation);
        dummy->setActive(true);
        myFishDummy = dummy;
        if (newFishId != NetworkFishingRod::sharkOnLine)
            if (const Inventory* pockets = Inventory::instance(); const InventoryItem* item = pockets->item(newFishId))
                if (Object* look = dummy->find("Look")) {
                    if (auto model = Model::load(item->model)) model->spawn(look, false);
                    if (item->fish) look->setLocalScale(item->fish->fishScale);
                }
    }
    dummySpecies = newFishId;
    myFishDummyAnim = myFishDummy->getInChildren<Animator>(true);
    // Hung on the bobber, so the fish goes wherever followReelPoint takes it.
    myFishDummy->setParent(bobber.get(), true);
}

// Lets a rod that appears while a fish is already on the line join in. It sets the state a
// finished flight would leave, without flying the bobber. The holder is left out, as its own cast
// brings it there.
void FishingRodCastAndReel::showFightInProgress() {
    if (!networkVersion || local() || castComplete || !bobber) return;
    const int onLine = networkVersion->fishOnLine.get();
    if (onLine == NetworkFishingRod::nothingOnLine) return;
    bobber->setParent(nullptr, true);
    // Put straight onto the reel point, as there is no flight to bring it there.
    bobber->setPositionAndRotation(networkVersion->reelPosition.get(), quat(1, 0, 0, 0));
    bobber->setActive(true);
    if (dummyRen) dummyRen->setActive(false);
    castComplete = true;
    // A fish on the line implies water, so no landing trigger is played. checkBobberGround
    // corrects the flag if its ray finds dry ground.
    bobberInWater = true;
    spawnFishDummy(onLine, quat(1, 0, 0, 0));
}

void FishingRodCastAndReel::removeDummyFish() {
    // A flight into the hands that is still running holds its own reference to the fish, finds it
    // gone on its next frame and ends.
    if (myFishDummy) myFishDummy->destroy();
    myFishDummy = {};
    myFishDummyAnim = {};
    dummySpecies = NetworkFishingRod::nothingOnLine;
    // Lets turnDummy steer the next fish again.
    holdingDummy = false;
}

void FishingRodCastAndReel::dummyStruggle() {
    if (myFishDummyAnim) myFishDummyAnim->setBool("Struggle", true);
}

void FishingRodCastAndReel::stopDummyStruggle() {
    if (!myFishDummyAnim) return;
    myFishDummyAnim->setBool("Struggle", false);
    myFishDummyAnim->setBool("Walking", true);
}

// Carries the catch to the holder on each peer. A fish ends in putAwayFish, where it is credited;
// a shark is swapped for a real animal by way of the host.
Routine FishingRodCastAndReel::flyIntoHands() {
    // A reference of its own, because myFishDummy can be cleared or replaced while the routine
    // waits for a frame.
    Ref<Object> dummy = myFishDummy;
    if (!dummy || !myChar || !myChar->myEquip || !myChar->myEquip->holdPos) co_return;
    // From here the rotation belongs to this routine, and turnDummy leaves the fish alone.
    holdingDummy = true;
    dummy->setParent(nullptr, true);
    const bool shark = dummySpecies == NetworkFishingRod::sharkOnLine;
    if (!shark && local())
        if (MenuButtonsTop* top = MenuButtonsTop::menu) top->closed = false;
    const Ref<Object> hold = myChar->myEquip->holdPos;
    const auto step = [&](float dt) {
        const quat facing = hold->rotation() * math::angleAxis(90, vec3(0, 1, 0));
        dummy->setRotation(math::slerp(dummy->rotation(), facing, rate(dt, 10)));
        // With a fish the rod itself shrinks away as the catch comes in; with a shark it keeps its
        // size.
        if (!shark) object().setLocalScale(math::lerp(object().localScale(), vec3(0), rate(dt, 3)));
    };
    // Up out of the water in an arc over the holder's head, then down into the hands.
    for (;;) {
        // Checked every frame, as either the fish or the hands may have gone since the last one.
        if (!dummy || !hold) co_return;
        const float dt = Time::delta();
        step(dt);
        // Worked out anew each frame, so the arc follows a holder who walks or turns.
        const vec3 over = hold->position() + vec3(0, 3, 0) + myChar->object().forward() * 0.5f;
        dummy->setPosition(math::lerp(dummy->position(), over, rate(dt, 10)));
        // Easing only creeps up on its target, so being within 0.25 counts as having reached the
        // top.
        if (glm::length(dummy->position() - over) < 0.25f) break;
        co_await nextFrame();
    }
    for (;;) {
        if (!dummy || !hold) co_return;
        const float dt = Time::delta();
        step(dt);
        // Much faster than the rise: a frame of 0.04 s or longer closes the whole gap at once.
        dummy->setPosition(math::lerp(dummy->position(), hold->position(), rate(dt, 25)));
        if (glm::length(dummy->position() - hold->position()) < 0.05f) break;
        co_await nextFrame();
    }
    if (!shark) {
        putAwayFish();
        co_return;
    }
    // The fish's heading is read before the dummy is destroyed below, so the real shark lies the
    // way the dummy did.
    if (local()) networkVersion->spawnFakeShark(dummy->eulerAngles().y);
    myFishDummy = {};
    holdingDummy = false;
    dummy->destroy();
}

void FishingRodCastAndReel::putAwayFish() {
    // Copied first, because the field is reset before the species is used.
    const int species = dummySpecies;
    myFishDummyAnim = {};
    holdingDummy = false;
    if (myFishDummy) myFishDummy->destroy();
    myFishDummy = {};
    dummySpecies = NetworkFishingRod::nothingOnLine;
    // Every peer clears the fish away, but only the holder's peer goes on to credit it, and only
    // for a real fish item.
    if (!local() || !fishing::isFishItem(species)) return;
    if (networkVersion->pullingSparklingFish)
        if (RandomObjectGenerator* rewards = RandomObjectGenerator::generate) rewards->GiveRandomFishingReward();
    // The pond mark goes along with the species, so the catch is reported together with where it
    // came from.
    if (myChar && myChar->myEquip) myChar->myEquip->catchAndShowFish(species, networkVersion->pullingFromPond);
}

} // namespace fm
