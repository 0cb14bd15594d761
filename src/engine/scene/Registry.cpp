/*
 * Keeps the table of behaviour types, searchable by name or by C++ type. The full record lives
 * under its name; a lookup by type first finds the name, then goes through the lookup by name.
 */
#include "engine/scene/Registry.h"

#include "engine/core/Fault.h"

#include <map>
#include <unordered_map>

namespace fm {
namespace {
struct Tables {
    std::map<std::string, BehaviourType, std::less<>> byName;
    std::unordered_map<std::type_index, std::string> nameOf;
};
Tables& tables() {
    // Built on first use, so types can register during static initialisation in whatever order it
    // runs.
    static Tables t;
    return t;
}
} // namespace

void Registry::add(BehaviourType type) {
    auto& t = tables();
    if (t.byName.count(type.name)) throw Fault("behaviour registered twice: " + type.name);
    t.nameOf.emplace(type.type, type.name);
    // Copied out because the next call moves type away.
    std::string name = type.name;
    t.byName.emplace(std::move(name), std::move(type));
}

const BehaviourType* Registry::find(std::string_view name) {
    auto& t = tables();
    auto it = t.byName.find(name);
    return it == t.byName.end() ? nullptr : &it->second;
}

const BehaviourType* Registry::find(std::type_index type) {
    auto& t = tables();
    auto it = t.nameOf.find(type);
    return it == t.nameOf.end() ? nullptr : find(it->second);
}

std::vector<const BehaviourType*> Registry::all() {
    std::vector<const BehaviourType*> out;
    for (auto& [name, type] : tables().byName) out.push_back(&type);
    return out;
}

} // namespace fm
