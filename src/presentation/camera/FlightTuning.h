#pragma once
// The tuning every free flier shares, the fly camera and the drone alike: how hard the input steers
// and climbs, the boost while the fast key is held, the speed factor it settles to, and the pitch
// inversion. Each flier reads these its own way; the names and starting values are common.

namespace fm {

struct FlightTuning {
    /// Turn or travel per unit of stick or drag input, before the speed factor.
    float HorizontalVerticalSensitivity = 0.1f;
    /// How fast a climb or descent builds up.
    float UpDownSensitivity = 0.015f;
    bool InvertedY = false;
    /// The largest speed factor the fast key gives.
    float SpeedMultiplyerOnShiftPressed = 4;
    /// The slow speed (the fly camera's creep, the drone's settled factor: 1, or 0.45 in slow mode).
    float slowSpeedMax = 1;
    /// The current climb, eased.
    float moveUpDown = 0;
    /// The current speed factor.
    float speedMultiplyer = 1;
    /// +1 or -1: which way a drag up pitches the view.
    float inversion = -1;
    /// Whether the pilot's body is carried along under the flier.
    bool charFollows = true;
};

} // namespace fm
