#include "items/window/PocketsWindow.h"

#include "engine/input/Input.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Rect.h"
#include "items/catalogue/Inventory.h"

namespace fm {
namespace {
constexpr glm::vec4 slotCream{0.957f, 0.918f, 0.835f, 1}, slotTeal{0.161f, 0.588f, 0.58f, 1},
    slotEmpty{0.91f, 0.87f, 0.79f, 1}, inkColour{0.196f, 0.176f, 0.204f, 1}, creamText{0.988f, 0.957f, 0.89f, 1};

Text* addText(Object* parent, const char* name, float size, TextAlign align, TextVAlign valign) {
    Object* o = Scene::current().create(name, parent);
    UiRect* r = o->add<UiRect>();
    r->anchorMin = {0, 0};
    r->anchorMax = {1, 1};
    r->sizeDelta = {-8, -6};
    Text* t = o->add<Text>();
    t->size = size;
    t->align = align;
    t->valign = valign;
    t->wrap = true;
    t->raycastTarget = false;
    return t;
}

std::string grouped(int n) {
    std::string digits = std::to_string(n), out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}
} // namespace

REGISTER_BEHAVIOUR(PocketsWindow)

void PocketsWindow::makeView(InventorySlot& slot, Object* parent) {
    Object* o = Scene::current().create("Slot", parent);
    o->add<UiRect>()->sizeDelta = {60, 60};
    SlotView view;
    view.slot = &slot;
    view.root = o;
    view.back = o->add<UiImage>();
    view.back->cornerRadius = 12;
    Button* button = o->add<Button>();
    button->clicked.subscribe(this, [this, &slot] { clickSlot(slot); });
    view.name = addText(o, "Name", 12, TextAlign::Center, TextVAlign::Middle);
    view.amount = addText(o, "Amount", 14, TextAlign::Right, TextVAlign::Bottom);
    view.amount->bold = true;
    views_.push_back(view);
}

void PocketsWindow::onStart() {
    Inventory* pockets = Inventory::instance();
    if (!pockets || pockets->invSlots.empty()) return;
    for (int i = 0; i < pockets->numberOfSlots; ++i) {
        Object* parent = i < pockets->slotPerRow ? quickBar.get() : bag.get();
        if (parent) makeView(pockets->invSlots[static_cast<std::size_t>(i)], parent);
    }
}

void PocketsWindow::draw(SlotView& view) {
    const Inventory* pockets = Inventory::instance();
    const InventorySlot& slot = *view.slot;
    const bool open = pockets->invOpen;
    const int index = pockets->indexOfSlot(slot);
    const bool shown = slot.slotUnlocked && (index < pockets->slotPerRow || open);
    if (view.root->activeSelf() != shown) view.root->setActive(shown);
    if (!shown) return;
    const InventoryItem* def = pockets->item(slot.itemNo);
    view.back->color = slot.isSelected ? slotTeal : def ? slotCream : slotEmpty;
    const glm::vec4 ink = slot.isSelected ? creamText : inkColour;
    view.name->color = view.amount->color = ink;
    view.name->setText(def ? def->getInvItemName() : std::string{});
    std::string amount = slotAmountText(slot.stack);
    if (def && (def->hasFuel || def->hasColourVariation)) amount.clear();
    view.amount->setText(amount);
}

void PocketsWindow::clickSlot(InventorySlot& slot) {
    Inventory* pockets = Inventory::instance();
    if (!pockets) return;
    if (!pockets->invOpen) {
        // A tap on the quick bar in play picks what is held.
        const int index = pockets->indexOfSlot(slot);
        if (index >= 0 && index < pockets->slotPerRow) {
            pockets->selectedSlot = index;
            pockets->equipNewSelectedSlot();
        }
        return;
    }
    InventorySlot& handSlot = pockets->dragSlot;
    const InventoryItem* inHand = pockets->item(handSlot.itemNo);
    if (Input::keyHeld("leftShift") && handSlot.isEmpty())
        pockets->quickMoveSlot(slot);
    else if (inHand && inHand->checkIfStackable() && handSlot.itemNo == slot.itemNo) {
        slot.updateSlotContentsAndRefresh(slot.itemNo, slot.stack + handSlot.stack);
        handSlot.empty();
    } else
        pockets->swapSlots(handSlot, slot);
    pockets->equipNewSelectedSlot();
}

void PocketsWindow::onFrame() {
    Inventory* pockets = Inventory::instance();
    if (!pockets) return;
    for (auto& view : views_) draw(view);
    if (bagPanel && bagPanel->activeSelf() != pockets->invOpen) bagPanel->setActive(pockets->invOpen);
    if (walletText) walletText->setText("<sprite=11> " + grouped(pockets->shownWalletAmount));
    const InventoryItem* held = pockets->item(pockets->dragSlot.itemNo);
    if (hand) {
        if (hand->activeSelf() != (held != nullptr)) hand->setActive(held != nullptr);
        if (held) {
            if (UiRect* r = hand->get<UiRect>()) r->setWorldPosition(Input::mousePosition() + glm::vec2(24, -24));
            if (handText) {
                const std::string amount = slotAmountText(pockets->dragSlot.stack);
                handText->setText(held->getInvItemName() + (amount.empty() ? "" : "  x" + amount));
            }
        }
    }
    // A right click on a slot while the pockets are open splits it.
    if (pockets->invOpen && Input::pressed("<Mouse>/rightButton"))
        for (auto& view : views_)
            if (view.root->activeSelf())
                if (UiRect* r = view.root->get<UiRect>(); r && r->containsWorld(Input::mousePosition())) {
                    pockets->splitSlot(*view.slot, false);
                    pockets->equipNewSelectedSlot();
                    break;
                }
}

} // namespace fm
