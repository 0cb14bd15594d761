/*
 * Draws the pockets: the quick bar, the bag, the wallet figure, the item in the hand and the name
 * of the selected item. onStart makes one SlotView per slot and builds the name tag once; after
 * that onFrame copies the state of Inventory onto these objects. The helpers it calls use
 * Inventory without a null test of their own, so they rely on the one in onFrame.
 */
#include "items/window/PocketsWindow.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Rect.h"
#include "input/phone/AdUI.h"
#include "items/catalogue/Inventory.h"
#include "items/display/ItemIcons.h"
#include "items/window/SlotView.h"
#include "residents/ConversationManager.h"
#include "ui/journal/MenuButtonsTop.h"

#include <algorithm>

namespace fm {
namespace {
// Puts a comma wherever the digits still to come are a multiple of three: 1234567 gives
// "1,234,567" and 950 stays whole. A minus sign would be counted as a digit, so it expects zero or
// more, as the wallet figure is kept.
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

void PocketsWindow::onCreate() {
    // Icons drawn for an earlier scene may belong to a drawing context that is gone.
    ItemIcons::clear();
}

void PocketsWindow::onStart() {
    if (Button* gifts = giftsButton ? giftsButton->get<Button>() : nullptr)
        gifts->clicked.subscribe(this, [] {
            if (AdUI::Instance) AdUI::Instance->ShowAdItems();
        });
    Inventory* pockets = Inventory::instance();
    if (!pockets || pockets->invSlots.empty()) return;
    // This view is not put in views_, so showSlots does not switch it on or off.
    if (dropSlotHolder) SlotView::make(pockets->weaponSlot, dropSlotHolder.get())->emptyLabel = "Drop";
    for (int i = 0; i < pockets->numberOfSlots; ++i) {
        // The first slotPerRow slots go to the quick bar and the rest to the bag.
        const bool quick = i < pockets->slotPerRow;
        Object* parent = quick ? quickBar.get() : bag.get();
        if (!parent) continue;
        SlotView* view = SlotView::make(pockets->invSlots[static_cast<std::size_t>(i)], parent);
        view->quickBar = quick;
        // Slot order matters here: showHeldName uses the selected slot's number as an index into
        // views_.
        views_.push_back(view);
    }
    buildHeldName();
}

// The tag hangs beside the quick bar, under the same parent, so hiding the bar does not hide it;
// showHeldName has to test for that. Without a quick bar no tag is built and showHeldName returns
// early.
void PocketsWindow::buildHeldName() {
    Object* holder = quickBar ? quickBar->parent() : nullptr;
    if (!holder) return;
    Object* tag = Scene::current().create("HeldName", holder);
    auto* rect = tag->add<UiRect>();
    rect->pivot = {0.5f, 0};
    rect->sizeDelta = {160, 38};
    auto* back = tag->add<UiImage>();
    back->color = {0.965f, 0.918f, 0.816f, 1};
    back->cornerRadius = 19;
    back->shadow = true;
    back->raycastTarget = false;
    Object* label = Scene::current().create("Text", tag);
    auto* labelRect = label->add<UiRect>();
    labelRect->anchorMin = {0, 0};
    labelRect->anchorMax = {1, 1};
    // The label stretches with the tag and stays 20 narrower, so showHeldName has only the tag's
    // width to set.
    labelRect->sizeDelta = {-20, 0};
    auto* text = label->add<Text>();
    text->size = 18;
    text->bold = true;
    text->wrap = false;
    text->align = TextAlign::Center;
    text->valign = TextVAlign::Middle;
    text->raycastTarget = false;
    heldName_ = tag;
    heldNameText_ = text;
    tag->setActive(false);
}

void PocketsWindow::showHeldName() {
    const Inventory* pockets = Inventory::instance();
    if (!heldName_ || !heldNameText_) return;
    const int selected = pockets->selectedSlot;
    const int held = selected >= 0 && selected < static_cast<int>(views_.size())
                         ? pockets->invSlots[static_cast<std::size_t>(selected)].itemNo
                         : -1;
    // A new selection, or a new item in the selected slot, puts the name up again for its few seconds.
    if (selected != namedSlot_ || held != namedItem_) {
        namedSlot_ = selected;
        namedItem_ = held;
        const InventoryItem* item = pockets->item(held);
        heldNameText_->setText(item ? item->getInvItemName() : std::string{});
        heldNameLeft_ = item ? heldNameSeconds : 0;
    }
    // The time runs on while a menu or a hidden bar keeps the name out of sight, so it may be
    // spent before they go away.
    heldNameLeft_ = std::max(0.0f, heldNameLeft_ - Time::delta());
    const bool barShown = quickBar && quickBar->activeInHierarchy();
    const bool shown = heldNameLeft_ > 0 && barShown && !pockets->isMenuOpen() && !heldNameText_->text.empty();
    if (heldName_->activeSelf() != shown) heldName_->setActive(shown);
    if (!shown) return;
    UiRect* rect = heldName_->get<UiRect>();
    const UiRect* slotRect = views_[static_cast<std::size_t>(selected)]->object().get<UiRect>();
    if (!rect || !slotRect) return;
    // The text's width plus 32, but at least 90: a text 100 wide gives 132, one 20 wide gives 90.
    rect->sizeDelta.x = std::max(90.0f, heldNameText_->preferredWidth() + 32);
    const auto corners = slotRect->worldCorners();
    // The two opposite corners give the slot's middle and its higher edge; with the pivot at the
    // tag's bottom centre, the tag sits 14 above the slot.
    rect->setWorldPosition({(corners[0].x + corners[2].x) * 0.5f, std::max(corners[0].y, corners[2].y) + 14});
}

void PocketsWindow::fitGrids() {
    // The bars are as wide as the slots the licences allow: the quick bar 8 to 11 across, the bag
    // 8 to 11 columns over three rows.
    const Inventory* pockets = Inventory::instance();
    const int quick = pockets->usableQuickSlots(), bagColumns = pockets->usableBagSlots() / 3;
    auto fit = [](Object* o, int columns, float padding) {
        if (!o) return;
        if (auto* grid = o->get<GridLayout>()) grid->columns = columns;
        // Eight columns come to 8 * 68 - 8 = 536 for the bag, and with padding of 12 on both sides
        // to 560 for the quick bar.
        if (auto* rect = o->get<UiRect>()) rect->sizeDelta.x = columns * 68.0f - 8 + 2 * padding;
    };
    fit(quickBar.get(), quick, 12);
    fit(bag.get(), bagColumns, 0);
}

void PocketsWindow::showSlots() {
    const Inventory* pockets = Inventory::instance();
    // The quick bar belongs to play: the title, the covering menus and conversations hide it.
    const bool inPlay = MenuButtonsTop::inPlay() && !pockets->menuOpen && !ConversationManager::IsConversationActive();
    if (quickBar && quickBar->activeSelf() != inPlay) quickBar->setActive(inPlay);
    for (SlotView* view : views_) {
        // Quick bar slots need only be unlocked, as the bar itself is hidden above; bag slots also
        // need the pockets open.
        const bool shown = view->slot->slotUnlocked && (view->quickBar || pockets->invOpen);
        if (view->object().activeSelf() != shown) view->object().setActive(shown);
    }
}

void PocketsWindow::followHand() {
    const Inventory* pockets = Inventory::instance();
    const InventoryItem* held = pockets->item(pockets->dragSlot.itemNo);
    if (!hand) return;
    if (hand->activeSelf() != (held != nullptr)) hand->setActive(held != nullptr);
    if (!held) return;
    if (UiRect* r = hand->get<UiRect>()) r->setWorldPosition(Input::mousePosition() + glm::vec2(18, -18));
    // When no icon can be shown, the text below carries the item's name as well as the amount, so
    // the hand is never left blank for want of a picture.
    const bool iconShown = handIcon && ItemIcons::show(*handIcon, pockets->dragSlot.itemNo);
    if (handText) {
        // For items with fuel or a colour variation the stack number is not shown as an amount.
        const std::string amount =
            held->hasFuel || held->hasColourVariation ? std::string{} : slotAmountText(pockets->dragSlot.stack);
        handText->setText(iconShown ? amount : held->getInvItemName() + (amount.empty() ? "" : " x" + amount));
    }
}

void PocketsWindow::onFrame() {
    Inventory* pockets = Inventory::instance();
    if (!pockets) return;
    // Runs before showHeldName, which reads whether the quick bar is active and would otherwise go
    // by the last frame's state.
    showSlots();
    fitGrids();
    if (bagPanel && bagPanel->activeSelf() != pockets->invOpen) bagPanel->setActive(pockets->invOpen);
    // Uses the counting figure that dealWithWallet moves toward `wallet`, so the number rolls
    // instead of jumping.
    if (walletText) walletText->setText("<sprite=11> " + grouped(pockets->shownWalletAmount));
    followHand();
    showHeldName();
}

} // namespace fm
