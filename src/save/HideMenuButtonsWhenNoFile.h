#pragma once
// HideMenuButtonsWhenNoFile: on the title, the Load button only shows once there is a slot to load;
// before that a greyed stand-in keeps its place, so the menu keeps its shape and nobody opens an
// empty list.
#include "engine/scene/Behaviour.h"

namespace fm {

class HideMenuButtonsWhenNoFile : public Behaviour {
public:
    Ref<Object> loadButton, loadButtonDummy;
    FIELDS(loadButton, loadButtonDummy)

    void onEnable() override;
    /// Looks again now and then: a slot may be copied into the folder while the title is open.
    void onFrame() override;
    /// Shows the real button or its stand-in by whether any slot folder exists.
    void refresh();

private:
    int framesToNextLook_ = 0;
};

} // namespace fm
