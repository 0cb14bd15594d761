/*
 * Keeps the clock as file-wide state that the loop advances: beginFrame adds a frame, while
 * beginPhysicsStep and endPhysicsStep bracket a fixed step, in which delta and time switch to the
 * physics values. When stepped, the real-time readings come from the summed frame seconds instead
 * of steady_clock, and FrameBudget counts checks instead of measuring time.
 */
#include "engine/core/Time.h"

#include "engine/core/FrameBudget.h"

#include <chrono>

namespace fm {
namespace {
float frameDelta = 0, frameUnscaledDelta = 0, fixedStep = 0.02f, scale = 1;
double scaledTime = 0, unscaled = 0, physicsTime = 0;
std::uint64_t frames = 0;
bool inStep = false;
bool steppedClock = false;
const auto started = std::chrono::steady_clock::now();
} // namespace

float Time::delta() { return inStep ? fixedStep : frameDelta; }
float Time::unscaledDelta() { return frameUnscaledDelta; }
float Time::fixedDelta() { return fixedStep; }
// Zero, negative and NaN steps all fail the comparison and become 0.0001, so the step stays
// positive.
void Time::setFixedDelta(float seconds) { fixedStep = seconds > 0.0001f ? seconds : 0.0001f; }
double Time::time() { return inStep ? physicsTime : scaledTime; }
double Time::unscaledTime() { return unscaled; }
double Time::realtimeSinceStartup() {
    if (steppedClock) return unscaled;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}
std::uint32_t Time::tickCount() { return static_cast<std::uint32_t>(realtimeSinceStartup() * 1000.0); }
std::uint64_t Time::frameCount() { return frames; }
float Time::timeScale() { return scale; }
void Time::setTimeScale(float s) { scale = s < 0 ? 0 : s; }
bool Time::inPhysicsStep() { return inStep; }
bool Time::stepped() { return steppedClock; }
std::int64_t Time::clockNanoseconds() {
    if (steppedClock) return static_cast<std::int64_t>(unscaled * 1e9);
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
void Time::setStepped(bool on) { steppedClock = on; }

void Time::beginFrame(float unscaledSeconds) {
    ++frames;
    frameUnscaledDelta = unscaledSeconds;
    frameDelta = unscaledSeconds * scale;
    unscaled += unscaledSeconds;
    scaledTime += frameDelta;
}
void Time::beginPhysicsStep() {
    inStep = true;
    // Advanced before the step's work runs, so at the default step the first one reads 0.02, not
    // 0.
    physicsTime += fixedStep;
}
void Time::endPhysicsStep() { inStep = false; }
// Leaves steppedClock as it is, so a harness stays in stepped mode across resets.
void Time::reset() {
    frameDelta = frameUnscaledDelta = 0;
    scaledTime = unscaled = physicsTime = 0;
    frames = 0;
    scale = 1;
    fixedStep = 0.02f;
    inStep = false;
}

FrameBudget::FrameBudget(double seconds, int steppedChecks)
    : seconds_(seconds), steppedChecks_(steppedChecks), start_(std::chrono::steady_clock::now()) {}

bool FrameBudget::spent() {
    // With steppedChecks_ at 3, two checks return false and the third true, as do later ones until
    // restart.
    if (Time::stepped()) return ++checks_ >= steppedChecks_;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count() >= seconds_;
}

void FrameBudget::restart() {
    checks_ = 0;
    start_ = std::chrono::steady_clock::now();
}

} // namespace fm
