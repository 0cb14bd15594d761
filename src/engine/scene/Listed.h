#pragma once
#include <algorithm>
#include <vector>

namespace fm {

/// Keeps every live instance of a behaviour type in creation order, so that a pass run every frame
/// (canvases, layout groups) can visit its few instances without scanning the whole scene.
/// Inherit it next to Behaviour: `class Canvas : public Behaviour, public Listed<Canvas>`.
template <class T> class Listed {
public:
    /// Every instance alive, inactive ones and templates included: callers filter what they need.
    static const std::vector<T*>& instances() { return list(); }

protected:
    Listed() { list().push_back(static_cast<T*>(this)); }
    Listed(const Listed&) : Listed() {}
    Listed& operator=(const Listed&) { return *this; }
    ~Listed() { std::erase(list(), static_cast<T*>(this)); }

private:
    static std::vector<T*>& list() {
        static std::vector<T*> all;
        return all;
    }
};

} // namespace fm
