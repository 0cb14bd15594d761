/*
 * Walks the members of a JSON object and fails at the first key missing from the allowed list,
 * naming place and key.
 */
#include "engine/assets/JsonFieldCheck.h"

#include "engine/core/Fault.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace fm {

void allowOnly(const nlohmann::json& j, std::initializer_list<std::string_view> keys, std::string_view where) {
    for (auto it = j.begin(); it != j.end(); ++it)
        if (std::find(keys.begin(), keys.end(), it.key()) == keys.end())
            fail("{}: unknown field \"{}\"", where, it.key());
}

} // namespace fm
