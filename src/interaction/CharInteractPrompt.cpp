// The floating prompt for the tiles in front: a ripe plant says it can be harvested, a gate that it can
// be opened or closed. The tiles are tried in the order the interact button tries them, so the prompt
// names what a press would do.
#include "engine/scene/Object.h"
#include "input/phone/TransLoader.h"
#include "interaction/CharInteract.h"
#include "items/catalogue/Inventory.h"
#include "items/catalogue/InventoryItem.h"
#include "looks/equip/EquipItemToChar.h"
#include "world/grid/WorldManager.h"
#include "world/objects/TileObjectGrowthStages.h"

#include <cmath>

namespace fm {

CharInteract::TilePromptType CharInteract::GetTileCloseToMyPosNeedsPrompt(int& xPos, int& yPos) const {
    if (myEquip && myEquip->IsInsideNonPlayerHouse()) return TilePromptType::None;
    for (const ivec2 tile : listWaitCheckPos) {
        const TilePromptType type = GetTilePopUp(tile.x, tile.y);
        if (type == TilePromptType::None) continue;
        xPos = tile.x;
        yPos = tile.y;
        return type;
    }
    return TilePromptType::None;
}

CharInteract::TilePromptType CharInteract::GetTilePopUp(int x, int y) const {
    const auto* w = WorldManager::instance();
    if (!w || !WorldManager::isPositionOnMap(x, y) || w->onTileMap(x, y) < 0) return TilePromptType::None;
    const vec3 p = object().position();
    const float h = static_cast<float>(w->heightMap(x, y));
    const float dx = p.x - 2.0f * x, dz = p.z - 2.0f * y;
    if (std::sqrt(dx * dx + dz * dz) >= 5 || p.y <= h - 1.5f || p.y >= h + 1.5f) return TilePromptType::None;
    const TileObjectSettings* rules = w->settingsOf(w->onTileMap(x, y));
    if (!rules) return TilePromptType::None;
    if (rules->growthStages > 0) {
        const TileObjectGrowthStages growth(*rules);
        // Only a plant whose picking is a real item answers the button (see the harvest).
        if (growth.harvestItem() >= 0 && growth.canBeHarvested(w->onTileStatusMap(x, y), false))
            return TilePromptType::Harvest;
    }
    if (rules->hasOnOff && !rules->onOff.needsKey() && ivec2(x, y) == selectedTile)
        return w->onTileStatusMap(x, y) != 0 ? TilePromptType::Close : TilePromptType::Open;
    return TilePromptType::None;
}

std::string CharInteract::GetTranslatedStringForTilePromptType(TilePromptType type, int x, int y) const {
    switch (type) {
    case TilePromptType::Harvest:
        return TransLoaderHalper::ToTrans("Harvest");
    case TilePromptType::ItemName: {
        const auto* w = WorldManager::instance();
        const Inventory* catalogue = Inventory::instance();
        const TileObjectSettings* rules = w ? w->settingsOf(w->onTileMap(x, y)) : nullptr;
        const InventoryItem* drop =
            rules && catalogue ? catalogue->item(catalogue->idOfKey(rules->growth.harvestDrop)) : nullptr;
        return drop ? drop->getInvItemName() : std::string();
    }
    case TilePromptType::Open:
        return TransLoaderHalper::ToTrans("Open");
    case TilePromptType::Close:
        return TransLoaderHalper::ToTrans("Close");
    case TilePromptType::None:
        break;
    }
    return {};
}

} // namespace fm
