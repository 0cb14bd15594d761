#pragma once
// camerFlys: the fly camera. While the rig is in fly mode this behaviour, on the detached camera,
// steers it freely over the island for looking round and taking pictures: the look input turns it,
// the move input flies it along its view, jump and the crouch key lift and lower it, shift speeds it
// up and alt slows it to a creep. Holding 1, 2 or 3 picks how softly it eases into its turns.
#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"
#include "presentation/camera/FlightTuning.h"

namespace fm {

/// The shared tuning: sensitivity is degrees of turn per unit of look input (a pixel of drag, or a
/// stick held for a frame at 60 Hz), the slow speed is the creep while alt is held in units a second,
/// the mouse wheel moves the speed factor between a quarter and eight, and the hidden local player is
/// kept on the ground under the camera so the world around the camera is the world around the player.
class camerFlys : public Behaviour, public FlightTuning {
public:
    /// The shown yaw and pitch (x, y) and the wanted ones (mouseX, mouseY), in degrees.
    float x = 0, y = 0, mouseX = 0, mouseY = 0;
    /// 1 eases turns a little, 2 glides slowly like a film camera, 3 turns at once.
    int smoothMode = 1;
    FIELDS(HorizontalVerticalSensitivity, UpDownSensitivity, InvertedY, SpeedMultiplyerOnShiftPressed, slowSpeedMax,
           speedMultiplyer, inversion, charFollows, smoothMode)

    /// Units a second at a speed multiplier of 1.
    static constexpr float baseSpeed = 12;
    /// The camera never sinks below this height over the sea, nor closer than this to the ground.
    static constexpr float lowestOverSea = 0.5f, clearanceOverGround = 1.0f;

    /// Holding the number key 1, 2 or 3 picks the smoothing.
    void CheckForModeChange();
    /// The share of the way to the wanted angles the shown angles move in one frame of `dt` seconds.
    float easeShare(float dt) const;
    /// One frame of flying with the given inputs: look (x right, y up), move (x right, y forward),
    /// climb (-1..1), the speed factor of shift or alt; public so that tests can fly without keys.
    void fly(vec2 look, vec2 move, float climb, float speedFactor, float dt);

    void onEnable() override;
    void onFrame() override;

private:
    void keepAboveGround();
    void carryPlayer();
};

} // namespace fm
