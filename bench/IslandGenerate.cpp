// island_generate_s: CPU seconds of one island generation on one thread (budget 0.5).
#include "Bench.h"
#include "engine/scene/Scene.h"
#include "generation/island/GenerateMap.h"
#include "world/grid/WorldManager.h"

#include <algorithm>
#include <ctime>

namespace {

// Returns the fastest of three seeds, which damps noise from a slow run. All three generate into
// the same world, one after another.
double islandGenerateSeconds() {
    using namespace fm;
    Object* root = Scene::current().create("Managers");
    root->add<WorldManager>();
    auto* generator = root->add<GenerateMap>();
    generator->setEnabled(false);
    double best = 1e9;
    for (int seed : {101, -2024, 33333}) {
        // Standard clock() counts processor time for the whole process, so work on other threads
        // would be added in.
        const std::clock_t start = std::clock();
        generator->generateNow(seed);
        best = std::min(best, static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC);
    }
    Scene::current().clear();
    return best;
}

const bool registered = fm::bench::add({"island_generate_s", "s", islandGenerateSeconds});

} // namespace
