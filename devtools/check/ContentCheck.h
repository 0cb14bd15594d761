#pragma once
// The content checker: reads every file of a data folder the way the game does and lists each problem
// with file, line and entry: text that is not JSON, unknown fields and behaviours, references that name
// nothing, templates defined twice or extending nothing, duplicate row ids and keys within a family
// folder, and addresses of files that do not exist; then every check the game's families registered
// (DataChecks).
#include "Obtainable.h"
#include "engine/assets/JsonFields.h"

#include <string>

namespace fm::check {

struct Summary {
    int files = 0;
    DataReport report;
    /// Items no stall, recipe or authored source gives (not problems: the list for the authors).
    std::vector<Unobtainable> unobtainable;
};

/// Checks the data folder now in use (Assets::dataFolder()).
Summary checkAll();

} // namespace fm::check
