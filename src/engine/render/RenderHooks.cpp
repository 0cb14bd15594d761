/*
 * Keeps the drawers of all stages in one list sorted by order, and calls those of the requested
 * stage.
 */
#include "engine/render/RenderHooks.h"

#include "engine/core/Fault.h"

#include <algorithm>
#include <vector>

namespace fm {
namespace {
struct Entry {
    Subscription id;
    RenderStage stage;
    int order;
    RenderHooks::Drawer drawer;
};
std::vector<Entry>& entries() {
    static std::vector<Entry> list;
    return list;
}
Subscription lastId = 0;
} // namespace

Subscription RenderHooks::add(RenderStage stage, int order, Drawer drawer) {
    auto& list = entries();
    list.push_back({++lastId, stage, order, std::move(drawer)});
    // Stable, so drawers of equal order run in the order they were added.
    std::stable_sort(list.begin(), list.end(), [](const Entry& a, const Entry& b) { return a.order < b.order; });
    return lastId;
}

void RenderHooks::remove(Subscription id) {
    std::erase_if(entries(), [&](const Entry& e) { return e.id == id; });
}

void RenderHooks::run(RenderStage stage, const FrameView& view) {
    // A copy, so drawers may add or remove hooks while running; changes take effect from the next
    // run.
    auto snapshot = entries();
    for (auto& e : snapshot)
        if (e.stage == stage) guarded("render hook", [&] { e.drawer(view); });
}

} // namespace fm
