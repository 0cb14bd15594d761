#include "engine/core/Engine.h"

#include "engine/core/Fault.h"
#include "engine/core/Log.h"
#include "engine/core/Module.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace fm {
namespace {
std::vector<std::unique_ptr<EngineModule>>& owned() {
    static std::vector<std::unique_ptr<EngineModule>> list;
    return list;
}
std::vector<EngineModule*>& ordered() {
    static std::vector<EngineModule*> list;
    return list;
}
EngineConfig activeConfig;
bool started = false, quitAsked = false, onlyWhenRead = false;
double physicsAccumulator = 0;

template <class F> void eachModule(const char* hook, F&& f) {
    // The name is made only for a fault: this runs for every module several times a frame.
    for (auto* m : ordered()) {
        try {
            f(m);
        } catch (...) {
            reportCurrentFault(fmt::format("{}.{}", m->name(), hook));
        }
    }
}
} // namespace

void Modules::add(std::unique_ptr<EngineModule> module) {
    ordered().push_back(module.get());
    owned().push_back(std::move(module));
    std::stable_sort(ordered().begin(), ordered().end(), [](auto* a, auto* b) { return a->order() < b->order(); });
}

const std::vector<EngineModule*>& Modules::all() { return ordered(); }

bool Engine::init(const EngineConfig& config) {
    // A run started while another is still going ends the other first: every module starts afresh, so
    // no body, voice or drawing state of the last run's scene carries over into the new one.
    shutdown();
    activeConfig = config;
    quitAsked = false;
    physicsAccumulator = 0; // a fresh start owes no physics time to the last run
    // Every run after the process's first starts on a fresh clock, as the first did: a clock carried
    // on from an earlier run would seed the next island, and every draw seeded from the clock, by how
    // long that run happened to last. The first run keeps a clock set going before it.
    static int runs = 0;
    if (runs++ > 0) Time::reset();
    for (auto* m : ordered()) {
        bool ok = false;
        try {
            ok = m->init(activeConfig);
        } catch (const std::exception& e) {
            log::error("{}: {}", m->name(), e.what());
        }
        if (!ok) {
            // The module has said why, in one line; nothing more is added to it.
            for (auto it = ordered().rbegin(); it != ordered().rend(); ++it)
                if (*it != m) guarded("shutdown", [&] { (*it)->shutdown(); });
            return false;
        }
    }
    started = true;
    return true;
}

const EngineConfig& Engine::config() { return activeConfig; }
bool Engine::initialised() { return started; }

void Engine::shutdown() {
    if (!started) return;
    Scene::current().clear();
    for (auto it = ordered().rbegin(); it != ordered().rend(); ++it) guarded("shutdown", [&] { (*it)->shutdown(); });
    started = false;
}

void Engine::frame(float seconds, bool draw) {
    Scene& scene = Scene::current();
    // A clock set back to nought (a new run on a fresh clock) owes no physics time to the frames before
    // it: physics time and frame time start level again, as bodies drawn between steps expect.
    if (Time::frameCount() == 0) physicsAccumulator = 0;
    Time::beginFrame(std::clamp(seconds, 0.0f, 0.1f));
    eachModule("beginFrame", [](EngineModule* m) { m->beginFrame(); });

    physicsAccumulator += Time::delta();
    int steps = 0;
    while (physicsAccumulator >= Time::fixedDelta() && steps < 8) {
        physicsAccumulator -= Time::fixedDelta();
        ++steps;
        Time::beginPhysicsStep();
        eachModule("beforePhysicsStep", [](EngineModule* m) { m->beforePhysicsStep(); });
        scene.physicsStep();
        eachModule("physicsStep", [](EngineModule* m) { m->physicsStep(); });
        Time::endPhysicsStep();
    }
    if (steps == 8) physicsAccumulator = 0;

    scene.frame();
    eachModule("afterFrame", [](EngineModule* m) { m->afterFrame(); });
    scene.lateFrame();
    scene.ik();
    eachModule("beforeRender", [](EngineModule* m) { m->beforeRender(); });
    if (draw && !onlyWhenRead)
        eachModule("render", [](EngineModule* m) { m->render(); });
    else
        eachModule("skipRender", [](EngineModule* m) { m->skipRender(); });
    scene.endOfFrame();
    scene.processDestroys();
    eachModule("endFrame", [](EngineModule* m) { m->endFrame(); });
}

void Engine::redraw() {
    eachModule("beforeRender", [](EngineModule* m) { m->beforeRender(); });
    eachModule("render", [](EngineModule* m) { m->render(); });
}

void Engine::run() {
    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    const auto minFrame = std::chrono::microseconds(16667);
    while (!quitAsked) {
        auto now = clock::now();
        float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        frame(dt);
        auto spent = clock::now() - now;
        if (spent < minFrame) std::this_thread::sleep_for(minFrame - spent);
    }
}

void Engine::setDrawOnlyWhenRead(bool on) { onlyWhenRead = on; }
bool Engine::drawsOnlyWhenRead() { return onlyWhenRead; }

void Engine::quit() { quitAsked = true; }
bool Engine::quitting() { return quitAsked; }

void Engine::fatal(const std::string& message) {
    std::fprintf(stderr, "Fenmoor cannot start: %s\n", message.c_str());
    std::exit(1);
}

} // namespace fm
