#pragma once
// SlotView: draws one InventorySlot on the interface and lets the pointer work it. The view shows the
// item's icon (its name while the icon is not drawn yet), the amount, a fuel bar for tools and the
// quick-bar selection; it grows when selected and pops its icon when the contents change. A click
// takes the item onto the hand or puts the hand's item down, a right click takes half the stack (a middle click one), a
// shift click moves it across, and a drag carries it to the slot it is released over. Pockets, worn slots, the
// developer menu's bin and the chest window all use it.
#include "engine/scene/Behaviour.h"
#include "engine/ui/Pointer.h"

#include <glm/vec2.hpp>

#include <string>

namespace fm {

class InventorySlot;
class Object;
class Text;
class UiImage;

class SlotView : public Behaviour, public PointerTarget {
public:
    /// Makes a slot view of `size` canvas units under `parent`, drawing `slot`.
    static SlotView* make(InventorySlot& slot, Object* parent, float size = 60);
    /// The slot the pointer rests on, or none.
    static SlotView* hovered();
    /// The view under a window point, or none.
    static SlotView* at(glm::vec2 windowPoint);

    InventorySlot* slot = nullptr;
    /// A quick-bar slot: a tap on it in play selects what is held.
    bool quickBar = false;
    /// Written faintly in the slot while it is empty (the worn slots name their kind).
    std::string emptyLabel;
    /// Shown even while the bag is closed (quick bar); otherwise the owner shows and hides it.
    UiImage* back = nullptr;
    UiImage* icon = nullptr;
    UiImage* fuelFill = nullptr;
    Text* name = nullptr;
    Text* amount = nullptr;

    /// Redraws from the slot; called every frame while shown.
    void draw();

    void onPointerEnter(const PointerEvent& e) override;
    void onPointerExit(const PointerEvent& e) override;
    void onClick(const PointerEvent& e) override;
    bool wantsDrag() const override { return true; }
    void onBeginDrag(const PointerEvent& e) override;
    void onEndDrag(const PointerEvent& e) override;

private:
    void onFrame() override;
    void onDisable() override;
    void animate(float dt);
    int shownItem_ = -2, shownStack_ = -1;
    bool shownSelected_ = false;
    float selectT_ = 1, updateT_ = 1, scaleFrom_ = 1;
    bool draggedFromHere_ = false;
};

} // namespace fm
