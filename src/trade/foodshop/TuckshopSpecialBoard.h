#pragma once
// TuckshopSpecialBoard: the food shop's menu board. Today's special stands on its shelf, so a
// player can see from the door what the keeper is buying; it changes with the special.
#include "engine/scene/Behaviour.h"

namespace fm {

class TuckshopSpecialBoard : public Behaviour {
public:
    /// Where the special stands.
    Ref<Object> shelf;
    FIELDS(shelf)

    /// Shows the current special on the shelf.
    void setNewSpecial();
    int showing() const { return showing_; }

    void onEnable() override;
    void onStart() override;

private:
    Ref<Object> shown_;
    int showing_ = -1;
};

} // namespace fm
