// boot_to_title_s: wall-clock seconds from starting the engine to a usable title menu, with drawing on
// (off screen), through the boot scene, the main scene's load and the title island (budget 3).
#include "Bench.h"
#include "engine/assets/Assets.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Engine.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "input/phone/SceneAddresses.h"
#include "ui/loading/LoadingScreen.h"
#include "ui/title/TitleMenu.h"

#include <chrono>

namespace {

// False while no menu exists yet, so it can be asked from the first frame on. One loading screen
// still showing is enough to hold it back, even with the menu already active beneath.
bool titleUsable() {
    using namespace fm;
    if (!TitleMenu::menu || !TitleMenu::menu->object().activeInHierarchy()) return false;
    for (LoadingScreen* loading : Scene::current().findObjectsOfType<LoadingScreen>())
        if (loading->showing()) return false;
    return true;
}

double bootToTitleSeconds() {
    using namespace fm;
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    EngineConfig config;
    if (!Engine::init(config)) return -1;
    SceneLoader::loadNow(scenes::boot);
    // Taken after the load, so the first frame's step leaves out start-up time, which the figure
    // still counts from `start`.
    auto last = Clock::now();
    double seconds = -1;
    // The minute includes start-up and is checked only between frames, so one long frame can
    // overrun it.
    while (std::chrono::duration<double>(Clock::now() - start).count() < 60) {
        const auto now = Clock::now();
        Engine::frame(float(std::chrono::duration<double>(now - last).count()));
        last = now;
        if (titleUsable()) {
            // The clock is read again because `now` predates the frame that made the title usable.
            seconds = std::chrono::duration<double>(Clock::now() - start).count();
            break;
        }
    }
    for (Object* root : Scene::current().roots()) root->destroy();
    Scene::current().processDestroys();
    Engine::shutdown();
    Scene::current().clear();
    return seconds;
}

// Runs before main, which finds the figure already listed; `runs` keeps its default of 1.
const bool registered = fm::bench::add({"boot_to_title_s", "s", bootToTitleSeconds});

} // namespace
