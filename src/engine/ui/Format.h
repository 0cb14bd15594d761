#pragma once
// Number formats for labels: grouped thousands ("12,345"), the shortest float that reads back the
// same ("2.5"), a fixed number of decimals ("2.50"), zero-padded integers ("007"), and lenient parsing
// of what a player types, which reports overflow instead of wrapping.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fm::format {

/// The separators of the player's language; English (',' and '.') until the game sets them.
void setSeparators(char thousands, char decimal);
std::string grouped(std::int64_t value);
std::string shortest(float value);
std::string decimals(double value, int places);
std::string padded(std::int64_t value, int digits);

/// Digits with optional sign, surrounding blanks and group separators; none on junk or overflow.
std::optional<std::int32_t> parseInt(std::string_view text);
std::optional<float> parseFloat(std::string_view text);

} // namespace fm::format
