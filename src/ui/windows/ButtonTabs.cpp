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
    for (std::size_t i = 0; i < tabButtons.size(); ++i)
        if (InvButton* tab = tabButtons[i].get())
            tab->onButtonPress.subscribe(this, [this, i] { selectPressedButton(static_cast<int>(i)); });
}

void ButtonTabs::onEnable() {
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
        if (leftAndRightOnly) return pressSide(1);
        ++currentlySelected;
        makeSelection();
        // Both keys in one frame cancel out, as the player pressed them: one step on, one back.
        if (left) {
            --currentlySelected;
            makeSelection();
        }
    } else if (left) {
        if (leftAndRightOnly) return pressSide(0);
        --currentlySelected;
        makeSelection();
    }
}

void ButtonTabs::makeSelection() {
    const int count = static_cast<int>(tabButtons.size());
    if (currentlySelected < 0) currentlySelected = count - 1;
    if (currentlySelected >= count) currentlySelected = 0;
    if (InvButton* tab = tabButtons[static_cast<std::size_t>(currentlySelected)].get()) tab->press();
}

void ButtonTabs::pressSide(int index) {
    InvButton* tab = index < static_cast<int>(tabButtons.size()) ? tabButtons[static_cast<std::size_t>(index)].get()
                                                                  : nullptr;
    if (tab && tab->object().activeInHierarchy())
        tab->press();
    else
        guarded("tab sound", [] { Audio::play(Audio::clip(kCantPressSound), 0.8f); });
}

void ButtonTabs::selectPressedButton(int newSelected) {
    currentlySelected = newSelected;
    if (dummyButtons.empty() || dummyButtons.size() != tabButtons.size()) return;
    for (std::size_t i = 0; i < dummyButtons.size(); ++i)
        if (dummyButtons[i]) dummyButtons[i]->setActive(static_cast<int>(i) == newSelected);
}

REGISTER_BEHAVIOUR(ButtonTabs)

} // namespace fm
