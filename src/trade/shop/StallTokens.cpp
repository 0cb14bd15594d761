/*
 * Builds the pieces of text a keeper's buying lines are filled with, all read from the stall that
 * GiveNPC currently holds as the one to buy from. Each function looks that stall up afresh and
 * gives none when it has nothing to tell. Names, prices and licences are coloured through
 * UIAnimationManager when it exists and returned plain otherwise. Asking for a price can also
 * change the conversation's state, so it is not a pure query.
 */
#include "trade/shop/StallTokens.h"

#include "animals/farm/FarmAnimal.h"
#include "engine/math/Random.h"
#include "engine/ui/Format.h"
#include "input/phone/TransLoader.h"
#include "items/catalogue/Inventory.h"
#include "progression/licences/LicenceManager.h"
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
    const std::string name = drop ? drop->shownName() : std::string();
    // One test covers both cases: no stall being bought from, and a stall with nothing on offer.
    if (name.empty()) return std::nullopt;
    const UIAnimationManager* looks = UIAnimationManager::manage;
    return looks ? looks->GetItemColorTag(name) : name;
}

std::optional<std::string> buyItemPrice() {
    const ShopBuyDrop* drop = stallBeingBought();
    if (!drop) return std::nullopt;
    const UIAnimationManager* looks = UIAnimationManager::manage;
    // Permit-point stalls return here, before the amount picker is reached, even if gives10 is
    // set. The points are a whole-number division: a sell price of 7400 gives 7400 / 500 = 14.
    if (drop->stall.usesPermitPoints) {
        const std::string points = "<sprite=15>" + format::grouped(drop->getPermitPrice());
        return looks ? looks->PointsAmountColorTag(points) : points;
    }
    // The animal test comes first, then the flat recipe price; the item's own value counts only
    // when neither applies.
    const int price = drop->isAnimalStall()     ? drop->animalPrice()
                      : drop->stall.recipesOnly ? ShopBuyDrop::getRecipePrice()
                                                : drop->getSellPrice();
    const std::string money = "<sprite=11>" + format::grouped(price);
    const std::string shown = looks ? looks->MoneyAmountColorTag(money) : money;
    // Recipes and animals are quoted as a single purchase, so gives10 is ignored for them and the
    // picker stays untouched.
    if (!drop->stall.gives10 || drop->stall.recipesOnly || drop->isAnimalStall()) return shown;
    // By the piece: the picker opens with the options to choose how many.
    if (OptionAmount* amount = GiveNPC::optionAmountWindow()) amount->SetToBuyingItem();
    if (ConversationManager* runner = ConversationManager::manage) runner->showOptionAmountWindow = true;
    return shown + " " + TransLoaderHalper::ToTrans("each");
}

std::optional<std::string> licenceType() {
    const ShopBuyDrop* drop = stallBeingBought();
    if (!drop) return std::nullopt;
    std::string text;
    if (drop->isAnimalStall()) {
        const Object* source = drop->animalTemplate();
        const FarmAnimal* animal = source ? source->get<FarmAnimal>() : nullptr;
        text = LicenceManager::getLicenceName(static_cast<int>(InventoryItem::Licence::AnimalHandling));
        // With an unknown template the text is the licence's name alone, without a level.
        if (animal) text += " " + animal->getLicenceLevelText();
    } else {
        const Inventory* pockets = Inventory::instance();
        const InventoryItem* item = pockets ? pockets->item(drop->myItemId) : nullptr;
        if (!item) return std::nullopt;
        text = item->getLicenceLevelText() + LicenceManager::getLicenceName(static_cast<int>(item->requiredToBuy));
    }
    const UIAnimationManager* looks = UIAnimationManager::manage;
    return looks ? looks->GetCharacterNameTag(text) : text;
}

// The first source that applies wins: extra details, then a furniture line, then a clothing line,
// then the plain description. The furniture and clothing lines are drawn from the global generator
// on each call, so asking twice can give different words and moves the generator on.
std::optional<std::string> buyItemDescription() {
    const ShopBuyDrop* drop = stallBeingBought();
    const Inventory* pockets = Inventory::instance();
    const InventoryItem* item = drop && pockets ? pockets->item(drop->myItemId) : nullptr;
    if (!item) return std::nullopt;
    // A found item implies that pockets is set, so it needs no second check from here on.
    if (std::string extra = pockets->getExtraDetails(item->getItemId()); !extra.empty()) return extra;
    if (drop->stall.furnitureOnly)
        return TransLoaderHalper::ToTrans(Random::range(0, 2) == 0 ? "Made by hand by yours truly!"
                                                                   : "Finished that one off today!");
    if (item->equipable && item->equipable->cloths) {
        const UIAnimationManager* looks = UIAnimationManager::manage;
        const std::string you = looks ? looks->GetCharacterNameTag(pockets->playerName) : pockets->playerName;
        switch (Random::range(0, 9)) {
        case 0:
            // The player's name is joined on after translation, so the phrase looked up stays the
            // same for every player.
            return TransLoaderHalper::ToTrans("It feels just right for you,") + " " + you + ".";
        case 1:
            return TransLoaderHalper::ToTrans("The colour is very powerful, y'know?");
        case 2:
            return TransLoaderHalper::ToTrans("It will open your chakras, y'know?");
        case 3:
        // Two draws share this line, so it comes up twice as often as a line with a single number.
        case 8:
            return TransLoaderHalper::ToTrans("I put a lot of myself into this one.");
        case 4:
            return TransLoaderHalper::ToTrans("Do you feel the energy coming from it?");
        case 5:
            return TransLoaderHalper::ToTrans("I feel good things coming to whoever buys it.");
        case 6:
            return TransLoaderHalper::ToTrans("The design just came to me, y'know?");
        default:
            return TransLoaderHalper::ToTrans("Y'know, that would look great on you,") + " " + you + ".";
        }
    }
    return item->getItemDescription(item->getItemId());
}

} // namespace fm::stalltokens
