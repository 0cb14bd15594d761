#pragma once
// A print: many values folded one after another into one number (64-bit FNV-1a), so that two peers,
// two runs or two builds of a level can be compared by a single value. The same values in the same
// order give the same print on every machine.
#include <cstdint>

namespace fm::test {

class Print {
public:
    /// Folds a whole value in one step. A signed value folds by its two's-complement bits, so cast it
    /// to an unsigned 32-bit value first where only those bits should count.
    void fold(std::uint64_t v) { value_ = (value_ ^ v) * kPrime; }
    /// Folds the four bytes of a 32-bit value one at a time, lowest first.
    void foldBytes(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) fold((v >> (8 * i)) & 0xFFu);
    }
    std::uint64_t value() const { return value_; }

private:
    static constexpr std::uint64_t kPrime = 1099511628211ull;
    std::uint64_t value_ = 1469598103934665603ull;
};

} // namespace fm::test
