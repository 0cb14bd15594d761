#pragma once
// The clock every behaviour reads. The loop runs at most 60 frames a second with a fixed physics step
// (0.02 s by default); inside a physics step, delta() is the step. Tests drive it with a stepped clock:
// then the "real" clock (realtimeSinceStartup, tickCount) is the stepped one too, so nothing a scenario
// runs (a seed from the clock, a wait in real seconds) depends on how fast the machine is.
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
    /// Wall-clock seconds since the process started; under a stepped clock, the unscaled stepped seconds.
    static double realtimeSinceStartup();
    /// Milliseconds since the process started, wrapping in 32 bits; stepped like realtimeSinceStartup.
    static std::uint32_t tickCount();
    /// True while a test harness steps the clock: background work (file reads, navigation builds) is then
    /// waited for at the points where the game would look whether it is done, and per-frame work budgets
    /// count work rather than microseconds, so every run steps the same frames whatever the load.
    static bool stepped();
    /// A reading of the monotonic clock in nanoseconds, for seeds; under a stepped clock, the stepped
    /// seconds in nanoseconds.
    static std::int64_t clockNanoseconds();
    static void setStepped(bool on);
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
