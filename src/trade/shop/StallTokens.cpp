#include "trade/shop/StallTokens.h"

#include "engine/ui/Format.h"
#include "input/phone/TransLoader.h"
#include "items/catalogue/Inventory.h"
#include "residents/ConversationManager.h"
#include "trade/give/GiveNPC.h"
#include "trade/shop/OptionAmount.h"
#include "trade/shop/ShopBuyDrop.h"
#include "ui/looks/UIAnimationManager.h"

namespace fm::stalltokens {

namespace {
const ShopBuyDrop* stallBeingBought() {
    const GiveNPC* give = GiveNPC::give;
    return give ? give->dropToBuy.get() : nullptr;
}
} // namespace

std::optional<std::string> buyItemName() {
    const ShopBuyDrop* drop = stallBeingBought();
    const Inventory* pockets = Inventory::instance();
    const InventoryItem* item = drop && pockets ? pockets->item(drop->myItemId) : nullptr;
    if (!item) return std::nullopt;
    const std::string name = item->getInvItemName();
    const UIAnimationManager* looks = UIAnimationManager::manage;
    return looks ? looks->GetItemColorTag(name) : name;
}

std::optional<std::string> buyItemPrice() {
    const ShopBuyDrop* drop = stallBeingBought();
    if (!drop) return std::nullopt;
    const UIAnimationManager* looks = UIAnimationManager::manage;
    if (drop->stall.usesPermitPoints) {
        const std::string points = "<sprite=15>" + format::grouped(drop->getPermitPrice());
        return looks ? looks->PointsAmountColorTag(points) : points;
    }
    const int price = drop->stall.recipesOnly ? ShopBuyDrop::getRecipePrice() : drop->getSellPrice();
    const std::string money = "<sprite=11>" + format::grouped(price);
    const std::string shown = looks ? looks->MoneyAmountColorTag(money) : money;
    if (!drop->stall.gives10 || drop->stall.recipesOnly) return shown;
    // By the piece: the picker opens with the options to choose how many.
    if (OptionAmount* amount = GiveNPC::optionAmountWindow()) amount->SetToBuyingItem();
    if (ConversationManager* runner = ConversationManager::manage) runner->showOptionAmountWindow = true;
    return shown + " " + TransLoaderHalper::ToTrans("each");
}

} // namespace fm::stalltokens
