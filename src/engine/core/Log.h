#pragma once
// The engine's log: three levels, one switch, and a hook through which tests watch for errors.
#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>

namespace fm::log {

enum class Level { Info, Warning, Error };

/// Writes one line at the given level, unless the log is switched off.
void write(Level level, std::string_view text);

void setEnabled(bool enabled);
bool enabled();

/// Every line also goes to the listener, whether or not the log is switched on; tests use it.
void setListener(std::function<void(Level, std::string_view)> listener);

template <class... A> void info(fmt::format_string<A...> f, A&&... a) {
    write(Level::Info, fmt::format(f, std::forward<A>(a)...));
}
template <class... A> void warn(fmt::format_string<A...> f, A&&... a) {
    write(Level::Warning, fmt::format(f, std::forward<A>(a)...));
}
template <class... A> void error(fmt::format_string<A...> f, A&&... a) {
    write(Level::Error, fmt::format(f, std::forward<A>(a)...));
}

} // namespace fm::log
