/*
 * Turns shoulder keys into presses of the tab buttons and keeps the index of the current tab. The
 * keys go to `shoulderKeys`, which either steps through the list or presses one of two sides. The
 * pressed tab then reports back through the subscription made in `onStart`, and
 * `selectPressedButton` stores its index and sets the highlights.
 */
#include "ui/windows/ButtonTabs.h"

#include "engine/audio/Audio.h"
#include "engine/core/Fault.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "input/InputMaster.h"

namespace fm {

namespace {
constexpr const char* kCantPressSound = "sounds/error_bonk.json";
} // namespace

void ButtonTabs::onStart() {
    // Each tab captures its index by value, so the order of `tabButtons` at this moment is the one
    // reported; reordering the list later does not renumber the tabs.
    for (std::size_t i = 0; i < tabButtons.size(); ++i)
        if (InvButton* tab = tabButtons[i].get())
            tab->onButtonPress.subscribe(this, [this, i] { selectPressedButton(static_cast<int>(i)); });
}

void ButtonTabs::onEnable() {
    // This records the first tab and lights it, but does not press its button.
    if (selectFirstButtonOnEnable) selectPressedButton(0);
}

void ButtonTabs::onFrame() {
    const InputMaster* input = InputMaster::input;
    if (!input) return;
    shoulderKeys(input->RB(), input->LB());
}

void ButtonTabs::shoulderKeys(bool right, bool left) {
    if (tabButtons.empty()) return;
    if (right) {
        // With two sides the right key wins when both arrive in one frame, because this returns
        // before the left key is looked at.
        if (leftAndRightOnly) return pressSide(1);
        step(1);
        // Both keys in one frame cancel out, as the player pressed them: one step on, one back.
        if (left) step(-1);
    } else if (left) {
        if (leftAndRightOnly) return pressSide(0);
        step(-1);
    }
}

void ButtonTabs::step(int direction) {
    // Tabs a window hides (the journal before it is unlocked) are passed over, so every press lands
    // on a page the player can see.
    const int count = static_cast<int>(tabButtons.size());
    // One lap at most, so the loop ends even when all tabs are hidden. With 4 tabs, index 3 and
    // direction 1, the index wraps to 0, and goes on to 1 if tab 0 is hidden.
    for (int tried = 0; tried < count; ++tried) {
        currentlySelected += direction;
        if (currentlySelected < 0) currentlySelected = count - 1;
        if (currentlySelected >= count) currentlySelected = 0;
        InvButton* tab = tabButtons[static_cast<std::size_t>(currentlySelected)].get();
        if (tab && tab->object().activeInHierarchy()) {
            tab->press();
            return;
        }
    }
}

void ButtonTabs::pressSide(int index) {
    InvButton* tab =
        index < static_cast<int>(tabButtons.size()) ? tabButtons[static_cast<std::size_t>(index)].get() : nullptr;
    if (tab && tab->object().activeInHierarchy())
        tab->press();
    else
        guarded("tab sound", [] { Audio::play(Audio::clip(kCantPressSound), 0.8f); });
}

void ButtonTabs::selectPressedButton(int newSelected) {
    currentlySelected = newSelected;
    // The index is stored before this check, so stepping works in windows that have no highlights.
    if (dummyButtons.empty() || dummyButtons.size() != tabButtons.size()) return;
    for (std::size_t i = 0; i < dummyButtons.size(); ++i)
        if (dummyButtons[i]) dummyButtons[i]->setActive(static_cast<int>(i) == newSelected);
}

REGISTER_BEHAVIOUR(ButtonTabs)

} // namespace fm
