/*
 * Turns pointer callbacks into button events and a tint on the graphic found at creation. The
 * callbacks keep hover and press flags, and each frame the tint is chosen from them and multiplied
 * into the base colour.
 */
#include "engine/ui/Button.h"

#include "engine/scene/Registry.h"
#include "engine/ui/Events.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Group.h"

namespace fm {

void Button::onCreate() {
    if (auto* g = get<Graphic>()) {
        graphic_ = Ref<Graphic>(g);
        baseColor_ = g->color;
    }
}

bool Button::isInteractable() const { return interactable && UiGroup::interactableAt(object()); }

void Button::applyTint() {
    Graphic* g = graphic_.get();
    if (!g) return;
    // The first state that holds wins, so a selected button under the pointer shows selectedTint,
    // not hoverTint.
    glm::vec4 tint = !isInteractable() ? disabledTint
                     : held_           ? pressedTint
                     : selected_       ? selectedTint
                     : hovered_        ? hoverTint
                                       : normalTint;
    g->color = baseColor_ * tint;
}

void Button::onFrame() {
    // Others may recolour the graphic; a colour we did not set becomes the new base.
    if (Graphic* g = graphic_.get(); g && g->color != lastSet_) baseColor_ = g->color;
    applyTint();
    // Lets the next frame tell our own result from an outside colour. Otherwise the tint would
    // pile up: 0.82 of the base, then 0.67.
    if (Graphic* g = graphic_.get()) lastSet_ = g->color;
}

void Button::onDisable() {
    hovered_ = held_ = false;
    applyTint();
}

void Button::click() {
    if (isInteractable()) clicked.raise();
}

void Button::onPointerEnter(const PointerEvent&) {
    hovered_ = true;
    if (isInteractable()) hoverChanged.raise(true);
}

void Button::onPointerExit(const PointerEvent&) {
    hovered_ = false;
    held_ = false;
    if (isInteractable()) hoverChanged.raise(false);
}

void Button::onPointerDown(const PointerEvent&) {
    if (!isInteractable()) return;
    held_ = true;
    pressed.raise();
}

void Button::onPointerUp(const PointerEvent&) {
    // Leaving the button clears held_, so letting go after that raises no release.
    bool was = held_;
    held_ = false;
    if (was && isInteractable()) released.raise();
}

void Button::onClick(const PointerEvent&) {
    if (!isInteractable()) return;
    UiEvents::select(objectPtr());
    clicked.raise();
}

REGISTER_BEHAVIOUR(Button)

} // namespace fm
