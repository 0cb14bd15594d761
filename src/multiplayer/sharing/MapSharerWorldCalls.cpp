// The receiving side of the host's tile calls: each checks what it will index with, then hands the
// change to the tile grids, which apply it on every peer, the host included.
#include "animals/farm/FarmAnimalManager.h"
#include "interaction/carry/PickUpAndCarry.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "multiplayer/sharing/CallChecks.h"
#include "multiplayer/sharing/MapSharerCallTable.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "world/grid/WorldManager.h"

namespace fm {
namespace check = callcheck;

namespace {
/// The grids, or none (with a note) when this scene has no world.
WorldManager* grids(std::string_view call) {
    // Looked up afresh for each call and not kept, so no handler holds a grid pointer from an
    // earlier scene. Callers must test the result before using it.
    auto* world = WorldManager::instance();
    // The caller's name goes into the note, so a refusal can be traced to the call that met a
    // scene without a world.
    if (!world) check::refuse(call, "there are no tile grids in this scene");
    return world;
}

/// The host's navigation area follows every change of heights, objects, gates and bridges.
void navigationFollows() {
    // The pointer test is the only condition here; no host check is made. A peer whose nav is null
    // simply skips the step.
    if (NetworkNavMesh* area = NetworkNavMesh::nav) area->updateChunkInUse();
}

/// The object on a tile, -1 when there are no grids.
int objectOn(const WorldManager* w, int x, int y) { return w ? w->onTileMap(x, y) : -1; }

/// Animal houses follow what now stands on the tile (host).
void housesFollow(const WorldManager* w, int x, int y, int before) {
    // Reads the new object and its rotation from the grids itself, so it must run after the
    // change, while `before` must have been read ahead of it. If a tile held object 5 and now
    // holds 12, the manager is given 5 as the old and 12 as the new.
    if (w) FarmAnimalManager::CheckIfIsFarmAnimalHouse(x, y, before, w->onTileMap(x, y), w->rotationMap(x, y));
}
} // namespace

// Handles one tile's object in a fixed order: check, loosen carried things, note the old object,
// write or queue the new one, then let houses and navigation catch up. The last two depend on the
// earlier steps having run.
void NetworkMapSharer::onUpdateOnTileObject(std::int32_t newTileType, std::int32_t xPos, std::int32_t yPos) {
    const auto c = calls_->RpcUpdateOnTileObject.name();
    // The checks stop at the first failure and return before any side effect, so a refused call
    // leaves this peer's tiles, carried objects and navigation untouched.
    if (!check::tileObject(c, newTileType, true) || !check::tile(c, xPos, yPos)) return;
    // Whatever rested on or against the changed object may fall now.
    if (isServer()) PickUpAndCarry::ChangeAuthorityOfAllCarryObjectInProximity(xPos, yPos);
    // This may be null, and the handler still goes on: the grid steps are each guarded, and the
    // navigation step needs no grids.
    auto* w = grids(c);
    // Must be read before the update below overwrites the tile; afterwards the old object could no
    // longer be told to the animal houses.
    const int before = objectOn(w, xPos, yPos);
    // While the hold is on, the change is queued instead of written. The leading false marks an
    // object change and true a ground change, so both kinds share one list and keep their order of
    // arrival: object 30 for tile (5, 7) is stored as {false, 30, 5, 7}. Only this handler and
    // onUpdateTileType honour the hold; the others here write at once.
    if (w && w->holdNightChanges)
        w->heldNightChanges.push_back({false, newTileType, xPos, yPos});
    else if (w)
        w->updateOnTileObject(newTileType, xPos, yPos);
    housesFollow(w, xPos, yPos, before);
    navigationFollows();
}

// Changes the ground type under whatever stands on the tile. Unlike the object handlers, it
// refreshes neither animal houses nor navigation.
void NetworkMapSharer::onUpdateTileType(std::int32_t newType, std::int32_t xPos, std::int32_t yPos) {
    const auto c = calls_->RpcUpdateTileType.name();
    // Has to come before the check and the queue, so that both see the replaced value. A call with
    // -1 for tile (10, 20) is checked as type 0 and, during the hold, stored as {true, 0, 10, 20}.
    if (newType == -1) newType = 0; // an empty ground reads as the first type
    if (!check::groundType(c, newType) || !check::tile(c, xPos, yPos)) return;
    auto* w = grids(c);
    if (w && w->holdNightChanges)
        w->heldNightChanges.push_back({true, newType, xPos, yPos});
    else if (w)
        w->updateTileType(newType, xPos, yPos);
}

// The height arrives as a difference, not as a new level, so applying the same call twice would
// move the tile twice.
void NetworkMapSharer::onUpdateTileHeight(std::int32_t tileHeightDif, std::int32_t xPos, std::int32_t yPos) {
    const auto c = calls_->RpcUpdateTileHeight.name();
    // Bounds the step in both directions: -3 passes, while 150 is refused and the tile keeps its
    // height.
    if (!check::inRange(c, "height change", tileHeightDif, -100, 100) || !check::tile(c, xPos, yPos)) return;
    if (auto* w = grids(c)) w->updateTileHeight(tileHeightDif, xPos, yPos);
    // Runs after the height is written, so that carried objects are checked against the new
    // ground. The object handler has the opposite order and deals with them before its change.
    if (isServer()) PickUpAndCarry::checkAllCarryHeight(xPos, yPos);
    navigationFollows();
}

// The object to drop from comes with the call, so this handler never has to read the tile, which
// may already hold something else.
void NetworkMapSharer::onSpawnATileObjectDrop(std::int32_t tileObjectToSpawnFrom, std::int32_t xPos, std::int32_t yPos,
                                              std::int32_t tileStatus) {
    const auto c = calls_->RpcSpawnATileObjectDrop.name();
    if (!check::tileObject(c, tileObjectToSpawnFrom) || !check::tile(c, xPos, yPos)) return;
    if (auto* w = grids(c)) w->spawnTileObjectDrop(tileObjectToSpawnFrom, xPos, yPos, tileStatus);
}

void NetworkMapSharer::onDepositItemIntoChanger(std::int32_t itemDeposit, std::int32_t xPos, std::int32_t yPos) {
    const auto c = calls_->RpcDepositItemIntoChanger.name();
    if (!check::item(c, itemDeposit) || !check::tile(c, xPos, yPos)) return;
    // The pair -1, -1 in the house arguments stands for a tile outside any house. Item 40 at (12,
    // 9) goes on as (40, 12, 9, -1, -1), and the same grid method serves the indoor call with real
    // house coordinates.
    if (auto* w = grids(c)) w->depositItemIntoChanger(itemDeposit, xPos, yPos, -1, -1);
}

void NetworkMapSharer::onDepositItemIntoChangerInside(std::int32_t itemDeposit, std::int32_t xPos, std::int32_t yPos,
                                                      std::int32_t houseX, std::int32_t houseY) {
    const auto c = calls_->RpcDepositItemIntoChangerInside.name();
    // All four coordinates are checked together here, where the outdoor twin checks only the tile
    // pair. The house pair is then passed on in place of -1, -1.
    if (!check::item(c, itemDeposit) || !check::houseTile(c, xPos, yPos, houseX, houseY)) return;
    if (auto* w = grids(c)) w->depositItemIntoChanger(itemDeposit, xPos, yPos, houseX, houseY);
}

// One call carries the house coordinates every time; there is no separate outdoor twin as there is
// for the changers.
void NetworkMapSharer::onPlaceOnTop(std::int32_t newTileId, std::int32_t xPos, std::int32_t yPos, std::int32_t houseX,
                                    std::int32_t houseY) {
    const auto c = calls_->RpcPlaceOnTop.name();
    if (!check::tileObject(c, newTileId, true) || !check::houseTile(c, xPos, yPos, houseX, houseY)) return;
    if (auto* w = grids(c)) w->placeOnTop(newTileId, xPos, yPos, houseX, houseY);
}

void NetworkMapSharer::onSitDown(std::int32_t newSitPosition, std::int32_t xPos, std::int32_t yPos,
                                 std::int32_t houseXPos, std::int32_t houseYPos) {
    const auto c = calls_->RpcSitDown.name();
    // Seat places outside the range, such as -1 or 5, are refused before the grids see them.
    // onGetUp uses the same bounds, so a seat that can be taken can also be given up; change the
    // two together.
    if (!check::inRange(c, "seat place", newSitPosition, 0, 4) ||
        !check::houseTile(c, xPos, yPos, houseXPos, houseYPos))
        return;
    if (auto* w = grids(c)) w->sitDown(newSitPosition, xPos, yPos, houseXPos, houseYPos);
}

void NetworkMapSharer::onGetUp(std::int32_t sitPosition, std::int32_t xPos, std::int32_t yPos, std::int32_t houseXPos,
                               std::int32_t houseYPos) {
    const auto c = calls_->RpcGetUp.name();
    if (!check::inRange(c, "seat place", sitPosition, 0, 4) || !check::houseTile(c, xPos, yPos, houseXPos, houseYPos))
        return;
    if (auto* w = grids(c)) w->getUp(sitPosition, xPos, yPos, houseXPos, houseYPos);
}

void NetworkMapSharer::onEjectItemFromChanger(std::int32_t xPos, std::int32_t yPos) {
    const auto c = calls_->RpcEjectItemFromChanger.name();
    if (!check::tile(c, xPos, yPos)) return;
    // Outdoor form, marked by -1, -1 as for deposits; onEjectItemFromChangerInside reaches the
    // same grid method with a real house.
    if (auto* w = grids(c)) w->ejectItemFromChanger(xPos, yPos, -1, -1);
}

void NetworkMapSharer::onEjectItemFromChangerInside(std::int32_t xPos, std::int32_t yPos, std::int32_t houseXPos,
                                                    std::int32_t houseYPos) {
    const auto c = calls_->RpcEjectItemFromChangerInside.name();
    if (!check::houseTile(c, xPos, yPos, houseXPos, houseYPos)) return;
    if (auto* w = grids(c)) w->ejectItemFromChanger(xPos, yPos, houseXPos, houseYPos);
}

void NetworkMapSharer::onOpenCloseTile(std::int32_t xPos, std::int32_t yPos, std::int32_t newOpenClose) {
    const auto c = calls_->RpcOpenCloseTile.name();
    if (!check::tile(c, xPos, yPos)) return;
    if (auto* w = grids(c)) w->openCloseTile(xPos, yPos, newOpenClose);
    // Opening or closing can change where walkers may pass, so the area is refreshed after the
    // tile has its new state.
    navigationFollows();
}

// The network id is checked and handed on as a number; no object is looked up from it here.
void NetworkMapSharer::onNPCOpenGate(std::int32_t xPos, std::int32_t yPos, NetId npcNetId) {
    const auto c = calls_->RpcNPCOpenGate.name();
    if (!check::tile(c, xPos, yPos) || !check::netId(c, npcNetId)) return;
    if (auto* w = grids(c)) w->npcOpenGate(xPos, yPos, npcNetId);
}

void NetworkMapSharer::onHarvestObject(std::int32_t newStatus, std::int32_t xPos, std::int32_t yPos, bool spawnDrop) {
    const auto c = calls_->RpcHarvestObject.name();
    if (!check::tile(c, xPos, yPos)) return;
    if (auto* w = grids(c)) w->harvestObject(newStatus, xPos, yPos, spawnDrop);
}

void NetworkMapSharer::onDigUpBuriedItemNoise(std::int32_t xPos, std::int32_t yPos) {
    const auto c = calls_->RpcDigUpBuriedItemNoise.name();
    if (!check::tile(c, xPos, yPos)) return;
    if (auto* w = grids(c)) w->digUpBuriedItemNoise(xPos, yPos);
}

// Removes the object without asking for a drop. Navigation still has to follow, since the tile may
// have become passable.
void NetworkMapSharer::onClearOnTileObjectNoDrop(std::int32_t xPos, std::int32_t yPos) {
    const auto c = calls_->RpcClearOnTileObjectNoDrop.name();
    if (!check::tile(c, xPos, yPos)) return;
    if (auto* w = grids(c)) w->clearOnTileObjectNoDrop(xPos, yPos);
    navigationFollows();
}

void NetworkMapSharer::onChangeOnTileObjectNoDrop(std::int32_t newId, std::int32_t xPos, std::int32_t yPos) {
    const auto c = calls_->RpChangeOnTileObjectNoDrop.name();
    if (!check::tileObject(c, newId, true) || !check::tile(c, xPos, yPos)) return;
    if (auto* w = grids(c)) w->changeOnTileObjectNoDrop(newId, xPos, yPos);
    navigationFollows();
}

// Object and status travel in one call, so the tile is corrected as a pair and never shows the new
// object with the old status between two messages.
void NetworkMapSharer::onUpdateOnTileObjectForDesync(std::int32_t currentTileObject, std::int32_t currentTileStatus,
                                                     std::int32_t xPos, std::int32_t yPos) {
    const auto c = calls_->RpcUpdateOnTileObjectForDesync.name();
    if (!check::tileObject(c, currentTileObject, true) || !check::tile(c, xPos, yPos)) return;
    if (auto* w = grids(c)) w->updateOnTileObjectForDesync(currentTileObject, currentTileStatus, xPos, yPos);
}

void NetworkMapSharer::onPlaceMultiTiledObject(std::int32_t multiTiledObjectId, std::int32_t xPos, std::int32_t yPos,
                                               std::int32_t rotation) {
    const auto c = calls_->RpcPlaceMultiTiledObject.name();
    // The rotation is checked along with the object and tile because the three together decide
    // which tiles a large object covers.
    if (!check::tileObject(c, multiTiledObjectId) || !check::tile(c, xPos, yPos) || !check::rotation(c, rotation))
        return;
    auto* w = grids(c);
    // Taken ahead of placing for the same reason as in onUpdateOnTileObject: housesFollow compares
    // it with what the tile holds afterwards.
    const int before = objectOn(w, xPos, yPos);
    if (w) w->placeMultiTiledObject(multiTiledObjectId, xPos, yPos, rotation);
    housesFollow(w, xPos, yPos, before);
    navigationFollows();
}

void NetworkMapSharer::onPlaceBridgeTiledObject(std::int32_t multiTiledObjectId, std::int32_t xPos, std::int32_t yPos,
                                                std::int32_t rotation, std::int32_t length) {
    const auto c = calls_->RpcPlaceBridgeTiledObject.name();
    // A bridge also needs a usable length: 0 or a negative number is refused, and so is one longer
    // than the map size.
    if (!check::tileObject(c, multiTiledObjectId) || !check::tile(c, xPos, yPos) || !check::rotation(c, rotation) ||
        !check::inRange(c, "bridge length", length, 1, WorldManager::mapSize))
        return;
    if (auto* w = grids(c)) w->placeBridgeTiledObject(multiTiledObjectId, xPos, yPos, rotation, length);
    navigationFollows();
}

void NetworkMapSharer::onSetRotation(std::int32_t xPos, std::int32_t yPos, std::int32_t rotation) {
    const auto c = calls_->RpcSetRotation.name();
    if (!check::tile(c, xPos, yPos) || !check::rotation(c, rotation)) return;
    if (auto* w = grids(c)) w->setRotation(xPos, yPos, rotation);
}

// The answer to requestTileRotation, sent to the one client that asked, so the connection argument
// is left unnamed and unused. It goes to takeRotationForTile, not to setRotation, which serves the
// call sent to every peer.
void NetworkMapSharer::onTargetGetRotationForTile(ConnectionId, std::int32_t xPos, std::int32_t yPos,
                                                  std::int32_t rotation) {
    const auto c = calls_->TargetGetRotationForTile.name();
    if (!check::tile(c, xPos, yPos) || !check::rotation(c, rotation)) return;
    if (auto* w = grids(c)) w->takeRotationForTile(xPos, yPos, rotation);
}

void NetworkMapSharer::onPickUpContainerObject(std::int32_t xPos, std::int32_t yPos) {
    const auto c = calls_->RpcPickUpContainerObject.name();
    if (!check::tile(c, xPos, yPos)) return;
    if (auto* w = grids(c)) w->pickUpContainerObject(xPos, yPos, -1, -1);
}

void NetworkMapSharer::onPickUpContainerObjectInside(std::int32_t xPos, std::int32_t yPos, std::int32_t houseX,
                                                     std::int32_t houseY) {
    const auto c = calls_->RpcPickUpContainerObjectInside.name();
    if (!check::houseTile(c, xPos, yPos, houseX, houseY)) return;
    if (auto* w = grids(c)) w->pickUpContainerObject(xPos, yPos, houseX, houseY);
}

void NetworkMapSharer::onRemoveMultiTiledObject(std::int32_t multiTiledObjectId, std::int32_t xPos, std::int32_t yPos,
                                                std::int32_t rotationRemove) {
    const auto c = calls_->RpcRemoveMultiTiledObject.name();
    if (!check::tileObject(c, multiTiledObjectId) || !check::tile(c, xPos, yPos) || !check::rotation(c, rotationRemove))
        return;
    auto* w = grids(c);
    // Removal clears the tile, so this is the last moment at which the old object can be read for
    // housesFollow.
    const int before = objectOn(w, xPos, yPos);
    if (w) w->removeMultiTiledObject(multiTiledObjectId, xPos, yPos, rotationRemove);
    housesFollow(w, xPos, yPos, before);
    navigationFollows();
}

void NetworkMapSharer::onPlaceItemOnToTileObject(std::int32_t give, std::int32_t xPos, std::int32_t yPos) {
    const auto c = calls_->RpcPlaceItemOnToTileObject.name();
    if (!check::item(c, give, true) || !check::tile(c, xPos, yPos)) return;
    if (auto* w = grids(c)) w->placeItemOnToTileObject(give, xPos, yPos);
}

void NetworkMapSharer::onGiveOnTileStatus(std::int32_t give, std::int32_t xPos, std::int32_t yPos) {
    const auto c = calls_->RpcGiveOnTileStatus.name();
    if (!check::tile(c, xPos, yPos)) return;
    // Outdoor status change, again with -1, -1 for the house; onGiveOnTileStatusInside passes the
    // real pair.
    if (auto* w = grids(c)) w->giveOnTileStatus(give, xPos, yPos, -1, -1);
}

void NetworkMapSharer::onUseInstagrow(std::int32_t xPos, std::int32_t yPos) {
    const auto c = calls_->RpcUseInstagrow.name();
    if (!check::tile(c, xPos, yPos)) return;
    if (auto* w = grids(c)) w->useInstagrow(xPos, yPos);
}

void NetworkMapSharer::onGiveOnTileStatusInside(std::int32_t give, std::int32_t xPos, std::int32_t yPos,
                                                std::int32_t houseX, std::int32_t houseY) {
    const auto c = calls_->RpcGiveOnTileStatusInside.name();
    if (!check::houseTile(c, xPos, yPos, houseX, houseY)) return;
    if (auto* w = grids(c)) w->giveOnTileStatus(give, xPos, yPos, houseX, houseY);
}

void NetworkMapSharer::onFillWithWater(std::int32_t xPos, std::int32_t yPos) {
    const auto c = calls_->RpcFillWithWater.name();
    if (!check::tile(c, xPos, yPos)) return;
    if (auto* w = grids(c)) w->fillWithWater(xPos, yPos);
}

// Works both indoors and out through one call, and checks three things before the grids are
// touched: the new object, the colour and the four coordinates. A colour of 300 is refused and the
// object keeps its look.
void NetworkMapSharer::onChangeTileObjectToColourVarient(std::int32_t newItemId, std::int32_t colourId,
                                                         std::int32_t xPos, std::int32_t yPos, std::int32_t houseX,
                                                         std::int32_t houseY) {
    const auto c = calls_->RpcChangeTileObjectToColourVarient.name();
    // The variant is another object of the tile object tables, not a catalogue item.
    if (!check::tileObject(c, newItemId) || !check::inRange(c, "colour", colourId, 0, 255) ||
        !check::houseTile(c, xPos, yPos, houseX, houseY))
        return;
    if (auto* w = grids(c)) w->changeTileObjectToColourVariant(newItemId, colourId, xPos, yPos, houseX, houseY);
}

} // namespace fm
