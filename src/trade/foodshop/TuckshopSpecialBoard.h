#pragma once
// TuckshopSpecialBoard: the food shop's menu board. Today's special stands on its shelf, so a
// player can see from the door what the keeper is buying; it changes with the special. Read with
// the Interact button, the board names the special in the conversation window.
#include "townlife/museum/MuseumPieces.h"

#include <string>

namespace fm {

class TuckshopSpecialBoard : public MuseumReadable {
public:
    /// Where the special stands.
    Ref<Object> shelf;
    /// What the board reads while a special is on, and on a day without one.
    std::string signConvo = "FoodShopMenuBoard", emptyConvo = "FoodShopMenuBoardEmpty";
    FIELDS(shelf, signConvo, emptyConvo)

    /// Shows the current special on the shelf.
    void setNewSpecial();
    int showing() const { return showing_; }

    /// Reads the board: its conversation talks about today's special.
    void read() override;
    std::string promptText() const override;

    void onEnable() override;
    void onStart() override;

private:
    Ref<Object> shown_;
    int showing_ = -1;
};

} // namespace fm
