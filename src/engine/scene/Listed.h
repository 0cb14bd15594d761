#pragma once
#include <algorithm>
#include <ranges>
#include <vector>

namespace fm {

/// Keeps every live instance of a behaviour type in creation order, so that a pass run every frame
/// (canvases, layout groups) can visit its few instances without scanning the whole scene.
/// Inherit it next to Behaviour: `class Canvas : public Behaviour, public Listed<Canvas>`.
template <class T> class Listed {
public:
    /// Every instance alive, inactive ones and templates included: callers filter what they need.
    static auto instances() {
        return list() | std::views::transform([](Listed* l) { return static_cast<T*>(l); });
    }

protected:
    // The list keeps the base: while this base is being built or torn down the object is not yet (or
    // no longer) a T, so it is only seen as one when the list is read.
    Listed() { list().push_back(this); }
    Listed(const Listed&) : Listed() {}
    Listed& operator=(const Listed&) { return *this; }
    ~Listed() { std::erase(list(), this); }

private:
    static std::vector<Listed*>& list() {
        static std::vector<Listed*> all;
        return all;
    }
};

} // namespace fm
