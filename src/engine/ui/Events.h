#pragma once
// UiEvents: drives the pointer through the interface once a frame, after input is read. The pointer
// is the mouse, or the first finger while fingers are down; press, release, click, hover, drag with
// delta and scroll reach PointerTargets. Also holds the selected element (buttons, text fields).
#include "engine/ui/RayTester.h"

#include <vector>

namespace fm {

class UiEvents {
public:
    /// Everything under a window point, topmost first, over all canvases.
    static std::vector<UiHit> hitsAt(glm::vec2 point);
    /// The topmost object under the point, or none.
    static Object* topmostAt(glm::vec2 point);
    /// True while the pointer is over any interface element (the game then ignores world clicks).
    static bool pointerOverUi();
    static Object* hovered();
    static Object* selected();
    static void select(Object* o);
    static glm::vec2 pointerPosition();

    /// Controller navigation: selects the nearest selectable element (button, text field) lying in
    /// `direction` from the selected one; with nothing selected, the topmost-leftmost one. Returns
    /// the new selection (unchanged when nothing lies that way).
    static Object* navigate(glm::vec2 direction);
    /// Keeps controller navigation inside one window (an on-screen keyboard over another window);
    /// null, or a root that is gone or hidden, lets it reach every canvas again.
    static void holdNavigationIn(Object* root);
    /// Confirms the selected element as a click would.
    static void submit();

    /// Called by the interface module each frame.
    static void process();
    /// Forgets hover, press and selection (scene replaced).
    static void reset();
};

} // namespace fm
