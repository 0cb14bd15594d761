#pragma once
#include <algorithm>
#include <vector>

namespace fm {

/// The enabled instances of one behaviour type, in the order they were enabled, for the passes that
/// visit only those each frame (cameras, lights, renderers). The type adds itself from onEnable and
/// takes itself out from onDisable and its destructor; adding twice keeps one entry.
template <class T> class EnabledList {
public:
    static const std::vector<T*>& all() { return list(); }
    static void add(T* item) {
        if (std::find(list().begin(), list().end(), item) == list().end()) list().push_back(item);
    }
    static void remove(T* item) { std::erase(list(), item); }

private:
    static std::vector<T*>& list() {
        static std::vector<T*> items;
        return items;
    }
};

} // namespace fm
