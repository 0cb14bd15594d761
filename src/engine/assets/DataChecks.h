#pragma once
// Checks of authored data that only the game can make: a random pool left empty, an item nobody can
// obtain, a row naming a model that does not exist. Each family registers its own check from its own
// file with REGISTER_DATA_CHECK; the content checker runs every one, and the game may run them at load,
// so both refuse broken data with the same message.
#include "engine/assets/JsonFields.h"
#include "engine/core/ForEach.h"

#include <functional>
#include <string>
#include <vector>

namespace fm {

class DataChecks {
public:
    using Check = std::function<void(DataReport&)>;
    static bool add(std::string name, Check check);
    /// Runs every check; one that throws becomes a problem of its own instead of stopping the rest.
    static void runAll(DataReport& report);
    static std::vector<std::string> names();
};

} // namespace fm

#define REGISTER_DATA_CHECK(name, check)                                                                               \
    namespace {                                                                                                        \
    [[maybe_unused]] const bool FM_PP_CAT(registeredCheck_, __LINE__) = ::fm::DataChecks::add(name, check);            \
    }
