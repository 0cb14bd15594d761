#pragma once
#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

namespace fm {

/// The names data gives to a fixed set of numbered slots (physics layers, navigation areas), read
/// both ways: an unnamed or out-of-range slot reads as "", an unknown or empty name as -1.
template <int N> struct SlotNames {
    std::array<std::string, N> names{};

    static bool inRange(int slot) { return slot >= 0 && slot < N; }
    static unsigned bit(int slot) { return inRange(slot) ? 1u << slot : 0u; }

    int byName(std::string_view name) const {
        if (name.empty()) return -1;
        for (int i = 0; i < N; ++i)
            if (names[i] == name) return i;
        return -1;
    }
    std::string_view name(int slot) const { return inRange(slot) ? std::string_view(names[slot]) : ""; }
    void rename(int slot, std::string name) {
        if (inRange(slot)) names[slot] = std::move(name);
    }
    /// The bits of the named slots together; an unknown name adds none.
    unsigned mask(std::initializer_list<std::string_view> named) const {
        unsigned m = 0;
        for (auto n : named) m |= bit(byName(n));
        return m;
    }
};

} // namespace fm
