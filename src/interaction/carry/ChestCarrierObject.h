#pragma once
// ChestCarrierObject: the chest trolley held in a player's hands. Its body leaves the hand and rolls
// along in front of the player, tipped back on its wheels, with both hands on its handles; the wheels
// turn while the player walks and run down when they stop. On the holder's own peer it reads the Use
// button (lift the chest in front, set the carried one down) and keeps the quick bar on the trolley
// while a chest rides on it.
#include "engine/core/Ref.h"
#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Routine.h"

namespace fm {

class CharChestCarrier;

class ChestCarrierObject : public Behaviour {
public:
    /// Wheel spin while the player moves, degrees a second (backwards about the wheels' own x axis).
    static constexpr float kRollingSpin = -220;
    /// How far in front of the player the trolley rolls, and how far it is tipped back.
    static constexpr float kAhead = 1.5f, kTilt = -35;
    /// Seconds a lift may wait for the host before the hands and the tile are freed again.
    static constexpr float kPickUpWait = 2;

    // --- Authored
    Ref<Object> objectSpawnPoint, trolleyTransform, leftHandle, rightHandle, moveLeftHandTo, moveRightHandTo,
        wheelsRotate;
    FIELDS(objectSpawnPoint, trolleyTransform, leftHandle, rightHandle, moveLeftHandTo, moveRightHandTo, wheelsRotate)

    Ref<CharChestCarrier> myChar;
    Ref<Object> followTransform;
    /// The selected quick-bar slot is greyed out by this trolley.
    bool slotDisabled = false;
    vec3 lastPos{0};
    float rotationSpeed = 0;

    /// One frame of the rolling: body before the player, hands on the handles, wheels turning.
    void roll(float frameTime);

private:
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    Routine rolling();
    /// The Use button on the holder's own peer.
    void controls();
    /// Greys the selected slot out while a window is open over a locked quick bar, and back.
    void greyOutSlot();
    /// Frees the hands and the tile when a lift found no answer from the host.
    void giveUpUnansweredLift(float frameTime);
    float liftWaited_ = -1;
    ivec2 liftTile_{-1, -1};
    bool detached_ = false;
};

} // namespace fm
