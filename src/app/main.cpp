// Fenmoor's entry point: it only boots the engine into the shipped boot scene and runs the loop.
// A missing display, GL context, font or data folder ends here with one clear message and exit code 1.
#include "engine/assets/SceneLoader.h"
#include "engine/core/Engine.h"
#include "input/phone/SceneAddresses.h"

#include <exception>

int main() {
    fm::EngineConfig config;
    if (!fm::Engine::init(config)) return 1;
    try {
        fm::SceneLoader::loadNow(fm::scenes::boot);
    } catch (const std::exception& e) {
        fm::Engine::shutdown();
        fm::Engine::fatal(e.what());
    }
    fm::Engine::run();
    fm::Engine::shutdown();
    return 0;
}
