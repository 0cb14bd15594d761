/*
 * Passes each line to the listener, if one is set, and then to stderr unless switched off.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace fm::log {
namespace {
bool isOn = true;
std::function<void(Level, std::string_view)> listenerFn;
} // namespace

void write(Level level, std::string_view text) {
    if (listenerFn) listenerFn(level, text);
    if (!isOn) return;
    static const char* const names[] = {"info", "warning", "error"};
    // A string_view need not end in a zero byte, so its length is passed too.
    std::fprintf(stderr, "[%s] %.*s\n", names[static_cast<int>(level)], static_cast<int>(text.size()), text.data());
}

void setEnabled(bool enabled) { isOn = enabled; }
bool enabled() { return isOn; }
void setListener(std::function<void(Level, std::string_view)> listener) { listenerFn = std::move(listener); }

} // namespace fm::log
