// Controller navigation: moving the selection between buttons and text fields by direction.
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Events.h"
#include "engine/ui/Rect.h"
#include "engine/ui/TextField.h"

#include <algorithm>
#include <cmath>

namespace fm {

namespace {
Ref<Object>& navigationRoot() {
    static Ref<Object> root;
    return root;
}

/// The interactable buttons and text fields under one root.
void collect(Object& root, std::vector<UiRect*>& out) {
    std::vector<Button*> buttons;
    root.getAllInChildren(buttons);
    for (auto* b : buttons)
        if (b->isInteractable() && b->get<UiRect>()) out.push_back(b->get<UiRect>());
    std::vector<TextField*> fields;
    root.getAllInChildren(fields);
    for (auto* f : fields)
        if (f->interactable && f->get<UiRect>()) out.push_back(f->get<UiRect>());
}

/// Elements the controller can land on: those of the held window, else those of every drawn canvas.
std::vector<UiRect*> selectables() {
    std::vector<UiRect*> out;
    if (Object* root = navigationRoot().get(); root && root->activeInHierarchy()) {
        collect(*root, out);
        return out;
    }
    for (Canvas* c : Canvas::ordered()) collect(c->object(), out);
    return out;
}
} // namespace

void UiEvents::holdNavigationIn(Object* root) { navigationRoot() = root ? Ref<Object>(root) : Ref<Object>(); }

Object* UiEvents::navigate(glm::vec2 direction) {
    auto all = selectables();
    if (all.empty()) return selected();
    Object* current = selected();
    UiRect* from = current ? current->get<UiRect>() : nullptr;
    if (!from || std::find(all.begin(), all.end(), from) == all.end()) {
        // Reading order: the highest first, then the leftmost.
        auto first = std::min_element(all.begin(), all.end(), [](UiRect* a, UiRect* b) {
            glm::vec2 pa = a->worldPosition(), pb = b->worldPosition();
            return std::abs(pa.y - pb.y) > 1 ? pa.y > pb.y : pa.x < pb.x;
        });
        select(&(*first)->object());
        return selected();
    }
    if (glm::length(direction) < 1e-5f) return current;
    glm::vec2 dir = glm::normalize(direction), origin = from->worldPosition();
    UiRect* best = nullptr;
    float bestScore = 0;
    for (UiRect* r : all) {
        glm::vec2 offset = r->worldPosition() - origin;
        float along = glm::dot(offset, dir);
        if (r == from || along <= 1) continue;
        // Straight ahead beats nearer but off to the side.
        float across = std::abs(offset.x * dir.y - offset.y * dir.x);
        float score = along + 2 * across;
        if (!best || score < bestScore) best = r, bestScore = score;
    }
    if (best) select(&best->object());
    return selected();
}

} // namespace fm
