#pragma once
// SaleValue: what a buyer offers for the items a player puts forward. Each item is worth its value
// times the amount (a fuelled or coloured item once, whatever the amount; a relic sold to a keeper a
// quarter); the Commerce licence adds a twentieth of the offer per level; and a special buyer pays
// its own multiple. Raffle tickets come one per slot of fish during the anniversary week. Worked in
// single precision and rounded half to even, so every player's offer comes out the same.
#include <cstdint>
#include <vector>

namespace fm {

struct InventoryItem;

class SaleValue {
public:
    /// The buyers: a keeper (plain selling), the trapper, the boat, the food shop and the two
    /// competition buyers; the craftsman takes tech donations at his own rate.
    enum class Buyer { Keeper, Trapper, Tech, Boat, FoodShop, BugComp, FishingComp };

    struct Line {
        const InventoryItem* item = nullptr;
        /// How many of the slot go: the chosen part, or the whole stack.
        int amount = 0;
    };

    struct Offer {
        int money = 0;
        int raffleTickets = 0;
        /// At least one line held an item.
        bool found = false;
    };

    /// The buyer's multiple of the offer; 1 for a keeper.
    static float multiplier(Buyer buyer);
    static Offer offerFor(const std::vector<Line>& lines, Buyer buyer, int commerceLevel, bool anniversary);
};

} // namespace fm
