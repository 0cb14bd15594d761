#pragma once
// FishingRodCastAndReel: the rod in a player's hand, on every peer. It draws the line from the tip to
// the bobber, flies the bobber to the cast point and keeps it on the shared reel point, hangs the fish
// (or shark) on the line and shows its fight, plays the reel's sounds and lands the catch into the
// holder's hands. On the holder's own peer it also casts, reels in and cancels; the controls that
// decide when live in the player's NetworkFishingRod.
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Fields.h"
#include "engine/math/Vec.h"
#include "engine/render/CameraFacing.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Routine.h"

#include <string>
#include <vector>

namespace fm {

class CharMovement;
class NetworkFishingRod;

class FishingRodCastAndReel : public Behaviour {
public:
    /// Forward reach of the shortest and the longest cast, and how fast holding use stretches it.
    static constexpr float shortestCast = 5, longestCast = 20, chargePerSecond = 7.5f;
    /// A reel step that starts this close to the holder (ground plane) lands the line.
    static constexpr float landingReach = 4;
    /// A bobber drawn farther than this from the rod cancels the cast.
    static constexpr float lineSnapsAway = 40;

    // --- Authored
    float reelSpeed = 0.333f;
    int maxLineHealth = 3;
    /// The fish model hung on the line (a template with a look the species sets).
    std::string fishDummy = "FishDummy";
    Ref<Object> RodEnd, bobber, attachToBobber, bobberDummy;
    Ref<LineRenderer> line, lineOnRod;
    std::vector<Ref<Object>> lineOnRodPoints;
    Ref<Animator> bobberAnim;
    /// Ground and water hit by the cast and reel rays.
    unsigned castMask = 3089;
    /// The dummy bobber's look, hidden while cast.
    Ref<Object> dummyRen;
    Ref<AudioSource> reelSounds, chargeSounds;
    FIELDS(reelSpeed, maxLineHealth, fishDummy, RodEnd, bobber, attachToBobber, bobberDummy, line, lineOnRod,
           lineOnRodPoints, bobberAnim, castMask, dummyRen, reelSounds, chargeSounds)

    // --- Found and kept
    Ref<NetworkFishingRod> networkVersion;
    Ref<CharMovement> myChar;
    Ref<Object> leftHandPos;
    Ref<Object> myFishDummy;
    Ref<Animator> myFishDummyAnim;
    /// The species on the line: a fish item id, -2 for the shark, -1 none.
    int dummySpecies = -1;
    bool holdingDummy = false;
    float castDistance = shortestCast;
    bool fishPulling = false;
    bool castComplete = false;
    bool bobberInWater = false;

    void doCast();
    /// Holder: the cast ray and the cast command; false when the ray found nothing under the point.
    bool castLine();
    void reelIn();
    void getNewReelPos();
    void completeReel(bool beingDisabled);
    void cancelButton();
    void breakFishOff();
    void cancelCastCompleteOnServer() { castComplete = false; }
    bool isCastCompleted() const { return castComplete; }
    void spawnFishDummy(int newFishId, quat rotation);
    void removeDummyFish();
    void dummyStruggle();
    void stopDummyStruggle();
    void biteBobber();
    void fakeBiteBobber();
    void setDistance(float newDistance);
    void playReelSound(float pitch);
    void stopReelSounds();
    void putAwayFish();
    /// The cast distance after `held` seconds of charging.
    static float chargedDistance(float held);
    /// How far one reel step draws the line for a fishing buff level.
    static float reelStep(int buffLevel);

    void onCreate() override;
    void onFrame() override;
    void onDisable() override;

private:
    bool local() const;
    bool holderUsing() const;
    Routine castLineToPosition();
    Routine landingSound();
    Routine flyIntoHands();
    void drawLines();
    void followReelPoint(float dt);
    void turnDummy(float dt);
    void checkBobberGround();
    void splashAt(vec3 at, float volume, int particles) const;
    bool rayDown(vec3 from, vec3& hitPoint, bool& water) const;
    void stowBobber();
    bool detached_ = false;
    vec3 smoothing_{0};
    float wiggle_ = 0;
};

} // namespace fm
