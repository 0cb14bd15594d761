/*
 * Keeps the registered checks in one list and runs them in the order they were added, gathering
 * what they throw into the report.
 */
#include "engine/assets/DataChecks.h"

namespace fm {
namespace {
std::vector<std::pair<std::string, DataChecks::Check>>& checks() {
    // Built on first use, so checks registered during static initialization find the list ready
    // whichever source runs first.
    static std::vector<std::pair<std::string, DataChecks::Check>> list;
    return list;
}
} // namespace

bool DataChecks::add(std::string name, Check check) {
    checks().emplace_back(std::move(name), std::move(check));
    return true;
}

void DataChecks::runAll(DataReport& report) {
    for (auto& [name, check] : checks()) {
        try {
            check(report);
        } catch (const DataError& e) {
            report.add(e);
        } catch (const std::exception& e) {
            report.add(DataError(name, 0, "", e.what()));
        }
    }
}

std::vector<std::string> DataChecks::names() {
    std::vector<std::string> out;
    for (auto& [name, check] : checks()) out.push_back(name);
    return out;
}

} // namespace fm
