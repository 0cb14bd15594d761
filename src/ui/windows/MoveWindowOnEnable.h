#pragma once
// MoveWindowOnEnable: while this window shows, another window steps aside to `moveToPos` so both can be
// read at once (the players list pushes the chat up and away), and goes back to its own place when
// this one closes. The other window's openings meanwhile bob round its moved place.
#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"
#include "ui/windows/WindowAnimator.h"

namespace fm {

class MoveWindowOnEnable : public Behaviour {
public:
    Ref<WindowAnimator> otherWindow;
    vec3 moveToPos{0};
    FIELDS(otherWindow, moveToPos)

    vec3 posToReturnTo{0};

    void onEnable() override;
    void onDisable() override;

private:
    bool moved_ = false;
};

} // namespace fm
