/*
 * Keeps a target offset in desiredScrollPos and eases the list toward it each frame. The wheel,
 * the stick, track presses and selection moves change only the target, through clampTarget(),
 * while resetToTop() and sendToBottom() also move the list at once. placedY_ remembers where the
 * easing left the list, so that onFrame() can tell the list's own movement from the bar's.
 */
#include "ui/cursor/UIScrollBar.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Events.h"
#include "input/InputMaster.h"

#include <algorithm>
#include <cmath>

namespace fm {

UIScrollBar* UIScrollBar::activeScrollBar = nullptr;

float UIScrollBar::handleHeight(float content, float visible, float track) {
    if (content <= 0 || visible <= 0) return track;
    // A content of 1000 in a view of 250 on a track of 200 gives 200 / 4 = 50. The minimum is
    // applied last, so it wins even over a shorter track.
    const float h = track / (content / visible);
    return std::max(minimumHandle, std::min(h, track));
}

void UIScrollBar::onStart() {
    if (scroolBack) scrollBackgroundImage = Ref<UiImage>(scroolBack->object().get<UiImage>());
}

void UIScrollBar::onEnable() { activeScrollBar = this; }

void UIScrollBar::onDisable() {
    // Another bar may have been enabled since; its claim must survive this one going away.
    if (activeScrollBar == this) activeScrollBar = nullptr;
}

void UIScrollBar::clampTarget(float y) {
    const float content = contentHeight(), visible = visibleHeight();
    if (content < visible - slack) {
        desiredScrollPos = vec2(0);
        return;
    }
    desiredScrollPos =
        vec2(windowThatScrolls ? windowThatScrolls->anchoredPosition.x : 0, std::clamp(y, 0.0f, content - visible));
}

void UIScrollBar::onFrame() {
    if (!scrollBar || !scroolBack || !windowThatScrolls || !limitWindow) return;
    const float track = trackHeight();
    const bool showHandle = scrollBar->size().y < track;
    scrollBar->object().setActive(showHandle);
    if (scrollBackgroundImage) scrollBackgroundImage->setEnabled(showHandle);
    // Rows added or removed change the range, so the old target is fitted to the new height.
    if (contentHeight() != windowThatScrollsHeight) {
        windowThatScrollsHeight = contentHeight();
        clampTarget(desiredScrollPos.y);
    }
    // The list was dragged or wheeled since the bar's last step: its place is the new target.
    if (list && placed_ && std::abs(windowThatScrolls->anchoredPosition.y - placedY_) > 0.01f)
        clampTarget(windowThatScrolls->anchoredPosition.y);
    const float handle = handleHeight(contentHeight(), visibleHeight(), track);
    scrollBar->sizeDelta.y = handle;
    const vec2 at = windowThatScrolls->anchoredPosition;
    // At 60 frames a second this covers about a sixth of the remaining distance. The clamp makes a
    // frame longer than a tenth of a second land on the target instead of passing it.
    windowThatScrolls->setAnchoredPosition(at + (desiredScrollPos - at) * std::clamp(Time::delta() * 10, 0.0f, 1.0f));
    // Taken after the easing; a value from before it would make the bar's own step look like a
    // drag of the list.
    placedY_ = windowThatScrolls->anchoredPosition.y;
    placed_ = true;
    scrollBar->setAnchoredPosition(vec2(scrollBar->anchoredPosition.x, -desiredScrollPos.y / track * handle));
    if (holdingClick) {
        // While the mouse button is held the press is repeated each frame, so the target follows
        // the pointer along the track.
        const bool held = InputMaster::input && (InputMaster::input->UISelectHeld() || InputMaster::input->UIAltHeld());
        if (InputMaster::usingMouse() && held)
            pressScrollBackAndMoveToPoint();
        else
            holdingClick = false;
    }
    if (activeScrollBar == this) pointerInput();
}

/// The wheel over the list, or the right stick when the selection does not scroll it for us.
void UIScrollBar::pointerInput() {
    if (!InputMaster::input) return;
    const float wheel = InputMaster::input->getScrollWheel();
    if (wheel != 0) {
        // A positive wheel value lowers the offset and so goes toward the top. When the list
        // scrolls by itself nothing is added here, or one turn would count twice.
        if (!list && limitWindow->containsWorld(Input::mousePosition())) scrollUpOrDown(-wheel * 40);
        return;
    }
    if (!InputMaster::usingMouse()) scrollUpOrDown(-InputMaster::input->getRightStick().y * 20);
}

void UIScrollBar::scrollUpOrDown(float amount) {
    if (amount == 0) return;
    clampTarget(desiredScrollPos.y + amount);
}

void UIScrollBar::moveScrollBarForInvSnapping(float scrollAmount) {
    Object* selected = UiEvents::selected();
    // Ignored unless the selection lies inside this bar's list.
    if (selected && windowThatScrolls && selected->isDescendantOf(&windowThatScrolls->object()))
        scrollUpOrDown(scrollAmount);
}

void UIScrollBar::moveDirectlyToSelectedButton() {
    Object* selected = UiEvents::selected();
    if (InputMaster::usingMouse() || !scrollBar || !scrollBar->object().activeSelf()) return;
    if (!selected || !windowThatScrolls || !selected->isDescendantOf(&windowThatScrolls->object())) return;
    const UiRect* rect = selected->get<UiRect>();
    if (!rect) return;
    const float localY = windowThatScrolls->worldToLocal(rect->worldPosition()).y;
    // An element at local y -300 with a height of 40 gives a target of 260, which keeps one
    // element height above it in view.
    clampTarget(-(localY + rect->size().y));
}

void UIScrollBar::pressScrollBackAndMoveToPoint() {
    if (!scroolBack || !scrollBar) return;
    holdingClick = true;
    const float track = trackHeight();
    // Taking off half the handle's height brings the handle's middle, not its top, to the pointer.
    const float d =
        std::clamp(scroolBack->worldPosition().y - Input::mousePosition().y - 0.5f * scrollBar->size().y, 0.0f, track);
    // A distance of 50 on a track of 200 with a content of 1000 asks for offset 250.
    clampTarget(track > 0 ? d / track * contentHeight() : 0);
}

void UIScrollBar::resetToTop() {
    if (windowThatScrolls) windowThatScrolls->setAnchoredPosition(vec2(0));
    desiredScrollPos = vec2(0);
    placed_ = false;
}

// Goes 5 (the slack) beyond the usual end: content 1000 in a view of 250 gives 755, not 750.
void UIScrollBar::sendToBottom() {
    const float content = contentHeight(), visible = visibleHeight();
    desiredScrollPos = content < visible - slack ? vec2(0)
                                                 : vec2(windowThatScrolls ? windowThatScrolls->anchoredPosition.x : 0,
                                                        content - visible + slack);
    if (windowThatScrolls) windowThatScrolls->setAnchoredPosition(desiredScrollPos);
    // Makes onFrame() skip its moved-list check once; otherwise it would take this jump for a drag
    // and clamp the extra slack away.
    placed_ = false;
}

bool UIScrollBar::ifInScrollBarIsVisible(const UiRect& check) const {
    if (!windowThatScrolls || !limitWindow || !check.object().isDescendantOf(&windowThatScrolls->object())) return true;
    const float y = check.worldPosition().y, h = check.size().y;
    const float areaY = limitWindow->worldPosition().y;
    // The margin is 2.7 element heights on both sides: with the area at 100, a view of 250 and a
    // height of 40, a y from -8 to 458 counts as visible.
    return areaY <= y + 2.7f * h && y - 2.7f * h <= areaY + visibleHeight();
}

REGISTER_BEHAVIOUR(UIScrollBar)

} // namespace fm
