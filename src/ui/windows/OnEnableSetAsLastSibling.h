#pragma once
// OnEnableSetAsLastSibling: a window or box that is drawn above its siblings whenever it shows (a
// question over the buttons that asked it).
#include "engine/scene/Behaviour.h"

namespace fm {

class OnEnableSetAsLastSibling : public Behaviour {
public:
    void onEnable() override;
};

} // namespace fm
