/*
 * Works out catalogue prices and draws items, as CSV text, single pictures or a sheet of price
 * rows. craftPrice feeds both the text sheet and the rows, so the two show the same number. For a
 * picture, placementFor picks a model and a spot, itemPicture turns them into a camera angle and
 * renders, and sheetRows pastes the result as an icon. Furniture is looked up in the live
 * WorldManager; while there is none, the item's own model is used.
 */
#include "ItemAuthoring.h"

#include "engine/render/Model.h"
#include "items/catalogue/Inventory.h"
#include "items/equipment/EquipWindow.h"
#include "world/grid/WorldManager.h"

#include <cstdio>

namespace fm::authoring {
namespace {
const TileObjectSettings* placedObject(const InventoryItem& item) {
    // The result points into the world's own settings list, so it must not be kept across a change
    // to that list. The first entry with the key wins.
    const WorldManager* world = WorldManager::instance();
    if (!world || item.placeable.empty()) return nullptr;
    for (const TileObjectSettings& s : world->allObjectSettings)
        if (s.key == item.placeable) return &s;
    return nullptr;
}

std::string orDefault(const std::string& own, const std::string& fallback) { return own.empty() ? fallback : own; }
} // namespace

long long craftPrice(const Inventory& catalogue, const InventoryItem& item) {
    // The zero test also guards the division at the end. Value 100, two parts worth 30 and three
    // made at a time: (200 + 60) / 3 = 86, the remainder dropped.
    if (!item.craftable || item.craftable->recipeGiveThisAmount == 0) return 0;
    long long total = 2LL * item.value;
    // An ingredient whose key finds no item adds nothing, so the price comes out lower instead of
    // failing.
    for (const RecipeIngredient& ingredient : item.craftable->itemsInRecipe)
        if (const InventoryItem* part = catalogue.item(catalogue.idOfKey(ingredient.item)))
            total += static_cast<long long>(part->value) * ingredient.amount;
    return total / item.craftable->recipeGiveThisAmount;
}

std::string priceSheet(const Inventory& catalogue) {
    // Fields are written as they stand, unquoted: a name with a comma shows as an extra column, which
    // is how the sheet's readers find such names.
    std::string out = "ItemName,Sell Price,Buy Price,Price to Craft\n";
    for (const InventoryItem& item : catalogue.allItems)
        out += item.itemName + "," + std::to_string(item.value) + "," + std::to_string(2LL * item.value) + "," +
               std::to_string(craftPrice(catalogue, item)) + "\n";
    return out;
}

Placement placementFor(const Inventory& catalogue, const InventoryItem& item, bool forceUseAltDrop) {
    (void)catalogue;
    const EquipWindow& worn = EquipWindow::equip();
    if (forceUseAltDrop && !item.altDropModel.empty()) return {item.altDropModel, "axesAndPickaxes"};
    if (item.equipable && item.equipable->cloths) {
        const Equipable& e = *item.equipable;
        // The order decides for an item with several flags: one marked both dress and shirt goes
        // to dressPos. Both kinds read pathShirtMesh, while shoes and pants share pathUseAltMesh.
        if (e.dress) return {orDefault(e.pathShirtMesh, worn.defaultShirtMesh), "dressPos"};
        if (e.shirt) return {orDefault(e.pathShirtMesh, worn.defaultShirtMesh), "shirtPos"};
        if (e.shoes) return {orDefault(e.pathUseAltMesh, worn.defualtShoeMesh), "shoePos"};
        if (e.pants) return {orDefault(e.pathUseAltMesh, worn.defaultPants), "pantsPos"};
        if (e.hat || e.face) return {e.hatPrefab, "headPos"};
        // The empty model tells itemPicture to return an empty image without loading anything.
        return {};
    }
    if (item.isFurniture) {
        const TileObjectSettings* placed = placedObject(item);
        // Three tiles wide gives scale 0.25 and shift -0.75; two tiles wide keeps 0.45 and shifts
        // -0.5. Single-tile furniture is not shifted.
        const bool wide = placed && placed->isMultiTileObject && placed->xSize > 2;
        Placement p{placed ? placed->model : item.model, "furniturePos", wide ? 0.25f : 0.45f};
        if (placed && placed->isMultiTileObject) p.shiftX = -0.25f * static_cast<float>(placed->xSize);
        return p;
    }
    if (item.fish) return {item.model, "fishPos"};
    if (item.bug) return {item.model, "bugPos"};
    if (item.underwaterCreature) return {item.model, "underWaterCreature"};
    if (item.consumeable) return {item.model, "eatablePos"};
    // Anything that damages wood or stone is shown like a tool, even when isATool is not set.
    const bool cuts = item.damageWood || item.damageHardWood || item.damageStone || item.damageHardStone;
    if (!item.isATool && !cuts) {
        // The half turn reaches the camera in itemPicture, which then looks from 35 + 180 = 215
        // degrees.
        if (!item.placeable.empty()) return {item.model, "placeablePos", 1, 180};
        return {item.model, item.placeableTileType == -1 ? "spawnPos" : "pathPos"};
    }
    return {item.model, "axesAndPickaxes"};
}

Image itemPicture(const Inventory& catalogue, const InventoryItem& item, int size) {
    const Placement p = placementFor(catalogue, item);
    if (p.model.empty()) return {};
    // A model that fails to load or render costs only its own picture: the error is printed with
    // the item's key, and the caller's run goes on.
    try {
        auto model = Model::load(p.model);
        // Tools lie across the picture; everything else is seen from the studio's three-quarter view.
        const glm::vec3 view =
            p.anchor == "axesAndPickaxes" ? glm::vec3{20, 90, 35} : glm::vec3{25, 35 + p.turnDegrees, 0};
        return renderModelIcon(*model, size, view);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", item.key.c_str(), e.what());
        return {};
    }
}

std::string pictureName(const std::string& series, int n, const InventoryItem& item) {
    return series.empty() ? item.itemName : series + "_" + std::to_string(n) + "_" + item.itemName;
}

Image sheetRows(const Inventory& catalogue, const std::vector<int>& itemIds) {
    constexpr int rowHeight = 72, width = 760;
    const glm::u8vec4 cream{246, 234, 208, 255}, ink{43, 35, 32, 255}, teal{47, 143, 157, 255}, green{90, 158, 64, 255},
        red{192, 72, 62, 255};
    // The 36 pixels hold the headings, so three ids give 3 * 72 + 36 = 252. An empty list still
    // gets the height of one row.
    Image sheet(width, std::max(1, static_cast<int>(itemIds.size())) * rowHeight + 36, cream);
    drawLabel(sheet, 8, 10, "ITEM", ink, 2);
    drawLabel(sheet, 300, 10, "SELL", ink, 2);
    drawLabel(sheet, 400, 10, "BUY", ink, 2);
    drawLabel(sheet, 500, 10, "CRAFTABLE", ink, 2);
    drawLabel(sheet, 650, 10, "COST", ink, 2);
    int y = 36;
    // y moves on only after a drawn row, so an unknown id leaves no gap; its unused height stays
    // blank at the bottom.
    for (int id : itemIds) {
        const InventoryItem* item = catalogue.item(id);
        if (!item) continue;
        // A 64-pixel icon with 4 above and below fills the 72-pixel row. Without an icon the row
        // still gets its text.
        if (Image icon = itemPicture(catalogue, *item, 64); !icon.empty()) sheet.paste(icon, 8, y + 4, true);
        drawLabel(sheet, 80, y + 28, item->itemName, ink, 2);
        drawLabel(sheet, 300, y + 28, "C " + std::to_string(item->value), teal, 2);
        drawLabel(sheet, 400, y + 28, "C " + std::to_string(2LL * item->value), teal, 2);
        const bool craftable = item->craftable.has_value();
        drawLabel(sheet, 500, y + 28, craftable ? "True" : "False", craftable ? green : red, 2);
        // A recipe that gives nothing shows "C 0", since "N/A" depends only on whether a recipe
        // exists.
        drawLabel(sheet, 650, y + 28, craftable ? "C " + std::to_string(craftPrice(catalogue, *item)) : "N/A", ink, 2);
        y += rowHeight;
    }
    return sheet;
}

} // namespace fm::authoring
