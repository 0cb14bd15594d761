/*
 * Sums the lines in whole money, adds the commerce share, then applies the buyer's multiple, so
 * each step works on the rounded result before it.
 */
#include "trade/shop/SaleValue.h"

#include "engine/math/Maths.h"
#include "items/catalogue/InventoryItem.h"

namespace fm {

float SaleValue::multiplier(Buyer buyer) {
    switch (buyer) {
    case Buyer::Trapper:
        return 2.0f;
    case Buyer::Tech:
        return 6.0f;
    case Buyer::Boat:
        return 1.5f;
    case Buyer::FoodShop:
    case Buyer::BugComp:
    case Buyer::FishingComp:
        return 2.5f;
    case Buyer::Keeper:
        break;
    }
    return 1.0f;
}

SaleValue::Offer SaleValue::offerFor(const std::vector<Line>& lines, Buyer buyer, int commerceLevel, bool anniversary) {
    Offer offer;
    for (const Line& line : lines) {
        const InventoryItem* item = line.item;
        if (!item) continue;
        if (anniversary && item->fish) ++offer.raffleTickets;
        // The first match wins, so a relic with fuel counts once at full value. A keeper's quarter
        // drops the fraction per line: value 10, amount 3 gives 30 / 4 = 7.
        if (item->hasFuel || item->hasColourVariation)
            offer.money += item->value;
        else if (buyer == Buyer::Keeper && item->relic)
            offer.money += item->value * line.amount / 4;
        else
            offer.money += item->value * line.amount;
        offer.found = true;
    }
    // Money 50 at level 1 gives a share of 2.5, rounded to the even 2; a boat then pays 52 * 1.5 =
    // 78.
    const float share = static_cast<float>(offer.money) / 20.0f * static_cast<float>(commerceLevel);
    offer.money += math::roundHalfEven(share);
    if (const float m = multiplier(buyer); m != 1.0f)
        offer.money = math::roundHalfEven(static_cast<float>(offer.money) * m);
    // Tickets are handed out only by a keeper.
    if (buyer != Buyer::Keeper) offer.raffleTickets = 0;
    return offer;
}

} // namespace fm
