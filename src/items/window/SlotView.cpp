/*
 * Builds the widgets of a slot, redraws them from its InventorySlot and turns pointer events into
 * calls on the shared Inventory. make() lays out the children and draws once; after that onFrame()
 * compares the slot with what was last shown, starts an animation on a change, draws, and then
 * advances the animations. No item is moved here: clicks and drags hand the slot to Inventory or
 * GiveNPC, and a later frame shows the result. One file-wide pointer remembers the view under the
 * pointer, set on enter and cleared on exit or disable.
 */
#include "items/window/SlotView.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Events.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "input/phone/TransLoader.h"
#include "items/catalogue/Inventory.h"
#include "items/display/ItemIcons.h"
#include "trade/give/GiveNPC.h"
#include "ui/looks/UIAnimationManager.h"

#include <algorithm>
#include <cmath>

namespace fm {
namespace {
constexpr glm::vec4 selectedTeal{0.184f, 0.561f, 0.616f, 1}, emptyColour{0.91f, 0.87f, 0.79f, 1},
    inkColour{0.169f, 0.137f, 0.125f, 1}, creamText{0.965f, 0.918f, 0.816f, 1}, greyedOut{0.65f, 0.65f, 0.65f, 1},
    fuelGreen{0.455f, 0.722f, 0.306f, 1};
constexpr float selectSeconds = 0.5f, updateSeconds = 0.35f, selectedScale = 1.2f;

SlotView* hoveredView = nullptr;

/// The slot is one of the pockets' own (not a chest's, a worn one or the drop slot).
bool indexOfPocket(const Inventory& pockets, const InventorySlot& slot) { return pockets.indexOfSlot(slot) >= 0; }

Object* child(Object* parent, const char* name, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 sizeDelta) {
    Object* o = Scene::current().create(name, parent);
    UiRect* r = o->add<UiRect>();
    r->anchorMin = anchorMin;
    r->anchorMax = anchorMax;
    r->sizeDelta = sizeDelta;
    return o;
}

// Shapes used when the look manager has no authored curve: a swell with a little overshoot.
float easeOutBack(float t) {
    // Starts at 0 and ends at 1 but passes it on the way: the peak is about 1.1 near t = 0.58, so
    // a slot growing from 1 to 1.2 briefly reaches about 1.22.
    const float c = 1.7f, u = t - 1;
    return 1 + (c + 1) * u * u * u + c * u * u;
}
float curveOr(const UiCurve* curve, float t) {
    return curve && !curve->keys.empty() ? curve->evaluate(t) : easeOutBack(std::clamp(t, 0.0f, 1.0f));
}
} // namespace

REGISTER_BEHAVIOUR(SlotView)

SlotView* SlotView::make(InventorySlot& slot, Object* parent, float size) {
    Object* o = Scene::current().create("Slot", parent);
    o->add<UiRect>()->sizeDelta = {size, size};
    SlotView* view = o->add<SlotView>();
    // Only the pointer is kept, so the InventorySlot has to stay alive while the view draws it;
    // with a null slot, drawing and clicks do nothing.
    view->slot = &slot;
    view->back = o->add<UiImage>();
    // A button too, so that keys and a pad can land on the slot and confirm it as a click.
    o->add<Button>();
    // The proportions follow size: 60 gives a corner radius of 12, an icon inset by 8.4 units in
    // total and a name size of 12. Below 50 the name stays at its floor of 10.
    view->back->cornerRadius = size * 0.2f;
    Object* iconObject = child(o, "Icon", {0, 0}, {1, 1}, {-size * 0.14f, -size * 0.14f});
    view->icon = iconObject->add<UiImage>();
    view->icon->raycastTarget = false;
    view->icon->preserveAspect = true;
    Object* nameObject = child(o, "Name", {0, 0}, {1, 1}, {-8, -6});
    view->name = nameObject->add<Text>();
    view->name->size = std::max(10.0f, size * 0.2f);
    // A long word ("Chaussures", "Рубашка") shrinks a little rather than breaking over two lines.
    view->name->autoSize = true;
    view->name->maxSize = view->name->size;
    view->name->minSize = 7;
    view->name->align = TextAlign::Center;
    view->name->valign = TextVAlign::Middle;
    view->name->raycastTarget = false;
    Object* amountObject = child(o, "Amount", {0, 0}, {1, 1}, {-8, -4});
    view->amount = amountObject->add<Text>();
    view->amount->size = 13;
    view->amount->bold = true;
    view->amount->align = TextAlign::Right;
    view->amount->valign = TextVAlign::Bottom;
    view->amount->raycastTarget = false;
    view->amount->autoSize = false;
    Object* barObject = child(o, "Fuel", {0.15f, 0}, {0.85f, 0}, {0, 5});
    barObject->get<UiRect>()->anchoredPosition = {0, 7};
    auto* barBack = barObject->add<UiImage>();
    barBack->color = {0.169f, 0.137f, 0.125f, 0.25f};
    barBack->cornerRadius = -1;
    barBack->raycastTarget = false;
    Object* fillObject = child(barObject, "Fill", {0, 0}, {1, 1}, {0, 0});
    view->fuelFill = fillObject->add<UiImage>();
    view->fuelFill->cornerRadius = -1;
    view->fuelFill->fillMethod = FillMethod::Horizontal;
    view->fuelFill->raycastTarget = false;
    view->draw();
    return view;
}

SlotView* SlotView::hovered() { return hoveredView; }

SlotView* SlotView::at(glm::vec2 windowPoint) {
    // Only the topmost element counts: a slot under another window is out of reach.
    Object* top = UiEvents::topmostAt(windowPoint);
    // The hit may be a child of a slot, so the search climbs until an object with a SlotView turns
    // up; a point over nothing skips the loop and gives null.
    for (Object* o = top; o; o = o->parent())
        if (auto* view = o->get<SlotView>()) return view;
    return nullptr;
}

void SlotView::draw() {
    const Inventory* pockets = Inventory::instance();
    if (!pockets || !slot) return;
    const InventoryItem* def = pockets->item(slot->itemNo);
    const bool shows = ItemIcons::show(*icon, slot->itemNo);
    glm::vec4 colour = emptyColour;
    if (def) colour = UIAnimationManager::manage ? UIAnimationManager::manage->getSlotColour(slot->itemNo) : creamText;
    // Selection replaces the item's own colour and the grey is multiplied in afterwards, so a slot
    // both selected and disabled shows a darkened teal.
    if (slot->isSelected || slot->selectedForGive) colour = selectedTeal;
    back->color = slot->disabledForGive ? colour * greyedOut : colour;
    icon->color = slot->disabledForGive ? greyedOut : glm::vec4(1);
    name->color = amount->color = slot->isSelected || slot->selectedForGive ? creamText : inkColour;
    if (!def && !emptyLabel.empty()) {
        // Fades the name alone: the amount has its own copy of the colour, and the next draw sets
        // the full alpha again.
        name->color.w = 0.45f;
        name->setText(TransLoaderHalper::ToTrans(emptyLabel));
    } else {
        name->setText(def && !shows ? def->getInvItemName() : std::string{});
    }
    // For a fuelled item stack holds the fuel left, which the bar below shows, so it is not
    // written as an amount; items with colour variations show no amount either.
    const bool wholeOnly = def && (def->hasFuel || def->hasColourVariation);
    // A part chosen for giving reads as "part/stack".
    const bool partChosen = def && !wholeOnly && slot->selectedForGive && slot->giveAmount > 0;
    amount->setText(partChosen          ? slotAmountText(slot->giveAmount) + "/" + slotAmountText(slot->stack)
                    : def && !wholeOnly ? slotAmountText(slot->stack)
                                        : std::string{});
    amount->autoSize = slot->stack > 999;
    Object& bar = *fuelFill->object().parent();
    const bool fuelShown = def && def->hasFuel && def->fuelMax > 0 && !slot->disabledForGive;
    if (bar.activeSelf() != fuelShown) bar.setActive(fuelShown);
    if (fuelShown) {
        const glm::vec4 own = def->customFuelColour;
        // A custom colour of zero in all four channels counts as unset and gives way to green; the
        // squared length is held against a tiny limit, not exact zero.
        const bool authored = glm::dot(own, own) >= 1e-10f;
        fuelFill->color = authored ? own : fuelGreen;
        // A stack of 30 with fuelMax 120 fills 0.25; fuelShown has already ruled out a fuelMax of
        // zero.
        fuelFill->fillAmount = std::clamp(float(slot->stack) / float(def->fuelMax), 0.0f, 1.0f);
    }
}

void SlotView::onFrame() {
    if (!slot) return;
    if (slot->itemNo != shownItem_ || slot->stack != shownStack_) {
        // A content change pops the icon from nothing (not the first drawing).
        if (shownItem_ != -2 && slot->itemNo >= 0) updateT_ = 0;
        shownItem_ = slot->itemNo;
        shownStack_ = slot->stack;
    }
    if (slot->isSelected != shownSelected_) {
        shownSelected_ = slot->isSelected;
        selectT_ = 0;
        // Starts from the present scale, so a selection reversed halfway carries on from there
        // without a jump.
        scaleFrom_ = object().localScale().y;
    }
    draw();
    animate(Time::unscaledDelta());
}

void SlotView::animate(float dt) {
    const UIAnimationManager* looks = UIAnimationManager::manage;
    if (selectT_ < 1) {
        // With dt 0.1 and selectSeconds 0.5 each call adds 0.2. The cap makes the last sample fall
        // exactly on 1, after which the block rests until the selection changes.
        selectT_ = std::min(1.0f, selectT_ + dt / selectSeconds);
        const float c = curveOr(
            looks ? (shownSelected_ ? &looks->invSlotSelectedCurve : &looks->invSlotDeselectCurve) : nullptr, selectT_);
        const float to = shownSelected_ ? selectedScale : 1.0f;
        object().setLocalScale(glm::vec3(scaleFrom_ + c * (to - scaleFrom_)));
    }
    if (updateT_ < 1) {
        updateT_ = std::min(1.0f, updateT_ + dt / updateSeconds);
        const float c = curveOr(looks ? &looks->invSlotUpdateCurve : nullptr, updateT_);
        icon->object().setLocalScale(glm::vec3(c));
        glm::vec3 s = amount->object().localScale();
        amount->object().setLocalScale({s.x, c, s.z});
    }
}

void SlotView::onDisable() {
    // A hidden slot keeps no half-played animation.
    if (hoveredView == this) hoveredView = nullptr;
    selectT_ = updateT_ = 1;
    // The selection as last drawn: the slot itself may belong to a window already torn down.
    object().setLocalScale(glm::vec3(shownSelected_ ? selectedScale : 1.0f));
    if (icon) icon->object().setLocalScale(glm::vec3(1));
    if (amount) amount->object().setLocalScale(glm::vec3(1));
}

void SlotView::onPointerEnter(const PointerEvent&) { hoveredView = this; }

void SlotView::onPointerExit(const PointerEvent&) {
    // The next slot's enter may have come before this exit, and its claim must not be wiped.
    if (hoveredView == this) hoveredView = nullptr;
}

void SlotView::onClick(const PointerEvent& e) {
    Inventory* pockets = Inventory::instance();
    if (!pockets || !slot) return;
    // Giving comes first but takes only the pockets' own slots; a click on another slot goes on to
    // the rules below.
    if (GiveNPC::takesSlotClicks() && indexOfPocket(*pockets, *slot)) {
        GiveNPC::give->clickSlotForGive(*slot, e.button);
        return;
    }
    if (!pockets->isMenuOpen()) {
        if (quickBar) pockets->selectQuickSlot(pockets->indexOfSlot(*slot));
        return;
    }
    // A shift click with an item already in hand ends in clickSlot(), as quickMoveSlot() is tried
    // only with an empty hand.
    if (e.button == 1 || e.button == 2)
        pockets->splitSlot(*slot, e.button == 2);
    else if (e.button == 0 && Input::keyHeld("leftShift") && pockets->dragSlot.isEmpty())
        pockets->quickMoveSlot(*slot);
    else if (e.button == 0)
        pockets->clickSlot(*slot);
    pockets->equipNewSelectedSlot();
}

void SlotView::onBeginDrag(const PointerEvent& e) {
    Inventory* pockets = Inventory::instance();
    draggedFromHere_ = false;
    if (!pockets || !slot || !pockets->isMenuOpen() || e.button != 0) return;
    // While giving, the slots are picked, not carried about.
    if (GiveNPC::takesSlotClicks()) return;
    if (!pockets->dragSlot.isEmpty() || slot->isEmpty()) return;
    pockets->clickSlot(*slot);
    // Set only if the click really filled the hand, so onEndDrag() leaves alone an item that this
    // drag did not pick up.
    draggedFromHere_ = !pockets->dragSlot.isEmpty();
}

void SlotView::onEndDrag(const PointerEvent& e) {
    Inventory* pockets = Inventory::instance();
    if (!draggedFromHere_ || !pockets) return;
    draggedFromHere_ = false;
    if (pockets->dragSlot.isEmpty()) return;
    // Released over a slot, this one included, the item is put down as by a click; released
    // elsewhere it goes through returnItemInHand().
    if (SlotView* target = at(e.position); target && target->slot)
        pockets->clickSlot(*target->slot);
    else
        pockets->returnItemInHand();
    pockets->equipNewSelectedSlot();
}

} // namespace fm
