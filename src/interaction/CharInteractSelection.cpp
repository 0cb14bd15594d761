// The local player's aim: the tile 2 units ahead of it, snapped to the grid and clamped to the island;
// the selection record refreshed when the aimed tile or the held item changes; the highlighter's target.
#include "engine/core/Time.h"
#include "engine/math/Maths.h"
#include "engine/scene/Object.h"
#include "input/InputMaster.h"
#include "interaction/CharInteract.h"
#include "interaction/TileHighlighter.h"
#include "interaction/carry/CharChestCarrier.h"
#include "items/catalogue/Inventory.h"
#include "items/catalogue/InventoryItem.h"
#include "looks/equip/EquipItemToChar.h"
#include "town/houses/DisplayPlayerHouseTiles.h"
#include "town/houses/HouseDetails.h"
#include "ui/hud/TileObjectHealthBar.h"
#include "world/grid/WorldManager.h"
#include "world/objects/TileObjectView.h"

#include <algorithm>
#include <cmath>

namespace fm {

std::vector<ivec2> CharInteract::listWaitCheckPos;
// The player's own tile first, then the four sides, then the corners: the order in which the interact
// button and its prompt try the tiles around the player.
const std::vector<ivec2> CharInteract::listOffsetDir = {{0, 0},  {0, 1}, {1, 0},   {-1, 0}, {0, -1},
                                                        {-1, 1}, {1, 1}, {-1, -1}, {1, -1}};

ivec2 CharInteract::aimTileOf(vec3 p) {
    const auto axis = [](float v) { return math::truncate(static_cast<float>(math::roundHalfEven(v + 0.5f)) * 0.5f); };
    return {axis(p.x), axis(p.z)};
}

void CharInteract::UpdateTilePositionOfTileHighlighter() {
    if (_isInsidePlayerHouse && hasHouseOrigin) {
        // The aim is a cell of the house's floor; a covered cell stands for the piece it belongs to.
        const ivec2 cell = houseCellOf(object().position() + object().forward() * 2.0f);
        ivec2 target = cell;
        if (InsideHouseDetails && InsideHouseDetails->houseMapOnTile(cell.x, cell.y) < -1) {
            const vec2 origin =
                WorldManager::instance()->findMultiTileObjectPos(cell.x, cell.y, &InsideHouseDetails->houseMapOnTile);
            target = ivec2(static_cast<int>(origin.x), static_cast<int>(origin.y));
        }
        const InventoryItem* held = myEquip ? myEquip->itemCurrentlyHolding : nullptr;
        if (target != selectedTile || ScheduleForRefreshSelection || held != heldInside_) {
            selectedTile = target;
            ScheduleForRefreshSelection = false;
            heldInside_ = held;
            objectAttacking = insideHouseDisplay ? insideHouseDisplay->viewAt(target.x, target.y) : nullptr;
            canAttackSelectedTile = false;
            RefreshPreview(target.x, target.y);
        }
        if (highLighterChange) {
            highLighterChange->ShowMultiTiled(1, 1);
            highLighterChange->target = playerHouseOrigin + vec3(2.0f * cell.x, 0.05f, 2.0f * cell.y);
        }
        return;
    }
    const vec3 p = IsPlacingDeed ? object().position() + selectPositionOffset + GetHighlighterPosDifFromHoldingDeed()
                                 : object().position() + object().forward() * 2.0f;
    ivec2 tile = aimTileOf(p);
    tile = glm::clamp(tile, ivec2(0), ivec2(WorldManager::mapSize - 1));
    if (IsSelectionScheduledForRefresh(tile.x, tile.y)) RefreshTileSelection(tile.x, tile.y);
}

bool CharInteract::IsSelectionScheduledForRefresh(int x, int y) const {
    const InventoryItem* held = myEquip ? myEquip->itemCurrentlyHolding : nullptr;
    return ScheduleForRefreshSelection || ivec2(x, y) != selectedTile || held != lastEquip;
}

void CharInteract::RefreshTileSelection(int xPos, int yPos) {
    const InventoryItem* held = myEquip ? myEquip->itemCurrentlyHolding : nullptr;
    // The marker shows only while the hands hold something that works tiles.
    if (highLighterChange && (held != lastEquip || !lastEquip)) highLighterChange->checkIfHidden(held);
    lastEquip = held;
    ScheduleForRefreshSelection = false;
    auto* world = WorldManager::instance();
    if (!world || !WorldManager::isPositionOnMap(xPos, yPos)) return;
    if (world->onTileMap(xPos, yPos) <= -2) {
        const vec2 origin = world->findMultiTileObjectPos(xPos, yPos);
        selectedTile = ivec2(static_cast<int>(origin.x), static_cast<int>(origin.y));
    } else {
        selectedTile = ivec2(xPos, yPos);
        listWaitCheckPos.clear();
        listWaitCheckPos.push_back(selectedTile);
        const ivec2 own = aimTileOf(object().position());
        for (const ivec2 d : listOffsetDir) {
            const ivec2 candidate = own + d;
            if (candidate == selectedTile) continue;
            if (std::abs(candidate.x - selectedTile.x) > 1 || std::abs(candidate.y - selectedTile.y) > 1) continue;
            listWaitCheckPos.push_back(candidate);
        }
    }
    objectAttacking = world->findTileObjectInUse(selectedTile.x, selectedTile.y);
    // The health bar follows the object in front, and shows once it has been hurt.
    if (TileObjectHealthBar::tile) TileObjectHealthBar::tile->setCurrentlyAttacking(objectAttacking.get());
    canAttackSelectedTile = CheckIfCanDamage(selectedTile);
    UpdateHighlighterPreview(xPos, yPos);
    RefreshPreview(xPos, yPos);
}

void CharInteract::UpdateHighlighterPreview(int x, int y) {
    auto* highlighter = highLighterChange.get();
    auto* world = WorldManager::instance();
    if (!highlighter || !world || !WorldManager::isPositionOnMap(x, y)) return;
    const TileObjectSettings* placing = myEquip && myEquip->itemCurrentlyHolding
                                            ? world->settingsOf(placeableIdOf(*myEquip->itemCurrentlyHolding))
                                            : nullptr;
    if (IsPlacingDeed && placing && placing->isMultiTileObject) {
        // The marker covers the footprint; a bridge's follows the water it would span.
        Footprint f = placing->footprint(placingObjectRotation);
        if (placing->hasBridge) {
            const ivec2 dir = TileObjectSettings::bridgeDirection(placingObjectRotation);
            const int c = dir == ivec2(0) ? 16 : TileObjectSettings::CheckBridgeLength(x, y, dir.x, dir.y);
            if (c <= 15) {
                f = placing->bridgeFootprint(placingObjectRotation, c);
                if (placingObjectRotation == 1) y += 1 - c;
                if (placingObjectRotation == 2) x += 1 - c;
            }
        }
        x = std::clamp(x, 0, WorldManager::mapSize - 1);
        y = std::clamp(y, 0, WorldManager::mapSize - 1);
        highlighter->ShowMultiTiled(f.xExtent, f.yExtent);
        const float h = static_cast<float>(world->heightMap(x, y));
        highlighter->target = vec3(f.xExtent + 2.0f * x - 1, h - 0.5f, f.yExtent + 2.0f * y - 1);
        return;
    }
    const float h = static_cast<float>(world->heightMap(x, y));
    highlighter->ShowNormal();
    highlighter->target = vec3(2.0f * x, h - 0.5f, 2.0f * y);
}

void CharInteract::onFrame() {
    if (!isLocalPlayer()) return;
    if (IsPlacingDeed && !IsStillAttemptingToPlaceDeed()) {
        SetNotPlacingDeed();
        ScheduleForRefreshSelection = true;
    }
    UpdateTilePositionOfTileHighlighter();
    if (highLighterChange) highLighterChange->lerpToTarget(Time::delta());
    LerpObjectPlacedPreview();
    RefreshPreviewOfVehicle();
    placeOnUse();
    showChangerPrompt();
    // The tile being worked is shared so other peers show the hits on it.
    const vec2 working(static_cast<float>(selectedTile.x), static_cast<float>(selectedTile.y));
    if (myEquip && myEquip->usingItem.get() && currentlyAttackingPos.get() != working)
        CmdCurrentlyAttackingPos(selectedTile.x, selectedTile.y);
}

void CharInteract::placeOnUse() {
    // Seeds, saplings, furniture and keys act at the press itself; tools act at their swing's hit.
    InputMaster* in = InputMaster::input;
    Inventory* pockets = Inventory::instance();
    const InventoryItem* held = myEquip ? myEquip->itemCurrentlyHolding : nullptr;
    if (!in || !pockets || !held || !in->Use() || !pockets->CanMoveCharacter()) return;
    // The chest trolley reads the button itself.
    if (CharChestCarrier::standsInForChest(*held)) return;
    // A machine or a silo in front takes what it accepts before anything is put down.
    if (useOnChangerOrSilo() || held->isATool) return;
    // Inside a house, coverings and furniture go down at the press.
    if (_isInsidePlayerHouse) {
        useInsideHouse(*held);
        return;
    }
    // A key is used at the press too, on the shut gate it opens; so is a flower into a bed, or anything else
    // an object takes in.
    if (held->placeable.empty() && held->placeableTileType < 0 && held->spawnPlaceable.empty() &&
        held->canBePlacedOnToTileObject.empty() && !holdsKeyForSelectedTile(*held))
        return;
    doDamage(true);
}

void CharInteract::onChangeAttackingPos(const vec2&, const vec2& now) {
    if (isLocalPlayer()) return;
    auto* world = WorldManager::instance();
    const int x = static_cast<int>(now.x), y = static_cast<int>(now.y);
    if (!world || !WorldManager::isPositionOnMap(x, y)) return;
    objectAttacking = world->findTileObjectInUse(x, y);
    currentlyAttackingId = world->onTileMap(x, y);
}

} // namespace fm
