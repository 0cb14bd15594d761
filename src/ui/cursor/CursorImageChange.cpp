/*
 * Places the cursor each frame and runs routines beside that for its picture and for the hover
 * box. follow() writes the world position of this object's own rect, while cursorRoutine() writes
 * the anchored position of the picture, watching the dragged item's id to decide when to slide.
 * setNewHovering() owns the hover box: it hides the box, stops the routine of the previous button
 * and starts one for the new button.
 */
#include "ui/cursor/CursorImageChange.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Events.h"
#include "engine/ui/Rect.h"
#include "input/phone/TransLoader.h"
#include "items/catalogue/Inventory.h"
#include "ui/looks/Sprite.h"

#include <algorithm>

namespace fm {

CursorImageChange* CursorImageChange::change = nullptr;

void CursorImageChange::onCreate() {
    if (isMainCursor) change = this;
}

void CursorImageChange::onDestroy() {
    // Another main cursor may have taken over `change` since, so only the current holder clears
    // it.
    if (change == this) change = nullptr;
}

void CursorImageChange::onEnable() { startRoutine(cursorRoutine(), "cursorRoutine"); }

int CursorImageChange::draggedItem() {
    const Inventory* inventory = Inventory::instance();
    // -1 means that nothing is dragged; cursorRoutine() uses the same value for empty hands.
    return inventory ? inventory->draggedItemId() : -1;
}

/// With a controller the cursor rests on the selection; with the pointer it stays under it.
void CursorImageChange::follow() {
    auto* rect = get<UiRect>();
    if (!rect) return;
    Object* selected = UiEvents::selected();
    const bool pad = !Input::mouseInUse();
    if (pad && selected && selected->activeInHierarchy()) {
        if (auto* target = selected->get<UiRect>()) {
            const auto corners = target->worldCorners();
            // An element given to restOn() keeps its resting point until restOn() names another,
            // so the point applies again whenever the selection comes back to it.
            if (restingOn_.get() == selected)
                rect->setWorldPosition(target->worldPosition() + restOffset_);
            else
                rect->setWorldPosition(vec2(corners[3].x - 6, corners[3].y + 6));
        }
    } else {
        rect->setWorldPosition(Input::mousePosition());
    }
    // With the pointer the picture shows only during a drag; with a pad it also shows while
    // something is selected.
    if (cursorImage) cursorImage->object().setActive((pad && selected) || draggedItem() >= 0);
    ringSelection(pad && selected && selected->activeInHierarchy() ? selected->get<UiRect>() : nullptr);
}

void CursorImageChange::ringSelection(UiRect* target) {
    if (!selectionGlow) return;
    Object& glow = selectionGlow->object();
    if (glow.activeSelf() != (target != nullptr)) glow.setActive(target != nullptr);
    selectionGlow->copyRect = Ref<UiRect>(target);
    // The copy runs each frame, so the ring keeps up with an element that moves or changes size.
    if (target) selectionGlow->copy();
}

void CursorImageChange::onFrame() { follow(); }

void CursorImageChange::restOn(Object& element, vec2 point) {
    restingOn_ = Ref<Object>(&element);
    const auto* rect = element.get<UiRect>();
    // Kept relative to the element: a point (110, 40) on an element at (100, 50) is stored as (10,
    // -10), which follow() adds to wherever the element is by then.
    restOffset_ = rect ? point - rect->worldPosition() : vec2(0);
}

Routine CursorImageChange::cursorRoutine() {
    if (!cursorImage) co_return;
    cursorImage->rect().setAnchoredPosition(vec2(0));
    setSprite(*cursorImage, normalCursor);
    while (!Inventory::instance()) co_await nextFrame();
    int holding = -1;
    for (;;) {
        // `holding` is the item the picture has already moved for; below zero the loop waits for a
        // new drag to begin.
        if (holding < 0) {
            holding = draggedItem();
            if (holding >= 0) co_await moveCursorToPos(dragPos, startDragCursor, dragCursor);
            co_await nextFrame();
            continue;
        }
        const int now = draggedItem();
        if (now == holding) {
            co_await nextFrame();
        } else if (now < 0) {
            co_await moveCursorToPos(vec3(0), startDragCursor, normalCursor);
            holding = -1;
            co_await nextFrame();
        } else {
            // Another item was picked during the drag. The picture goes to half the offset, (9,
            // -9) by default, and the reset to -1 makes the next pass treat the item as a fresh
            // drag and slide to the full offset.
            co_await moveCursorToPos(dragPos * 0.5f, startDragCursor, dragCursor);
            holding = -1;
            co_await nextFrame();
        }
    }
}

Routine CursorImageChange::moveCursorToPos(vec3 desiredPos, std::string startingSprite, std::string endingSprite) {
    setSprite(*cursorImage, startingSprite);
    // The timer gains 10 a second, so the slide lasts about a tenth of a second.
    for (float timer = 0; timer < 1; timer += 10 * Time::delta()) {
        UiRect& rect = cursorImage->rect();
        const vec2 at = rect.anchoredPosition;
        // Each step covers the timer's share of the distance still left, so the slide starts
        // gently: nothing in the first frame, then about a sixth at 60 frames a second, then a
        // third of the rest.
        rect.setAnchoredPosition(at + (vec2(desiredPos) - at) * std::clamp(timer, 0.0f, 1.0f));
        co_await nextFrame();
    }
    setSprite(*cursorImage, endingSprite);
}

void CursorImageChange::setNewHovering(HoverToolTipOnButton* newHovering) {
    // Reporting the same button again must not restart the routine, which would hide and refill
    // the box.
    if (buttonHovering.get() == newHovering) return;
    buttonHovering = Ref<HoverToolTipOnButton>(newHovering);
    if (specialHoverBox) specialHoverBox->setActive(false);
    // Stopped before the new one starts, so that two routines never share the box.
    stopRoutine(specialHoveringRoutine);
    if (newHovering) specialHoveringRoutine = startRoutine(specialHovering(), "specialHovering");
}

Routine CursorImageChange::specialHovering() {
    HoverToolTipOnButton& button = *buttonHovering;
    if (specialHoverBox) {
        // A name alone gets a one-line box; a name with a description gets room for both.
        if (auto* rect = specialHoverBox->get<UiRect>()) {
            rect->setAnchoredPosition(hoverBoxOffset);
            rect->sizeDelta.y = button.hoveringDesc.empty() ? 52.0f : 96.0f;
        }
    }
    if (specialHoverText) specialHoverText->setText(TransLoaderHalper::ToTrans(button.hoveringText));
    if (specialHoverDesc) {
        specialHoverDesc->setText(button.hoveringDesc.empty() ? std::string()
                                                              : TransLoaderHalper::ToTrans(button.hoveringDesc));
        specialHoverDesc->object().setActive(!button.hoveringDesc.empty());
    }
    // The button's own colour is used only when it asks for it; otherwise the default is written
    // back, since the previous button may have left another colour.
    if (specialHoverImage) specialHoverImage->color = button.useHoverColour ? button.hoverColour : defaultHoverColour;
    if (specialHoverBox) specialHoverBox->setActive(true);
    while (buttonHovering) co_await nextFrame();
    specialHoveringRoutine = {};
}

REGISTER_BEHAVIOUR(CursorImageChange)

} // namespace fm
