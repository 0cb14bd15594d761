// Reading the action-set definition. Every fault names the file, the line and the entry.
#include "engine/assets/Json.h"
#include "input/actions/ActionSet.h"

namespace fm {
namespace {

// Checks pieces of the definition while copying them and throws at the first fault. source is only
// a view, so the text behind it must outlive the reader.
struct Reader {
    std::string_view source;

    [[noreturn]] void fault(const Json& at, std::string entry, const std::string& message) const {
        throw DataError(std::string(source), at.line(), std::move(entry), message);
    }
    // A value that is not an object is reported like a missing key, at that value's own line.
    // fault() never returns, so m is set when it is dereferenced.
    const Json& member(const Json& object, std::string_view key, std::string_view entry) const {
        const Json* m = object.isObject() ? object.find(key) : nullptr;
        if (!m) fault(object, std::string(entry), fmt::format("needs \"{}\"", key));
        return *m;
    }
    // required governs absence only: an optional key that is present but not a text still faults,
    // while an absent one gives an empty string.
    std::string text(const Json& object, std::string_view key, std::string_view entry, bool required = true) const {
        const Json* m = object.isObject() ? object.find(key) : nullptr;
        if (!m) {
            if (required) fault(object, std::string(entry), fmt::format("needs \"{}\"", key));
            return {};
        }
        if (!m->isString()) fault(*m, std::string(entry), fmt::format("\"{}\" must be a text", key));
        return m->asString();
    }
    const Json& list(const Json& object, std::string_view key, std::string_view entry) const {
        const Json& m = member(object, key, entry);
        if (!m.isArray()) fault(m, std::string(entry), fmt::format("\"{}\" must be a list", key));
        return m;
    }

    InputBinding binding(const Json& b, const std::string& entry) const {
        InputBinding out;
        out.id = text(b, "id", entry);
        out.path = text(b, "path", entry, false);
        out.composite = text(b, "composite", entry, false);
        out.part = text(b, "part", entry, false);
        // The required id above has already proved b to be an object, so it can be searched
        // directly.
        if (const Json* s = b.find("scale")) {
            if (!s->isNumber()) fault(*s, entry, "\"scale\" must be a number");
            out.scale = float(s->asNumber());
        }
        // A composite head may go without a path because its parts carry them; a part needs its
        // own.
        if (out.composite.empty() && out.path.empty()) fault(b, entry, "a binding needs a path or a composite");
        return out;
    }

    void action(ActionMap& map, const Json& a) const {
        std::string name = text(a, "name", map.name + " action");
        std::string entry = map.name + "/" + name;
        // find() returns the first match, so a second action of the same name could not be reached
        // by name.
        if (map.find(name)) fault(a, entry, "named twice");
        std::string type = text(a, "type", entry);
        if (type != "button" && type != "value") fault(a, entry, "type must be \"button\" or \"value\"");
        InputAction& action = map.add(name, type == "button" ? ActionType::Button : ActionType::Value);
        action.id = text(a, "id", entry, false);
        if (const Json* i = a.find("interaction")) {
            const Json& hold = member(*i, "hold", entry);
            // Zero is accepted and makes the action perform at once, as when no interaction is
            // given.
            if (!hold.isNumber() || hold.asNumber() < 0) fault(hold, entry, "hold must be seconds, at least 0");
            action.holdSeconds = float(hold.asNumber());
        }
        const Json& bindings = list(a, "bindings", entry);
        // Bindings keep their listed order, which ties parts to the head before them. Entries
        // count from 0, as in "Controls/Jump binding 0".
        for (std::size_t n = 0; n < bindings.size(); ++n)
            action.bindings.push_back(binding(bindings.at(n), fmt::format("{} binding {}", entry, n)));
    }
};

} // namespace

// Fills one map completely before adding it to the set. A fault on the way discards the unfinished
// set, so the caller gets a whole set or an exception.
std::unique_ptr<ActionSet> ActionSet::parse(const Json& definition, std::string_view source) {
    Reader r{source};
    auto set = std::make_unique<ActionSet>();
    const Json& maps = r.list(definition, "maps", "action set");
    for (const Json& m : maps.items()) {
        auto map = std::make_unique<ActionMap>();
        map->name = r.text(m, "name", "map");
        if (set->findMap(map->name)) r.fault(m, map->name, "map named twice");
        map->id = r.text(m, "id", map->name, false);
        for (const Json& a : r.list(m, "actions", map->name).items()) r.action(*map, a);
        set->maps.push_back(std::move(map));
    }
    // Optional; the order of this list decides the index that schemeIndex() returns.
    if (const Json* schemes = definition.find("controlSchemes")) {
        for (const Json& s : schemes->items()) {
            ControlScheme scheme{r.text(s, "name", "control scheme"), {}};
            if (const Json* devices = s.find("devices"))
                for (const Json& d : devices->items()) scheme.devices.push_back(d.asString());
            set->schemes.push_back(std::move(scheme));
        }
    }
    return set;
}

} // namespace fm
