#pragma once
// ItemDescriptionPanel: the hover description of the item the pointer rests on while a window of
// slots is open and the hand is empty: a top bar in the item's slot colour, its name, its description
// (none for furniture) and the detailed facts of InventoryItemDescription underneath.
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "items/window/InventoryItemDescription.h"

namespace fm {

class ItemDescriptionPanel : public Behaviour {
public:
    Ref<Object> panel;
    Ref<UiImage> descriptionTopBar;
    Ref<Text> InvDescriptionTitle, InvDescriptionText, details;
    FIELDS(panel, descriptionTopBar, InvDescriptionTitle, InvDescriptionText, details)

    InventoryItemDescription specialItemDescription;
    /// The item last described, -1 for none.
    int describedItem = -1;

    void onFrame() override;
    /// Writes the panel for an item.
    void fillHoverDescription(int itemId);
};

} // namespace fm
