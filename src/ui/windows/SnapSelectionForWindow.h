#pragma once
// SnapSelectionForWindow: where the controller selection goes when a window opens, and where it
// returns when the window closes. The steps in `snapToSelectionOrder` are tried in order every frame,
// so when an earlier one hides (a question box closing) the selection moves on to the next shown one.
// With the pointer in use nothing is selected, so no button lights up under a still mouse.
#include "engine/scene/Behaviour.h"

#include <vector>

namespace fm {

class SnapSelectionForWindow : public Behaviour {
public:
    std::vector<Ref<Object>> snapToSelectionOrder;
    bool moveBackToPreviouslySelected = true;
    Ref<Object> moveToFirst;
    Ref<Object> chooseFirstActiveChildFromTransform;
    FIELDS(snapToSelectionOrder, moveBackToPreviouslySelected, moveToFirst, chooseFirstActiveChildFromTransform)

    Ref<Object> selectedBefore;

    void reselectSnap();
    /// The same one frame later, once a re-sorted list has settled.
    void reselectDelay();
    /// The first shown step of the order, or null.
    Object* firstShownStep() const;

    void onEnable() override;
    void onDisable() override;

private:
    Routine moveToTransforms();
    Routine selectDelay();
};

} // namespace fm
