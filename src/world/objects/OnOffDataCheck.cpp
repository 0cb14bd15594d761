// The keys of locked objects: a gate whose key names no item could never be opened, and one whose
// key is no on/off object's would never be asked for.
#include "engine/assets/Assets.h"
#include "engine/assets/DataChecks.h"
#include "engine/assets/Json.h"
#include "world/objects/ObjectTables.h"

#include <fmt/format.h>

#include <set>

namespace fm {
namespace {

void checkKeys(DataReport& report) {
    std::set<std::string> items;
    for (const auto& address : Assets::list("items", ".json"))
        for (const auto& [row, entry] : dataRows(address).rows) items.insert(entry);
    for (const auto& address : Assets::list("objects", ".json"))
        for (const auto& [row, entry] : dataRows(address).rows) {
            const Json* onOff = row->find("onOff");
            const Json* key = onOff && onOff->isObject() ? onOff->find("requiredToOpen") : nullptr;
            if (!key || !key->isString() || key->asString().empty()) continue;
            const Json* part = row->find("hasOnOff");
            if (!part || !part->isBool() || !part->asBool())
                report.add(DataError(address, key->line(), entry, "a key to open it, but no on/off part"));
            if (!items.count(key->asString()))
                report.add(
                    DataError(address, key->line(), entry, fmt::format("unknown key item '{}'", key->asString())));
        }
}

} // namespace

REGISTER_DATA_CHECK("keys of locked objects", checkKeys)

} // namespace fm
