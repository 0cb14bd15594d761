/*
 * Merges JSON values into a new one and leaves both inputs untouched. merge() walks the members of
 * the upper layer and hands lists of behaviours and children to mergeList(), which pairs entries
 * and calls back for each pair, so children recurse through merge() to any depth. stampFile()
 * instead writes into its argument, and since a stamp is an ordinary member, the upper layer's
 * stamp wins wherever two stamped entries meet.
 */
#include "engine/assets/SpecMerge.h"

#include <algorithm>

namespace fm::spec {
namespace {
const Json* member(const Json& j, std::string_view key) { return j.isObject() ? j.find(key) : nullptr; }

std::string textOf(const Json& j, std::string_view key) {
    const Json* v = member(j, key);
    return v && v->isString() ? v->asString() : std::string();
}

/// Lays a list of `over` entries on `base` entries, matching on `key`.
template <class MergeOne> Json mergeList(const Json& base, const Json& over, std::string_view key, MergeOne one) {
    if (!base.isArray() || !over.isArray()) return over;
    Json out = base;
    for (const Json& entry : over.items()) {
        std::string name = textOf(entry, key);
        auto& items = out.items();
        // An entry without the key matches nothing and is appended. The search also sees entries
        // appended earlier in this loop, and stops at the first match when names repeat.
        auto it = std::find_if(items.begin(), items.end(),
                               [&](const Json& b) { return !name.empty() && textOf(b, key) == name; });
        const Json* remove = member(entry, "remove");
        if (it != items.end() && remove && remove->isBool() && remove->asBool())
            items.erase(it);
        else if (it != items.end())
            *it = one(*it, entry);
        else
            out.push(entry);
    }
    return out;
}

// One level deep: an object or list inside a field replaces the base's whole value. Fields {speed
// 1, range 3} under {speed 2} give {speed 2, range 3}.
Json mergeBehaviour(const Json& base, const Json& over) {
    Json out = base;
    for (std::size_t i = 0; i < over.keys().size(); ++i) out.set(over.keys()[i], over.items()[i]);
    return out;
}
} // namespace

void stampFile(Json& object, const std::string& file) {
    if (!object.isObject()) return;
    object.set("$file", Json(file));
    if (Json* behaviours = object.find("behaviours"); behaviours && behaviours->isArray())
        for (Json& b : behaviours->items())
            if (b.isObject()) b.set("$file", Json(file));
    if (Json* children = object.find("children"); children && children->isArray())
        for (Json& c : children->items()) stampFile(c, file);
}

Json merge(const Json& base, const Json& over) {
    if (!base.isObject() || !over.isObject()) return over;
    Json out = base;
    out.erase("extends");
    for (std::size_t i = 0; i < over.keys().size(); ++i) {
        const std::string& key = over.keys()[i];
        const Json& value = over.items()[i];
        const Json* old = out.find(key);
        // With no base list to match against, the value falls through to the last branch and is
        // copied whole.
        if (key == "behaviours" && old)
            out.set(key, mergeList(*old, value, "type", mergeBehaviour));
        else if (key == "children" && old)
            out.set(key, mergeList(*old, value, "name", merge));
        else if (key != "extends" && key != "template")
            out.set(key, value);
    }
    return out;
}

} // namespace fm::spec
