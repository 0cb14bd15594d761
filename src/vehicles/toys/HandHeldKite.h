#pragma once
// HandHeldKite: a kite held by a player or a resident. The kite body leaves the hand and flies at a
// drifting distance behind a walking holder, or out where the camera looks when the holder stands
// still. The holder's own peer works out where the kite should be and reports it through the
// player's shared status; every peer, the holder's included, draws the kite easing toward that
// shared place, so everyone sees it in the same spot. A resident's kite is flown on each peer from
// the resident's position alone. It lives on the held object and goes with it.
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/math/Vec.h"
#include "engine/render/CameraFacing.h"
#include "engine/scene/Behaviour.h"
#include "player/status/CharStatusEffects.h"

namespace fm {

struct InventoryItem;

class HandHeldKite : public Behaviour {
public:
    // --- Authored on the held template
    /// The kite body; it leaves the hand when flying starts.
    Ref<Object> KiteToFly;
    /// Floats "Offset" and "Turn".
    Ref<Animator> kiteAnimator;
    /// What blocks the way from the holder to the kite (ground, buildings, trees).
    unsigned collisionLayers = 0;
    /// The kite's flapping sound.
    Ref<AudioSource> myAudio;
    /// The string from the hand up to the kite, and where it leaves the hand.
    Ref<LineRenderer> kiteString;
    Ref<Object> stringStart;
    FIELDS(KiteToFly, kiteAnimator, collisionLayers, myAudio, kiteString, stringStart)

    // --- The holder, found among the parents
    Ref<CharStatusEffects> myChar;
    /// A resident holder; residents join the game later, so none holds a kite yet.
    Ref<Object> myAi;

    // --- Flight state
    float currentTurn = 0;
    /// Where this peer worked the kite out to be (after the obstacle test).
    vec3 localKitePos{0};
    float randomDistance = 35;
    float distanceTimer = 10;
    float distanceTimerMax = 3;
    float currentDistance = 20;
    vec3 lastCharPos{0};
    vec3 targetPosition{0};

    vec3 GetKitePos() const { return localKitePos; }
    /// The point on the way from the holder to `checkPosition` where something blocks it, else the point.
    vec3 GetNewPosAfterRay(vec3 checkPosition) const;
    /// Eases the turn toward the side the kite swung to and shows it.
    void SetKiteTurning(vec3 fwd, vec3 targetDir);
    /// Which way `targetDir` lies from `fwd` about `up`: -1, -0.5, 0, 0.5 or 1.
    static float LeftOrRight(vec3 fwd, vec3 targetDir, vec3 up);
    void SyncVolume();
    /// One frame of the drifting flying distance.
    void HandleRandomDistance(float dt);
    /// The goal of a player's kite this frame: behind a holder that moved, else out along the camera.
    static vec3 playerGoal(vec3 camera, vec3 cameraForward, vec3 holderForward, bool holderMoved, bool aiming,
                           float distance);
    /// Keeps a kite over the map at least 7 above the ground under it and at most 100 high.
    static vec3 clampHeight(vec3 target);

    void onStart() override;
    void onEnable() override;
    void onDisable() override;
    void onFrame() override;
    void onDestroy() override;

private:
    void playerFlightStep(float dt);
    void residentFlightStep(float dt);
    void turnTowardHand();
    void drawString();
    void applyAppearance();
    /// The marker the holder's status reports: it stands where this peer works the kite out to be.
    Ref<Object> reported_;
    bool flying_ = false;
    bool detached_ = false;
    Subscription volumeListen_ = 0;
    bool listening_ = false;
};

/// KiteAppearence: dresses a kite model for the item it stands for: the item's other mesh becomes
/// the body, its shirt mesh the tails.
class KiteAppearence : public Behaviour {
public:
    /// The body's model object, and the tails'.
    Ref<Object> meshRenderer;
    std::vector<Ref<Object>> tails;
    FIELDS(meshRenderer, tails)

    void SetKiteAppearence(const InventoryItem& item);
};

} // namespace fm
