#pragma once
// blurOnOpen: while a menu that carries it shows (the options window, the players list), the world
// behind it goes soft, so the menu reads clearly over a busy island. The camera asks `menuBlur` each
// frame and draws its depth of field focused in front of the lens, so everything behind is blurred.
#include "engine/scene/Behaviour.h"

namespace fm {

class blurOnOpen : public Behaviour {
public:
    /// How soft the world gets, in pixels of blur radius.
    float blurOnMenu = 5;
    FIELDS(blurOnMenu)

    /// The blur radius the shown menus ask for; 0 while none shows.
    static float menuBlur();

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
};

} // namespace fm
