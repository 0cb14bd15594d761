/*
 * Keeps the save records in one program-wide list, created on first use and unique by key; adding
 * a key again moves its record to the end.
 */
#include "save/SaveRecordRegistry.h"

#include <algorithm>

namespace fm {
namespace {
std::vector<SaveRecordEntry>& entries() {
    static std::vector<SaveRecordEntry> all;
    return all;
}
} // namespace

void SaveRecordRegistry::add(SaveRecordEntry entry) {
    remove(entry.key);
    entries().push_back(std::move(entry));
}

void SaveRecordRegistry::remove(std::string_view key) {
    std::erase_if(entries(), [&](const SaveRecordEntry& e) { return e.key == key; });
}

const std::vector<SaveRecordEntry>& SaveRecordRegistry::all() { return entries(); }

} // namespace fm
