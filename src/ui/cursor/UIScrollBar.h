#pragma once
// UIScrollBar: the scroll bar of a scrolling list. It sizes its handle to the share of the list that
// shows, eases the list toward a target offset, and scrolls by the wheel, the right stick, a press on
// its track or the controller selection moving out of view. The bar enabled last is the active one.
// Beside a list that scrolls by itself (drag and wheel), the bar drives that list and follows it: a drag
// or a wheel turn on the list becomes the bar's new target rather than being eased back.
#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/Rect.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/UiImage.h"

namespace fm {

class UIScrollBar : public Behaviour, public PointerTarget {
public:
    static UIScrollBar* activeScrollBar;
    /// A list shorter than the visible area by more than this never scrolls.
    static constexpr float slack = 5;
    static constexpr float minimumHandle = 15;

    Ref<UiRect> scrollBar, scroolBack, limitWindow, windowThatScrolls;
    bool alwaysScrollWithController = false;
    /// The list's own scrolling, when it has one; the wheel is then left to it.
    Ref<ScrollList> list;
    FIELDS(scrollBar, scroolBack, limitWindow, windowThatScrolls, alwaysScrollWithController, list)

    bool holdingClick = false;
    float windowThatScrollsHeight = 0;
    Ref<UiImage> scrollBackgroundImage;
    vec2 desiredScrollPos{0};

    void resetToTop();
    void sendToBottom();
    void scrollUpOrDown(float amount);
    void moveScrollBarForInvSnapping(float scrollAmount);
    void moveDirectlyToSelectedButton();
    void pressScrollBackAndMoveToPoint();
    /// An element outside the list counts as visible; inside, when it is in or near the visible area.
    bool ifInScrollBarIsVisible(const UiRect& check) const;
    /// The handle's height for a content of `content` in a view of `visible` on a track of `track`.
    static float handleHeight(float content, float visible, float track);

    void onStart() override;
    void onEnable() override;
    void onDisable() override;
    void onFrame() override;
    void onPointerDown(const PointerEvent&) override { pressScrollBackAndMoveToPoint(); }

private:
    float contentHeight() const { return windowThatScrolls ? windowThatScrolls->size().y : 0; }
    float visibleHeight() const { return limitWindow ? limitWindow->size().y : 0; }
    float trackHeight() const { return scroolBack ? scroolBack->size().y : 0; }
    /// Sets the target's y inside the scrollable range (or the top when the list fits).
    void clampTarget(float y);
    void pointerInput();
    /// Where the bar last left the content; a different place next frame means the list moved it.
    float placedY_ = 0;
    bool placed_ = false;
};

} // namespace fm
