/*
 * Reads the effect table from JSON, rejects entries without an effect name, and turns a name into
 * its effect when an emitter is built.
 */
#include "presentation/effects/EffectTable.h"

#include "engine/assets/Assets.h"
#include "engine/assets/Json.h"
#include "engine/assets/JsonFields.h"
#include "engine/core/Fault.h"
#include "engine/particles/Effect.h"

namespace fm {

EffectTable EffectTable::load() {
    EffectTable table;
    fromJson(Json::parse(Assets::readText(address), address), table, address, "effect table",
             JsonReadOptions{.strict = true});
    // Only emptiness is tested here; a misspelt name passes and fails later in resolve. For a
    // named entry the message gives that entry's own name.
    auto check = [](const std::string& name, const char* where) {
        if (name.empty()) fail("{}: an entry of {} names no effect", address, where);
    };
    for (const auto& n : table.named) check(n.effect, n.name.c_str());
    for (const auto& e : table.allParts) check(e, "allParts");
    for (const auto& e : table.feetDust) check(e, "feetDust");
    return table;
}

Effect EffectTable::resolve(const std::string& name) {
    std::string own = "effects/game/" + name + ".json";
    // The game's file wins, so it hides a shared effect of the same name.
    if (Assets::exists(own)) return Effect::parse(Assets::readText(own), own);
    if (const Effect* shared = EffectLibrary::find(name)) return *shared;
    fail("{}: no effect named '{}' in effects/game/ or effects/", address, name);
}

} // namespace fm
