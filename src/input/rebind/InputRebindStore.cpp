// Keeping the player's overrides: one compact JSON record under "ControlOverrides", a list of
// binding ids with their override paths, in map and binding order.
#include "engine/assets/Json.h"
#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"
#include "input/InputMaster.h"
#include "input/rebind/InputRebind.h"

#include <cctype>
#include <unordered_map>

namespace fm {
namespace {

/// 32 lowercase hexadecimal digits grouped 8-4-4-4-12.
bool isGuid(const std::string& s) {
    // With the length fixed first, the dash positions below are enough to prove the grouping.
    if (s.size() != 36) return false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // Groups of 8, 4, 4, 4 and 12 digits put the dashes at 8, 13, 18 and 23.
        bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        // Uppercase digits are refused. The cast is needed because std::isdigit is undefined for
        // negative char values.
        if (dash ? s[i] != '-' : !(std::isdigit((unsigned char)s[i]) || (s[i] >= 'a' && s[i] <= 'f'))) return false;
    }
    return true;
}

ActionSet* liveSet() {
    // Null until InputMaster has its controls; both the store and the load check for it.
    return InputMaster::input && InputMaster::input->controls ? &InputMaster::input->controls->asset() : nullptr;
}

/// The stored overrides by binding id; bad elements are left out, unreadable text gives none.
std::unordered_map<std::string, std::string> readStored(const std::string& text) {
    std::unordered_map<std::string, std::string> byId;
    Json record;
    try {
        // Parsing throws a Fault on bad text. It is caught here, so damaged preferences cost the
        // player the overrides but do not stop the load.
        record = Json::parse(text, InputRebind::storeKey);
    } catch (const Fault& f) {
        log::warn("Stored control overrides are unreadable and were ignored: {}", f.what());
        return byId;
    }
    // A record that is not an object is treated like one without a list, so both end in the same
    // warning.
    const Json* list = record.isObject() ? record.find("bindingList") : nullptr;
    if (!list || !list->isArray()) {
        log::warn("Stored control overrides hold no binding list; ignored");
        return byId;
    }
    for (const Json& element : list->items()) {
        const Json* id = element.isObject() ? element.find("id") : nullptr;
        const Json* path = element.isObject() ? element.find("path") : nullptr;
        if (!id || !path || !id->isString() || !path->isString() || !isGuid(id->asString())) {
            log::warn("Stored control override at line {} is malformed; skipped", element.line());
            // Skips this element only; the valid ones around it are still applied.
            continue;
        }
        // When an id appears twice, the later path replaces the earlier one.
        byId[id->asString()] = path->asString();
    }
    return byId;
}

} // namespace

void InputRebind::StoreControlOverrides() {
    Json list = Json::array();
    if (ActionSet* set = liveSet())
        for (auto& map : set->maps)
            for (auto& action : map->actions)
                for (auto& b : action->bindings) {
                    // Bindings on their default are left out. As the record is rebuilt in full
                    // each time, a cleared override disappears from it at the next store.
                    if (b.overridePath.empty()) continue;
                    Json element = Json::object();
                    element.set("id", b.id);
                    element.set("path", b.overridePath);
                    list.push(std::move(element));
                }
    Json record = Json::object();
    record.set("bindingList", std::move(list));
    Preferences::setString(storeKey, record.dump());
    // Flushed at once, so the change does not wait for some later write of the preferences.
    Preferences::flush();
}

void InputRebind::LoadControlOverrides() {
    // With nothing stored the bindings are left untouched, and no warning about unreadable text is
    // logged.
    if (!Preferences::has(storeKey)) return;
    ActionSet* set = liveSet();
    if (!set) return;
    auto byId = readStored(Preferences::getString(storeKey));
    for (auto& map : set->maps)
        for (auto& action : map->actions)
            for (auto& b : action->bindings) {
                auto it = byId.find(b.id);
                // Only bindings named in the record change; others keep the override they have
                // now. A stored id that matches no binding is ignored, and an empty stored path
                // means no override.
                if (it != byId.end()) b.overridePath = it->second;
            }
}

} // namespace fm
