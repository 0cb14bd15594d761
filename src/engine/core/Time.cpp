#include "engine/core/Time.h"

#include <chrono>

namespace fm {
namespace {
float frameDelta = 0, frameUnscaledDelta = 0, fixedStep = 0.02f, scale = 1;
double scaledTime = 0, unscaled = 0, physicsTime = 0;
std::uint64_t frames = 0;
bool inStep = false;
const auto started = std::chrono::steady_clock::now();
} // namespace

float Time::delta() { return inStep ? fixedStep : frameDelta; }
float Time::unscaledDelta() { return frameUnscaledDelta; }
float Time::fixedDelta() { return fixedStep; }
void Time::setFixedDelta(float seconds) { fixedStep = seconds > 0.0001f ? seconds : 0.0001f; }
double Time::time() { return inStep ? physicsTime : scaledTime; }
double Time::unscaledTime() { return unscaled; }
double Time::realtimeSinceStartup() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}
std::uint32_t Time::tickCount() { return static_cast<std::uint32_t>(realtimeSinceStartup() * 1000.0); }
std::uint64_t Time::frameCount() { return frames; }
float Time::timeScale() { return scale; }
void Time::setTimeScale(float s) { scale = s < 0 ? 0 : s; }
bool Time::inPhysicsStep() { return inStep; }

void Time::beginFrame(float unscaledSeconds) {
    ++frames;
    frameUnscaledDelta = unscaledSeconds;
    frameDelta = unscaledSeconds * scale;
    unscaled += unscaledSeconds;
    scaledTime += frameDelta;
}
void Time::beginPhysicsStep() {
    inStep = true;
    physicsTime += fixedStep;
}
void Time::endPhysicsStep() { inStep = false; }
void Time::reset() {
    frameDelta = frameUnscaledDelta = 0;
    scaledTime = unscaled = physicsTime = 0;
    frames = 0;
    scale = 1;
    fixedStep = 0.02f;
    inStep = false;
}

} // namespace fm
