#pragma once
// ButtonTabs: the shoulder keys of a pad walk the tabs of a tabbed window (the options pages, the
// journal's pages), wrapping at both ends and passing over hidden tabs, by pressing the tab's own
// button so the page changes as a click would. With `leftAndRightOnly` the window has just two sides:
// the right key presses the second tab and the left key the first. Each tab's press, by pointer,
// finger or shoulder key, reports itself through `selectPressedButton`, which lights that tab alone.
#include "engine/scene/Behaviour.h"
#include "ui/buttons/InvButton.h"

#include <vector>

namespace fm {

class ButtonTabs : public Behaviour {
public:
    std::vector<Ref<InvButton>> tabButtons;
    int currentlySelected = 0;
    /// The highlight of each tab, in the same order; used only when there is one per tab.
    std::vector<Ref<Object>> dummyButtons;
    bool selectFirstButtonOnEnable = false;
    bool leftAndRightOnly = false;
    FIELDS(tabButtons, currentlySelected, dummyButtons, selectFirstButtonOnEnable, leftAndRightOnly)

    /// Records the chosen tab and shows its highlight only.
    void selectPressedButton(int newSelected);
    /// The shoulder keys of this frame (right, left) turned into tab presses.
    void shoulderKeys(bool right, bool left);

    void onStart() override;
    void onEnable() override;
    void onFrame() override;

private:
    /// Moves one shown tab in `direction`, wrapping at both ends, and presses it.
    void step(int direction);
    void pressSide(int index);
};

} // namespace fm
