/*
 * Writes numbers with the player's separators and reads them back. Formatting goes through fmt and
 * then swaps in the local marks; parsing first undoes them in normalised, as std::from_chars knows
 * only '.'. The two separators are shared state, so a change by setSeparators holds for every
 * later call.
 */
#include "engine/ui/Format.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <limits>

namespace fm::format {
namespace {
char thousandsSeparator = ',';
char decimalSeparator = '.';

std::string localised(std::string text) {
    if (decimalSeparator != '.')
        for (char& c : text)
            if (c == '.') c = decimalSeparator;
    return text;
}

std::string_view trimmed(std::string_view t) {
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
    return t;
}

/// Drops group separators and turns the local decimal mark into '.', for the standard parsers.
std::string normalised(std::string_view t) {
    std::string out;
    for (char c : trimmed(t)) {
        // When both marks are the same character, it counts as the decimal one. With '.' for
        // thousands and ',' for decimals, "1.234,5" becomes "1234.5".
        if (c == thousandsSeparator && c != decimalSeparator) continue;
        out += c == decimalSeparator ? '.' : c;
    }
    // std::from_chars refuses a leading plus.
    if (!out.empty() && out.front() == '+') out.erase(0, 1);
    return out;
}
} // namespace

void setSeparators(char thousands, char decimal) {
    thousandsSeparator = thousands;
    decimalSeparator = decimal;
}

std::string grouped(std::int64_t value) {
    // Adding 1 before negating keeps the smallest int64 from overflowing; the 1 comes back in
    // unsigned arithmetic.
    std::string digits = fmt::format("{}", value < 0 ? std::uint64_t(-(value + 1)) + 1 : std::uint64_t(value));
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // "12345" gets its mark at i = 2, with three digits left.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += thousandsSeparator;
        out += digits[i];
    }
    return value < 0 ? "-" + out : out;
}

std::string shortest(float value) {
    if (value == 0) return "0";
    return localised(fmt::format("{}", value));
}

std::string decimals(double value, int places) { return localised(fmt::format("{:.{}f}", value, places)); }

std::string padded(std::int64_t value, int digits) {
    // The sign is not counted in digits: -7 with 3 gives "-007".
    if (value < 0) return "-" + fmt::format("{:0{}}", -value, digits);
    return fmt::format("{:0{}}", value, digits);
}

std::optional<std::int32_t> parseInt(std::string_view text) {
    std::string s = normalised(text);
    std::int32_t out = 0;
    auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), out);
    if (s.empty() || error != std::errc{} || end != s.data() + s.size()) return std::nullopt;
    return out;
}

std::optional<float> parseFloat(std::string_view text) {
    std::string s = normalised(text);
    float out = 0;
    auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), out);
    // std::from_chars also accepts "inf" and "nan", which isfinite turns away.
    if (s.empty() || error != std::errc{} || end != s.data() + s.size() || !std::isfinite(out)) return std::nullopt;
    return out;
}

} // namespace fm::format
