#pragma once
// The tuning every free flier shares, the fly camera and the drone alike: how hard the input steers
// and climbs, the boost while the fast key is held, the speed factor it settles to, and the pitch
// inversion. Each flier reads these its own way; the names and starting values are common.

namespace fm {

struct FlightTuning {
    // Turn or travel per unit of stick or drag input before the speed factor, and how fast a climb or
    // descent builds up.
    float HorizontalVerticalSensitivity = 0.1f, UpDownSensitivity = 0.015f;
    // The largest speed factor the fast key gives; the slow speed (the fly camera's creep, the drone's
    // settled factor: 1, or 0.45 in slow mode); the current climb, eased, and the current factor.
    float SpeedMultiplyerOnShiftPressed = 4, slowSpeedMax = 1, moveUpDown = 0, speedMultiplyer = 1;
    // +1 or -1: which way a drag up pitches the view (turned round by InvertedY).
    float inversion = -1;
    bool InvertedY = false;
    // Whether the pilot's body is carried along under the flier.
    bool charFollows = true;
};

} // namespace fm
