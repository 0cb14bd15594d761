#pragma once
// The items a player cannot come by in play: rows of the item catalogue that no stall sells, no
// recipe makes, no loot table, harvest, reward or other authored source names. The list is printed by
// the content checker for the content authors; it does not fail the check.
#include "engine/assets/Json.h"

#include <map>
#include <string>
#include <vector>

namespace fm::check {

struct Unobtainable {
    std::string key, file;
};

std::vector<Unobtainable> unobtainableItems(const std::map<std::string, Json>& parsed);

} // namespace fm::check
