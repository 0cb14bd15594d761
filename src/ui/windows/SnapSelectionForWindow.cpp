/*
 * Places the controller selection when the window is enabled, then keeps it within the first shown
 * step by checking every frame from a routine. `onEnable` remembers the earlier selection before
 * `reselectSnap` changes it, and `onDisable` gives it back if that object is still shown.
 */
#include "ui/windows/SnapSelectionForWindow.h"

#include "engine/input/Input.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Events.h"

namespace fm {

namespace {
bool padInUse() { return !Input::mouseInUse(); }
} // namespace

void SnapSelectionForWindow::onEnable() {
    // Read before `reselectSnap`, which may move the selection; read afterwards, it could remember
    // one of this window's own buttons.
    if (moveBackToPreviouslySelected) selectedBefore = Ref<Object>(UiEvents::selected());
    reselectSnap();
}

void SnapSelectionForWindow::onDisable() {
    if (selectedBefore && selectedBefore->activeInHierarchy()) UiEvents::select(selectedBefore.get());
    selectedBefore = {};
}

void SnapSelectionForWindow::reselectSnap() {
    if (padInUse() && chooseFirstActiveChildFromTransform) {
        for (Object* child : chooseFirstActiveChildFromTransform->children())
            if (child->activeInHierarchy()) {
                UiEvents::select(child);
                break;
            }
    }
    // Comes after the child search, so `moveToFirst` wins when both are set.
    if (padInUse() && moveToFirst) UiEvents::select(moveToFirst.get());
    if (!snapToSelectionOrder.empty()) {
        // `moveToTransforms` loops without an end of its own, so the earlier one is stopped first;
        // otherwise each reselect would add another loop.
        stopRoutines("moveToTransforms");
        startRoutine(moveToTransforms(), "moveToTransforms");
    }
}

void SnapSelectionForWindow::reselectDelay() { startRoutine(selectDelay(), "selectDelay"); }

Routine SnapSelectionForWindow::selectDelay() {
    co_await nextFrame();
    reselectSnap();
}

Object* SnapSelectionForWindow::firstShownStep() const {
    for (const Ref<Object>& step : snapToSelectionOrder)
        if (step && step->activeSelf() && step->activeInHierarchy()) return step.get();
    return nullptr;
}

Routine SnapSelectionForWindow::moveToTransforms() {
    for (;;) {
        Object* step = firstShownStep();
        if (padInUse() && step && UiEvents::selected() != step) {
            // A step may be a whole box: its first shown button takes the selection.
            Object* target = step;
            // Only direct children are searched. If none is a shown button, the step itself stays
            // the target.
            if (!step->get<Button>())
                for (Object* child : step->children())
                    if (child->activeInHierarchy() && child->get<Button>()) {
                        target = child;
                        break;
                    }
            Object* selected = UiEvents::selected();
            // A selection anywhere under the step is left alone, so the player can move among a
            // box's buttons without being pulled back to the first one each frame.
            const bool insideStep = selected && selected->activeInHierarchy() && selected->isDescendantOf(step);
            if (selected != target && !insideStep) UiEvents::select(target);
        }
        co_await nextFrame();
    }
}

REGISTER_BEHAVIOUR(SnapSelectionForWindow)

} // namespace fm
