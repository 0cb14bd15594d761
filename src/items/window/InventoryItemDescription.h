#pragma once
// InventoryItemDescription: the facts under an item's name and description in the hover panel,
// drawn from the item's parts: the seasons and days of a crop, what a food gives (hunger time, health,
// stamina, extra points, buffs), how far a sprinkler, tank or special device reaches and how wide a
// bridge is. Each group is shown or hidden whole; the panel lays out the shown ones.
#include <string>
#include <vector>

namespace fm {

struct Consumeable;
struct InventoryItem;
struct TileObjectSettings;

class InventoryItemDescription {
public:
    /// One buff line of a food: its type, the level picture (0 none, 2 or 3) and its duration text.
    struct BuffLine {
        int type = 0;
        int levelPicture = 0;
        std::string seconds;
    };

    bool weaponShown = false;
    std::string weaponDamageText, weaponDPSText;
    bool farmingShown = false;
    std::string farmingDetailText, farmingLengthText;
    bool foodShown = false, healthShown = false, staminaShown = false, healthPlusShown = false,
         staminaPlusShown = false;
    std::string hungerTimerText, healthText, staminaText, healthPlusText, staminaPlusText;
    bool buffsShown = false;
    std::vector<BuffLine> buffs;
    bool windmillCompatible = false, solarCompatible = false;
    bool reachShown = false;
    std::string reachTileText;
    bool bridgeShown = false;
    std::string bridgeWidthText;

    /// Fills every group for the item; `placed` is the tile object it places (none when it places
    /// nothing). Does nothing for no item.
    void fillItemDescription(const InventoryItem* item, const TileObjectSettings* placed);
    /// The hunger time of a food ("45s", "1m", "4m"); empty without a food part.
    static std::string GetHungerTimeText(const Consumeable* food);
    /// A buff's duration: whole minutes above a minute, else seconds ("60s", "1m", "2m").
    static std::string buffDurationText(int seconds);
    /// Float in its shortest plain form (2.5 gives "2.5", 3 gives "3").
    static std::string floatText(float value);
    /// The shown groups as lines of rich text, for the panel.
    std::vector<std::string> lines() const;
};

} // namespace fm
