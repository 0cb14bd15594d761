#pragma once
// Item authoring: tools for the people who write the item catalogue, never linked into the game.
// The price sheet lists every item's sell, buy and craft price; the picture studio renders any item,
// or every furniture or clothing item, to 512 x 512 pictures; the sheet rows draw the same prices as
// a picture with each item's icon, for a quick look over a whole family.
#include "engine/render/Image.h"

#include <string>
#include <vector>

namespace fm {

class Inventory;
struct InventoryItem;

namespace authoring {

/// What making one costs: twice the item's value plus its ingredients' values, shared by the number
/// one making gives; 0 for an item without a recipe or a recipe that gives nothing.
long long craftPrice(const Inventory& catalogue, const InventoryItem& item);
/// "ItemName,Sell Price,Buy Price,Price to Craft", then one line per catalogue row in id order.
std::string priceSheet(const Inventory& catalogue);

/// Where the studio puts an item and how: the model to show, the studio spot, its scale and turn.
struct Placement {
    std::string model;
    std::string anchor;
    float scale = 1;
    float turnDegrees = 0;
    /// Along the model's x, for multi-tile furniture (-0.25 x its width in tiles).
    float shiftX = 0;
};
/// The first rule that applies: the alternative drop model when forced, clothing on the mannequin's
/// part (or nothing for a kind it has no part for), furniture at its own scale, else the item's model
/// at the spot for its kind.
Placement placementFor(const Inventory& catalogue, const InventoryItem& item, bool forceUseAltDrop = false);

/// Renders one item's picture, `size` square; empty when it has no model to show or cannot be drawn.
Image itemPicture(const Inventory& catalogue, const InventoryItem& item, int size = 512);
/// Picture file names of a run: the item's name for single pictures, "Furniture_<n>_<name>" and
/// "Clothing_<n>_<name>" for the two series.
std::string pictureName(const std::string& series, int n, const InventoryItem& item);

/// The on-screen sheet: one row per item, its icon, name, sell and buy price, and craft price or "N/A".
Image sheetRows(const Inventory& catalogue, const std::vector<int>& itemIds);

} // namespace authoring
} // namespace fm
