/*
 * Builds an item row out of scene objects and repaints it for the list it stands in. make creates
 * the background, picture, texts and two corner marks once; the fill methods then write into those
 * parts, going through fillCommon for the name, the slot colour and the item id. The picture comes
 * later: onFrame asks ItemIcons until it has one, and a new fill starts the asking again. The mark
 * for a recipe that can be made is a snapshot taken from CraftingManager, so it changes only when
 * the row is refilled or updateIfCanBeCrafted is called.
 */
#include "trade/crafting/FillRecipeSlot.h"

#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "items/catalogue/Inventory.h"
#include "items/display/ItemIcons.h"
#include "trade/crafting/CraftingManager.h"
#include "ui/looks/UIAnimationManager.h"

namespace fm {
namespace {

constexpr glm::vec4 inkColour{0.169f, 0.137f, 0.125f, 1}, markGreen{0.353f, 0.620f, 0.251f, 1},
    lockInk{0.169f, 0.137f, 0.125f, 0.85f};

Text* addText(Object* parent, const char* name, float size, TextAlign align, TextVAlign valign) {
    Object* o = Scene::current().create(name, parent);
    Text* t = o->add<Text>();
    t->size = size;
    t->align = align;
    t->valign = valign;
    t->wrap = true;
    t->color = inkColour;
    // Switched off on the texts, the picture and the dots alike; of the images and texts in a row,
    // only the background keeps its default.
    t->raycastTarget = false;
    return t;
}

// The corner decides the direction of the inset, so the dot moves inward: corner (1, 1) is shifted
// by (-5, -5) and corner (0, 1) by (5, -5).
UiImage* addDot(Object* parent, const char* name, glm::vec2 corner, float size, glm::vec4 colour) {
    Object* o = Scene::current().create(name, parent);
    UiRect::addTo(o, corner, corner, corner, {corner.x > 0.5f ? -5.0f : 5.0f, corner.y > 0.5f ? -5.0f : 5.0f},
                  {size, size});
    UiImage* image = o->add<UiImage>();
    image->cornerRadius = -1;
    image->color = colour;
    image->raycastTarget = false;
    return image;
}

} // namespace

REGISTER_BEHAVIOUR(FillRecipeSlot)

FillRecipeSlot* FillRecipeSlot::make(Object* parent, Style style, std::string name) {
    Object* o = Scene::current().create(std::move(name), parent);
    const glm::vec2 size = style == Style::Grid  ? glm::vec2{76.8f, 105.6f}
                           : style == Style::Row ? glm::vec2{688, 70}
                                                 : glm::vec2{380, 46};
    UiRect::addTo(o, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
    auto* slot = o->add<FillRecipeSlot>();
    UiImage* back = o->add<UiImage>();
    back->cornerRadius = style == Style::Grid ? 14 : 12;
    back->color = slot->defualtColor;
    slot->background = back;
    // Ingredient rows are for display and get no Button, so button() is of use on the other two
    // styles only.
    if (style != Style::Ingredient) o->add<Button>();

    // The picture square: the item's slot colour, its name written over it until icons are drawn.
    Object* picture = Scene::current().create("Icon", o);
    if (style == Style::Grid)
        UiRect::addTo(picture, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -6}, {64, 64});
    else
        UiRect::addTo(picture, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {6, 0}, {size.y - 12, size.y - 12});
    UiImage* icon = picture->add<UiImage>();
    icon->cornerRadius = 10;
    icon->raycastTarget = false;
    slot->itemImage = icon;

    Text* nameText = addText(o, "Name", style == Style::Grid ? 12 : 17,
                             style == Style::Grid ? TextAlign::Center : TextAlign::Left, TextVAlign::Middle);
    // In the other styles the name begins size.y + 2 from the left, past the picture, and its
    // width is cut by that plus 110 for the amount. A shop row 70 high starts the name at 72 and
    // cuts 182.
    if (style == Style::Grid) {
        UiRect::addTo(nameText->objectPtr(), {0, 0}, {1, 0}, {0.5f, 0}, {0, 4}, {-6, 36});
        // Long names (and longer languages) shrink to two lines rather than spill over the picture.
        nameText->autoSize = true;
        nameText->minSize = 9;
        nameText->maxSize = 12;
    } else
        UiRect::addTo(nameText->objectPtr(), {0, 0}, {1, 1}, {0, 0.5f}, {size.y + 2, 0}, {-(size.y + 2) - 110, -4});
    slot->itemName = nameText;

    Text* amount = addText(o, "Amount", style == Style::Grid ? 13 : 18, TextAlign::Right, TextVAlign::Middle);
    if (style == Style::Grid)
        UiRect::addTo(amount->objectPtr(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -50}, {-10, 20});
    else
        UiRect::addTo(amount->objectPtr(), {1, 0}, {1, 1}, {1, 0.5f}, {-10, 0}, {104, -4});
    slot->itemAmounts = amount;

    slot->canBeCraftedImage = addDot(o, "CanBeMade", {1, 1}, 14, markGreen);
    // Both marks start hidden; updateIfCanBeCrafted and fillRecipeSlotForCraftUnlock are what
    // switch them.
    slot->canBeCraftedImage->object().setActive(false);
    slot->lockIcon = addDot(o, "Lock", {0, 1}, 14, lockInk);
    slot->lockIcon->object().setActive(false);
    return slot;
}

Button* FillRecipeSlot::button() const { return object().get<Button>(); }

// A comma goes in wherever the digits still to come are a multiple of three: 1234567 has seven, so
// commas fall before indexes 1 and 4, giving 1,234,567. The sign is taken off first so that it is
// not counted as a digit.
std::string FillRecipeSlot::grouped(long long n) {
    const bool negative = n < 0;
    std::string digits = std::to_string(negative ? -n : n), out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return negative ? "-" + out : out;
}

// Having exactly enough counts as enough: 5 of 5 is bold, while 3 of 5 has the 3 wrapped in the
// not-enough colour. The text therefore carries markup.
std::string FillRecipeSlot::amountsText(int amountHave, int amountNeed) {
    const std::string have = std::to_string(amountHave), need = std::to_string(amountNeed);
    if (amountHave < amountNeed) {
        const UIAnimationManager fallback;
        const UIAnimationManager* look = UIAnimationManager::manage ? UIAnimationManager::manage : &fallback;
        return look->WrapStringInNotEnoughColor(have) + " / " + need;
    }
    return "<b>" + have + "</b> / " + need;
}

// The shared first step of the fills. An id without a catalogue item leaves itemInSlot at -1 and
// the name blank, and onFrame then does not ask for a picture. Clearing iconShown_ is what makes a
// reused row fetch the picture of its new item.
void FillRecipeSlot::fillCommon(int itemId) {
    const Inventory* pockets = Inventory::instance();
    const InventoryItem* item = pockets ? pockets->item(itemId) : nullptr;
    itemInSlot = item ? itemId : -1;
    iconShown_ = false;
    if (itemName) itemName->setText(item ? item->getInvItemName() : std::string{});
    if (itemImage && item && UIAnimationManager::manage) {
        glm::vec4 colour = UIAnimationManager::manage->getSlotColour(itemId);
        // A shade darker than the row, so the picture square reads as a slot.
        itemImage->color = {colour.x * 0.9f, colour.y * 0.9f, colour.z * 0.9f, 1};
    }
}

// Tries again each frame until ItemIcons::show reports success, then does nothing until the next
// fill.
void FillRecipeSlot::onFrame() {
    if (iconShown_ || !itemImage || itemInSlot < 0) return;
    if (ItemIcons::show(*itemImage, itemInSlot)) {
        iconShown_ = true;
        // The slot colour gives way to white once the picture is there, and the alpha is kept.
        itemImage->color = {1, 1, 1, itemImage->color.w};
    }
}

void FillRecipeSlot::fillRecipeSlot(int itemId) {
    fillCommon(itemId);
    // This is the only fill that stores showingItemId, and it must do so before
    // updateIfCanBeCrafted reads it. refreshRecipeSlot also refills from this field, so it suits
    // only rows filled through here.
    showingItemId = itemId;
    if (itemAmounts) itemAmounts->setText({});
    updateIfCanBeCrafted();
}

void FillRecipeSlot::updateIfCanBeCrafted() {
    if (!canBeCraftedImage) return;
    // The mark is lit if the own list or at least one alternative can be made, not only the
    // variation on the panel.
    const bool can = CraftingManager::manage && CraftingManager::manage->canBeCraftedInAVariation(showingItemId);
    canBeCraftedImage->object().setActive(can);
}

void FillRecipeSlot::fillRecipeSlotWithCraftAmount(int itemId, int amountBeingCrafted) {
    fillCommon(itemId);
    if (itemAmounts) itemAmounts->setText(std::to_string(amountBeingCrafted));
}

void FillRecipeSlot::fillRecipeSlotWithAmounts(int itemId, int amountHave, int amountNeed) {
    // An ingredient whose id was not filled in leaves the row as it was, with its former texts and
    // amountNeeded.
    if (itemId < 0) return;
    fillCommon(itemId);
    // Kept so that refreshIngredientAmounts can pass the same need back with a fresh count of what
    // is held.
    amountNeeded = amountNeed;
    if (itemAmounts) itemAmounts->setText(amountsText(amountHave, amountNeed));
}

void FillRecipeSlot::fillRecipeSlotForQuestReward(int itemId, int stackAmount) {
    fillCommon(itemId);
    // Rewards are written with separators, 12500 as 12,500, while the craft amount is written
    // plainly.
    if (itemAmounts) itemAmounts->setText(grouped(stackAmount));
}

void FillRecipeSlot::fillRecipeSlotForCraftUnlock(int itemId, bool isUnlocked) {
    fillCommon(itemId);
    if (lockIcon) lockIcon->object().setActive(!isUnlocked);
    if (background) {
        glm::vec4 c = defualtColor;
        // Moves the colour a quarter of the way to black, so a red of 0.965 becomes about 0.724
        // and the alpha stays 1. It starts from defualtColor each time, so repeated calls do not
        // darken the row further.
        if (!isUnlocked) c += (glm::vec4{0, 0, 0, 1} - c) * 0.25f;
        background->color = c;
    }
    if (itemImage) {
        const float t = isUnlocked ? 1.0f : 0.75f;
        // Scales the colour fillCommon has just set for the item, so the fill has to come first.
        itemImage->color = {itemImage->color.x * t, itemImage->color.y * t, itemImage->color.z * t, 1};
    }
}

void FillRecipeSlot::setSlotFull() {
    // Multiplies the default colour rather than the present one, so calling it twice gives the
    // same grey.
    if (background) background->color = glm::vec4{0.65f, 0.65f, 0.65f, 1} * defualtColor;
    if (itemAmounts) itemAmounts->setText({});
}

// Restores the background only. The amount text that setSlotFull cleared stays blank until a fill
// writes it again.
void FillRecipeSlot::setSlotEmpty() {
    if (background) background->color = defualtColor;
}

} // namespace fm
