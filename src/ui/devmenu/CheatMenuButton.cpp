/*
 * Builds an item button in code, fills it with an item and hands that item out on a press. make()
 * creates the objects and must come first; setUpButton() then sets the id, name and icon, and
 * onFrame() keeps asking for the icon until it is there. A press works out its amount from the
 * item and from the open menu's setting.
 */
#include "ui/devmenu/CheatMenuButton.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "items/catalogue/Inventory.h"
#include "items/display/ItemIcons.h"
#include "presentation/audio/SoundManager.h"
#include "ui/devmenu/CheatScript.h"

namespace fm {

REGISTER_BEHAVIOUR(CheatMenuButton)

CheatMenuButton* CheatMenuButton::make(Object* parent, glm::vec2 size, bool pressable) {
    Scene& scene = Scene::current();
    Object* o = scene.create("Item", parent);
    o->add<UiRect>()->sizeDelta = size;
    UiImage* back = o->add<UiImage>();
    back->color = {1.0f, 0.984f, 0.945f, 1};
    back->cornerRadius = 12;
    auto* button = o->add<CheatMenuButton>();
    if (pressable) {
        Button* b = o->add<Button>();
        b->clicked.subscribe(button, [button] { button->pressButton(); });
    }
    Object* iconObject = scene.create("Icon", o);
    UiRect* ir = iconObject->add<UiRect>();
    ir->anchorMin = {0.5f, 1};
    ir->anchorMax = {0.5f, 1};
    ir->pivot = {0.5f, 1};
    ir->anchoredPosition = {0, -4};
    ir->sizeDelta = {size.x * 0.6f, size.x * 0.6f};
    button->icon = iconObject->add<UiImage>();
    button->icon->preserveAspect = true;
    // The icon and the name take no pointer hits, so a press on them reaches the back, whose
    // object carries the Button.
    button->icon->raycastTarget = false;
    Object* textObject = scene.create("Name", o);
    UiRect* tr = textObject->add<UiRect>();
    tr->anchorMin = {0, 0};
    tr->anchorMax = {1, 0};
    tr->pivot = {0.5f, 0};
    tr->anchoredPosition = {0, 3};
    // For a size of (84, 92) the icon is 50.4 high and the name 33.6, which leaves 1 between them
    // after the insets of 4 at the top and 3 at the bottom. The -6 is taken from the button's
    // width, as the anchors span it.
    tr->sizeDelta = {-6, size.y - size.x * 0.6f - 8};
    button->text = textObject->add<Text>();
    button->text->size = 12;
    button->text->align = TextAlign::Center;
    button->text->valign = TextVAlign::Middle;
    button->text->color = {0.169f, 0.137f, 0.125f, 1};
    button->text->autoSize = true;
    button->text->minSize = 8;
    button->text->maxSize = 12;
    button->text->raycastTarget = false;
    return button;
}

void CheatMenuButton::setUpButton(int itemNo) {
    myItemNo = itemNo;
    const Inventory* pockets = Inventory::instance();
    const InventoryItem* def = pockets ? pockets->item(itemNo) : nullptr;
    // An id without an item, or no inventory yet, clears the name, so a reused button never keeps
    // its old one.
    if (text) text->setText(def ? def->getInvItemName() : std::string{});
    if (icon) ItemIcons::show(*icon, itemNo);
}

void CheatMenuButton::onFrame() {
    // Icons are drawn a few a frame: a button whose icon was not ready asks again.
    if (icon && !icon->enabled() && myItemNo >= 0) ItemIcons::show(*icon, myItemNo);
}

int CheatMenuButton::amountFor(int itemNo, int amountToGive) {
    const Inventory* pockets = Inventory::instance();
    const InventoryItem* def = pockets ? pockets->item(itemNo) : nullptr;
    if (!def) return 0;
    // Tested before stacking, because for a fuel item the amount is its fuel: with fuelMax 300 the
    // result is 300, even when the menu is set to 99.
    if (def->hasFuel) return def->fuelMax;
    if (def->isDeed || !def->checkIfStackable()) return 1;
    return amountToGive;
}

void CheatMenuButton::pressButton() {
    log::info("itemId:{}", myItemNo);
    // A plain press only logs the id.
    if (!Input::keyHeld("leftCtrl")) return;
    Inventory* pockets = Inventory::instance();
    if (!pockets || !pockets->isRealItem(myItemNo)) return;
    // Without a CheatScript the press falls back to an amount of 1.
    const int amount = amountFor(myItemNo, CheatScript::cheat ? CheatScript::cheat->amountToGive : 1);
    if (!pockets->addItemToInventory(myItemNo, amount, true) && SoundManager::Instance)
        SoundManager::Instance->play2DSound(SoundManager::Instance->sounds.pocketsFull.get());
}

} // namespace fm
