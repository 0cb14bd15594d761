// The content check of data/effects: every effect reads as the game reads it, names a known
// material and landing effect, and no two effects share a number.
#include "engine/assets/Assets.h"
#include "engine/assets/DataChecks.h"
#include "engine/particles/Effect.h"
#include "engine/particles/ParticleMaterials.h"

#include <map>

namespace fm {

namespace {
void checkEffects(DataReport& report) {
    std::map<int, std::string> numbers;
    for (const auto& address : Assets::list("effects", ".json", true)) {
        try {
            Effect e = Effect::parse(Assets::readText(address), address);
            if (!findParticleMaterial(e.material))
                report.add(DataError(address, 0, "material", fmt::format("no particle material \"{}\"", e.material)));
            if (!e.landing.empty() && !Assets::exists("effects/" + e.landing + ".json"))
                report.add(DataError(address, 0, "collide.landing", fmt::format("no effect \"{}\"", e.landing)));
            if (e.id >= 0 && !numbers.emplace(e.id, address).second)
                report.add(DataError(address, 0, "id", fmt::format("number {} is also {}", e.id, numbers[e.id])));
        } catch (const Fault& f) {
            // The reader's message already begins with the file's name.
            std::string what = f.what();
            if (what.starts_with(address + ": ")) what.erase(0, address.size() + 2);
            report.add(DataError(address, 0, "", what));
        }
    }
}
} // namespace

REGISTER_DATA_CHECK("effects", checkEffects)

} // namespace fm
