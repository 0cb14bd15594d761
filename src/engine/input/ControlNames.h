#pragma once
// Engine-internal: the names of keys and gamepad controls in control paths, and what the player is
// shown for each binding.
#include <string>
#include <string_view>
#include <vector>

namespace fm::input {

/// The key name for a platform scancode, or empty for keys the game does not name.
std::string_view keyNameOfScancode(int scancode);
std::vector<std::string> allKeyNames();
/// Path of a platform gamepad button, or empty.
std::string_view gamepadButtonPath(int button);
std::string displayNameOf(std::string_view path);

} // namespace fm::input
