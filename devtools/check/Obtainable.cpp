#include "Obtainable.h"

#include <set>
#include <string_view>

namespace fm::check {
namespace {

bool startsWith(std::string_view s, std::string_view head) { return s.substr(0, head.size()) == head; }

const Json* member(const Json& j, std::string_view key) { return j.isObject() ? j.find(key) : nullptr; }

bool flag(const Json& j, std::string_view key) {
    const Json* v = member(j, key);
    return v && v->isBool() && v->asBool();
}

std::string text(const Json& j, std::string_view key) {
    const Json* v = member(j, key);
    return v && v->isString() ? v->asString() : std::string();
}

/// Every text anywhere in a value: the names an authored source gives.
void collectTexts(const Json& j, std::set<std::string>& out) {
    if (j.isString()) out.insert(j.asString());
    if (j.isArray() || j.isObject())
        for (const Json& item : j.items()) collectTexts(item, out);
}

/// Folders whose texts name where items come from. Item rows themselves (their recipes name
/// ingredients), work tables and the words of the game are no source.
bool isSourceFile(std::string_view address) {
    // What the furnaces, presses and kilns turn things into.
    if (address == "recipes/changers.json") return true;
    // The keepsakes every arriving player is handed (the journal and the island map).
    if (address == "ui/game/gifted.json") return true;
    for (std::string_view skip : {"items/", "recipes/", "translations/", "models/", "sounds/", "animations/", "ui/",
                                  "presentation/", "input/", "music/"})
        if (startsWith(address, skip)) return false;
    return true;
}

/// What the stalls' filters reach: each set filter over the whole catalogue.
struct StallFilters {
    std::set<std::string> flags;
    bool any(std::string_view f) const { return flags.count(std::string(f)) > 0; }
};

void collectFilters(const Json& j, StallFilters& out) {
    if (j.isObject())
        for (std::size_t i = 0; i < j.keys().size(); ++i) {
            const Json& v = j.items()[i];
            if (v.isBool() && v.asBool()) out.flags.insert(j.keys()[i]);
        }
    if (j.isArray() || j.isObject())
        for (const Json& item : j.items()) collectFilters(item, out);
}

bool reachedByFilter(const Json& row, const StallFilters& f, const std::set<std::string>& tilledCrops) {
    if (const Json* e = member(row, "equipable")) {
        if (flag(*e, "cloths")) {
            if (flag(*e, "hat") && f.any("hatsOnly")) return true;
            if (flag(*e, "face") && f.any("faceAccessoriesOnly")) return true;
            if ((flag(*e, "shirt") || flag(*e, "dress")) && f.any("shirtOnly")) return true;
            if (flag(*e, "pants") && !flag(*e, "dress") && f.any("pantsOnly")) return true;
            if (flag(*e, "shoes") && f.any("shoesOnly")) return true;
        }
        if (flag(*e, "wallpaper") && f.any("wallPaperOnly")) return true;
        if (flag(*e, "flooring") && f.any("flooringOnly")) return true;
    }
    if (flag(row, "isFurniture") && f.any("furnitureOnly")) return true;
    if (tilledCrops.count(text(row, "placeable")) && f.any("sellsSeasonsCrops")) return true;
    return false;
}

} // namespace

std::vector<Unobtainable> unobtainableItems(const std::map<std::string, Json>& parsed) {
    std::set<std::string> named;
    StallFilters filters;
    std::set<std::string> tilledCrops;
    for (const auto& [address, json] : parsed) {
        if (!isSourceFile(address)) continue;
        collectTexts(json, named);
        if (startsWith(address, "trade/")) collectFilters(json, filters);
        if (startsWith(address, "objects/") && json.isArray())
            for (const Json& row : json.items())
                if (const Json* growth = member(row, "growth"); growth && flag(*growth, "needsTilledSoil"))
                    tilledCrops.insert(text(row, "key"));
    }
    // Within the catalogue: what a machine turns an item into, and what an item becomes once used.
    for (const auto& [address, json] : parsed)
        if (startsWith(address, "items/") && json.isArray())
            for (const Json& row : json.items()) {
                if (const Json* change = member(row, "itemChange")) collectTexts(*change, named);
                if (const std::string used = text(row, "changeToWhenUsed"); !used.empty()) named.insert(used);
            }
    std::vector<Unobtainable> out;
    for (const auto& [address, json] : parsed) {
        if (!startsWith(address, "items/") || !json.isArray()) continue;
        for (const Json& row : json.items()) {
            const std::string key = text(row, "key");
            if (key.empty() || flag(row, "inert") || named.count(key)) continue;
            // Made by a recipe, caught in the wild, or reached by a stall's filter.
            if (member(row, "craftable") || member(row, "bug") || member(row, "fish") ||
                member(row, "underwaterCreature") || reachedByFilter(row, filters, tilledCrops))
                continue;
            out.push_back({key, address});
        }
    }
    return out;
}

} // namespace fm::check
