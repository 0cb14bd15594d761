#pragma once
// CheatMenuButton: one item of the developer item menu, its icon and name; a Control-click puts the
// item into the pockets. The advert rewards window uses the same button to show what an advert gives.
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace fm {

class CheatMenuButton : public Behaviour {
public:
    Ref<UiImage> icon;
    Ref<Text> text;
    int myItemNo = -1;
    FIELDS(icon, text, myItemNo)

    /// Makes a button of `size` under `parent`; `pressable` buttons give their item when pressed.
    static CheatMenuButton* make(Object* parent, glm::vec2 size, bool pressable);
    /// Shows an item: its translated name and its icon.
    void setUpButton(int itemNo);
    /// Gives the item (Control held): its fuel for a fuel item, 1 for a deed or an item that does not
    /// stack, else the menu's amount; a give that does not fit plays the pockets-full sound.
    void pressButton();
    /// The amount a press gives of an item with the menu's chosen amount.
    static int amountFor(int itemNo, int amountToGive);

private:
    void onFrame() override;
};

} // namespace fm
