/*
 * Logs and counts faults, and remembers which unbuilt operations have been announced.
 */
#include "engine/core/Fault.h"

#include "engine/core/Log.h"

#include <exception>
#include <set>

namespace fm {
namespace {
std::uint64_t faults = 0;
}

void reportFault(std::string_view where, std::string_view what) {
    ++faults;
    log::error("fault in {}: {}", where, what);
}

void reportCurrentFault(std::string_view where) {
    try {
        // Rethrows the exception in flight to sort it by type; with none in flight this ends the
        // program, so call it only while one is being handled.
        throw;
    } catch (const std::exception& e) {
        reportFault(where, e.what());
    } catch (...) {
        reportFault(where, "unknown exception");
    }
}

std::uint64_t faultCount() { return faults; }

void notBuiltYet(std::string_view what) {
    static std::set<std::string, std::less<>> seen;
    if (seen.count(what)) return;
    seen.emplace(what);
    log::info("not built yet: {}", what);
}

} // namespace fm
