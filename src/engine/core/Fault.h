#pragma once
// Faults: what an empty reference, a bad index or a malformed message throws. The engine catches
// a fault around each callback, routine step and message, reports it and carries on, so one bad
// request never ends the frame or the host. This is the net under real checks, not a substitute.
#include <fmt/format.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace fm {

class Fault : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

template <class... A> [[noreturn]] void fail(fmt::format_string<A...> f, A&&... a) {
    throw Fault(fmt::format(f, std::forward<A>(a)...));
}

/// Reports a caught fault (logged as an error) and counts it.
void reportFault(std::string_view where, std::string_view what);
/// Reports whatever is in flight inside a catch block.
void reportCurrentFault(std::string_view where);
/// Faults reported since start; tests fail on any they did not expect.
std::uint64_t faultCount();

/// Runs fn, reporting and swallowing any fault it throws. Returns false when it threw.
template <class F> bool guarded(std::string_view where, F&& fn) {
    try {
        fn();
        return true;
    } catch (...) {
        reportCurrentFault(where);
        return false;
    }
}

/// Marks an operation whose owning subsystem is not built yet: logs once per text, at info level.
void notBuiltYet(std::string_view what);

} // namespace fm
