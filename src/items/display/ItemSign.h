#pragma once
// ItemSign: the picture on a sign board that shows an item: a little model of the item mounted on the
// board's face, so a sign by a chest or a field reads from afar what is kept or grown there. The
// sign's tile status is the item shown; a negative status shows none. A player holding an item sets
// the sign to it with the interact button.
#include "engine/scene/Behaviour.h"

namespace fm {

class ItemSign : public Behaviour {
public:
    /// Where the item's model is mounted: the middle of the board's face.
    Ref<Object> itemRenderer;
    /// A silo's sign, which shows the feed the silo takes.
    bool isSilo = false;
    FIELDS(isSilo)

    /// The widest a shown model stands on the board, in units, and how far the board leans back.
    static constexpr float kPictureSize = 0.5f;
    static constexpr float kBoardLean = 50;

    /// Shows item `newStatus` on the board, or nothing for a negative or unknown id.
    void updateStatus(int newStatus);
    int showing() const { return showing_; }

private:
    Ref<Object> picture_;
    int showing_ = -1;
};

} // namespace fm
