#pragma once
// The clock every behaviour reads. The loop runs at most 60 frames a second with a fixed physics step
// (0.02 s by default); inside a physics step, delta() is the step. Tests drive it with a stepped clock.
#include <cstdint>

namespace fm {

class Time {
public:
    /// Seconds of the current frame, scaled; the fixed step inside a physics step.
    static float delta();
    static float unscaledDelta();
    static float fixedDelta();
    static void setFixedDelta(float seconds);
    /// Scaled seconds since start (frame start, or the current physics step's time).
    static double time();
    static double unscaledTime();
    /// Wall-clock seconds since the process started.
    static double realtimeSinceStartup();
    /// Milliseconds since the process started, wrapping in 32 bits.
    static std::uint32_t tickCount();
    static std::uint64_t frameCount();
    static float timeScale();
    static void setTimeScale(float scale);
    static bool inPhysicsStep();

    // Used by the loop.
    static void beginFrame(float unscaledSeconds);
    static void beginPhysicsStep();
    static void endPhysicsStep();
    static void reset();
};

} // namespace fm
