// The world-sharing object's remote calls themselves: the table's constructor and copy, and the
// plain member functions through which the rest of the game sends each call.

#include "multiplayer/sharing/MapSharerCallTable.h"

namespace fm {

// Gives the game plain methods on the world-sharing object, each of which hands its arguments to
// the method of the same name on a Calls object. That object holds a pointer back to the sharer it
// sends for, and a CallTable owns it, so every sharer needs a table built for itself. Copying is
// the delicate part: a copied table works out its new owner from its own address instead of taking
// over the old pointer. Methods whose names begin with Target take the receiving connection as
// their first argument, while the others take none. No forwarding method checks its arguments,
// looks at whether this peer is the host or returns a result.
NetworkMapSharer::Calls::Calls(NetworkMapSharer* owner) : owner(owner) {}

// The Calls constructor stores the pointer and its body does nothing with it, so a sharer can pass
// its own address here while it is still being constructed.
NetworkMapSharer::CallTable::CallTable(NetworkMapSharer* owner) : calls_(std::make_unique<Calls>(owner)) {}

// Copying the sharer copies this table member by member, and sharing or cloning the old Calls as
// it stands would leave the new sharer sending in the name of the old one. The table therefore
// finds the object it now sits in by address arithmetic. This holds only when both tables are the
// same member of a NetworkMapSharer; a copy made as a loose local variable would compute an owner
// that does not exist.
NetworkMapSharer::CallTable::CallTable(const CallTable& other) {
    // The copy stands at the same place in the new object as `other` in its own.
    const auto* source = reinterpret_cast<const char*>(&other);
    // The address is taken as bytes so that the subtraction below yields a distance in bytes, not
    // in whole objects.
    const auto* sourceOwner = reinterpret_cast<const char*>(other.calls_ ? other.calls_->owner : nullptr);
    // The distance from the old sharer to its table is taken off this table's address. With the
    // old sharer at 0x1000 and its table at 0x1040 the distance is 0x40, so a new table at 0x5040
    // gets 0x5000 as its owner. The pointer is only computed and stored here, never followed,
    // because the sharer around it may still be under construction.
    auto* owner = reinterpret_cast<NetworkMapSharer*>(reinterpret_cast<char*>(this) - (source - sourceOwner));
    // A fresh Calls is made for each copy, so the two tables share nothing and either can be
    // destroyed first.
    calls_ = std::make_unique<Calls>(owner);
}

// Destroying the unique_ptr needs the full definition of Calls. Defining the destructor here,
// where Calls is complete, lets code that knows only its declaration still own a table.
NetworkMapSharer::CallTable::~CallTable() = default;

void NetworkMapSharer::TargetGiveChunkTileTypeDetails(ConnectionId to, std::int32_t chunkX, std::int32_t chunkY,
                                                      const IntArray& details) {
    // Inside these methods calls_ is the sharer's own member, not the field of the same name in
    // CallTable. A new call needs a matching method in Calls as well as the forwarding one here.
    calls_->TargetGiveChunkTileTypeDetails(to, chunkX, chunkY, details);
}
// This call carries two arrays of the same type for one chunk, so exchanging them compiles without
// complaint; the on-tile array comes first.
void NetworkMapSharer::TargetGiveChunkOnTileDetails(ConnectionId to, std::int32_t chunkX, std::int32_t chunkY,
                                                    const IntArray& onTile, const IntArray& other) {
    calls_->TargetGiveChunkOnTileDetails(to, chunkX, chunkY, onTile, other);
}
// No chunk coordinates go beside the list, unlike the calls that send arrays, so whatever tells
// the receiver where a sign belongs has to be in its entry.
void NetworkMapSharer::TargetGiveSignDetailsForChunk(ConnectionId to, const std::vector<SignDetails>& signs) {
    calls_->TargetGiveSignDetailsForChunk(to, signs);
}
void NetworkMapSharer::TargetGiveChunkHeightDetails(ConnectionId to, std::int32_t chunkX, std::int32_t chunkY,
                                                    const IntArray& details) {
    calls_->TargetGiveChunkHeightDetails(to, chunkX, chunkY, details);
}
void NetworkMapSharer::TargetGiveChunkWaterDetails(ConnectionId to, std::int32_t chunkX, std::int32_t chunkY,
                                                   const BoolArray& details) {
    calls_->TargetGiveChunkWaterDetails(to, chunkX, chunkY, details);
}
// The four flags run on-tile, type, height, water, which is not the order of the sending methods
// above, where type comes first. Passing true, false, false, true therefore sets the on-tile and
// water flags.
void NetworkMapSharer::TargetRefreshChunkAfterSent(ConnectionId to, std::int32_t chunkX, std::int32_t chunkY,
                                                   bool waitForOnTile, bool waitForType, bool waitForHeight,
                                                   bool waitForWater) {
    calls_->TargetRefreshChunkAfterSent(to, chunkX, chunkY, waitForOnTile, waitForType, waitForHeight, waitForWater);
}
void NetworkMapSharer::TargetRefreshNotNeeded(ConnectionId to, std::int32_t chunkX, std::int32_t chunkY) {
    calls_->TargetRefreshNotNeeded(to, chunkX, chunkY);
}
// As with the signs, the list travels without chunk coordinates, so each item has to say for
// itself where it lies.
void NetworkMapSharer::TargetGiveChunkOnTopDetails(ConnectionId to, const std::vector<ItemOnTop>& items) {
    calls_->TargetGiveChunkOnTopDetails(to, items);
}
// Neither this call nor the three after it carries a seed or a position. A client that joins later
// does not depend on having received them: regenerateLevel reads the clock's underGround and
// offIsland flags and builds the level from mineSeed.
void NetworkMapSharer::RpcMoveUnderGround() { calls_->RpcMoveUnderGround(); }
void NetworkMapSharer::RpcMoveAboveGround() { calls_->RpcMoveAboveGround(); }
void NetworkMapSharer::RpcMoveOffIsland() { calls_->RpcMoveOffIsland(); }
void NetworkMapSharer::RpcReturnHomeFromOffIsland() { calls_->RpcReturnHomeFromOffIsland(); }
void NetworkMapSharer::RpcCharEmotes(std::int32_t no, NetId netId) { calls_->RpcCharEmotes(no, netId); }
void NetworkMapSharer::RpcMakeChatBubble(const std::string& message, NetId netId) {
    calls_->RpcMakeChatBubble(message, netId);
}
// The order is day, week, month, year, and all four are plain integers. The day change passes its
// day, week and month to giveSchedulesForDate in the same order.
void NetworkMapSharer::RpcSyncDate(std::int32_t day, std::int32_t week, std::int32_t month, std::int32_t year) {
    calls_->RpcSyncDate(day, week, month, year);
}
// dayChange takes a seed of the same name: every peer feeds it to nextDayChanges, and the host
// alone then stores it in mineSeed. Peers given different values would work out different islands
// for the same night.
void NetworkMapSharer::RpcAddADay(std::int32_t newMineSeed) { calls_->RpcAddADay(newMineSeed); }
// The arguments hold a slot and the bytes but no package number or total, so the order of the
// calls matters unless the bytes themselves record it.
void NetworkMapSharer::RpcSendPhotoDetails(std::int32_t photoSlot, const ByteBlock& package) {
    calls_->RpcSendPhotoDetails(photoSlot, package);
}
// It has the same arguments as the call before it, so only the choice of method marks a package as
// the last one for its slot. The pair that sends to a single connection works the same way.
void NetworkMapSharer::RpcSendFinalChunk(std::int32_t photoSlot, const ByteBlock& package) {
    calls_->RpcSendFinalChunk(photoSlot, package);
}
void NetworkMapSharer::TargetSendPhotoDetails(ConnectionId to, std::int32_t photoSlot, const ByteBlock& package) {
    calls_->TargetSendPhotoDetails(to, photoSlot, package);
}
void NetworkMapSharer::TargetSendFinalChunk(ConnectionId to, std::int32_t photoSlot, const ByteBlock& package) {
    calls_->TargetSendFinalChunk(to, photoSlot, package);
}
void NetworkMapSharer::RpcPlayTrapperSound(vec3 trapperWhistlePos) { calls_->RpcPlayTrapperSound(trapperWhistlePos); }
void NetworkMapSharer::RpcFeedFishSound(vec3 fishPos) { calls_->RpcFeedFishSound(fishPos); }
void NetworkMapSharer::RpcActivateTrap(std::int32_t xPos, std::int32_t yPos) { calls_->RpcActivateTrap(xPos, yPos); }
void NetworkMapSharer::TargetGiveHuntingXp(ConnectionId to, std::int32_t animalId, std::int32_t variation) {
    calls_->TargetGiveHuntingXp(to, animalId, variation);
}
void NetworkMapSharer::RpcCheckHuntingTaskCompletion(std::int32_t animalId, vec3 killPos) {
    calls_->RpcCheckHuntingTaskCompletion(animalId, killPos);
}
// The four integers after the net id are animal, variation, reward and trap type. The compiler
// cannot tell them apart, so check their order at each call.
void NetworkMapSharer::RpcDeliverAnimal(NetId deliveredBy, std::int32_t animalDelivered,
                                        std::int32_t variationDelivered, std::int32_t rewardToSend,
                                        std::int32_t trapType) {
    calls_->RpcDeliverAnimal(deliveredBy, animalDelivered, variationDelivered, rewardToSend, trapType);
}
void NetworkMapSharer::TargetRequestShopStall(ConnectionId to, const BoolArray& stallDetails) {
    calls_->TargetRequestShopStall(to, stallDetails);
}
void NetworkMapSharer::RpcStallSold(std::int32_t stallTypeId, std::int32_t shopStallNo) {
    calls_->RpcStallSold(stallTypeId, shopStallNo);
}
void NetworkMapSharer::RpcSellByWeight(NetId deliveredBy, NetId itemDelivered, std::int32_t keeperId) {
    calls_->RpcSellByWeight(deliveredBy, itemDelivered, keeperId);
}
void NetworkMapSharer::RpcSpinChair() { calls_->RpcSpinChair(); }
void NetworkMapSharer::RpcBreakToolReact(NetId netId) { calls_->RpcBreakToolReact(netId); }
void NetworkMapSharer::TargetGiveStamina(ConnectionId to) { calls_->TargetGiveStamina(to); }
void NetworkMapSharer::RpcSpawnCarryWorldObject(std::int32_t carryId, vec3 pos, quat rotation) {
    calls_->RpcSpawnCarryWorldObject(carryId, pos, rotation);
}
void NetworkMapSharer::TargetGiveDigUpTreasureMilestone(ConnectionId to, std::int32_t itemId) {
    calls_->TargetGiveDigUpTreasureMilestone(to, itemId);
}
void NetworkMapSharer::TargetGiveBuryItemMilestone(ConnectionId to, std::int32_t itemId) {
    calls_->TargetGiveBuryItemMilestone(to, itemId);
}
void NetworkMapSharer::TargetGiveHarvestMilestone(ConnectionId to, std::int32_t tileObjectGiving) {
    calls_->TargetGiveHarvestMilestone(to, tileObjectGiving);
}
void NetworkMapSharer::RpcThunderSound() { calls_->RpcThunderSound(); }
void NetworkMapSharer::RpcThunderStrike(vec2 thunderPos) { calls_->RpcThunderStrike(thunderPos); }
// The nine values after gen are all integers, and each colour follows the part it belongs to: hair
// then hair colour, eyes then eye colour. A value that slips by one place still compiles and
// shifts every later one.
void NetworkMapSharer::RpcFillVillagerDetails(NetId netId, std::int32_t npcId, bool gen, std::int32_t nameId,
                                              std::int32_t skinId, std::int32_t hairId, std::int32_t hairColourId,
                                              std::int32_t eyeId, std::int32_t eyeColourId, std::int32_t shirtId,
                                              std::int32_t pantsId, std::int32_t shoesId) {
    calls_->RpcFillVillagerDetails(netId, npcId, gen, nameId, skinId, hairId, hairColourId, eyeId, eyeColourId, shirtId,
                                   pantsId, shoesId);
}
// The old position comes first and the new one second: a house going from 10, 12 to 20, 22 is sent
// as 10, 12, 20, 22.
void NetworkMapSharer::RpcMoveHouseExterior(std::int32_t xPos, std::int32_t yPos, std::int32_t newXpos,
                                            std::int32_t newYPos) {
    calls_->RpcMoveHouseExterior(xPos, yPos, newXpos, newYPos);
}
// The rotations follow both positions, again old before new.
void NetworkMapSharer::RpcMoveHouseInterior(std::int32_t xPos, std::int32_t yPos, std::int32_t newXpos,
                                            std::int32_t newYPos, std::int32_t oldRotation, std::int32_t newRotation) {
    calls_->RpcMoveHouseInterior(xPos, yPos, newXpos, newYPos, oldRotation, newRotation);
}
void NetworkMapSharer::RpcUpdateHouseWall(std::int32_t itemId, std::int32_t houseX, std::int32_t houseY) {
    calls_->RpcUpdateHouseWall(itemId, houseX, houseY);
}
void NetworkMapSharer::RpcUpdateHouseFloor(std::int32_t itemId, std::int32_t houseX, std::int32_t houseY) {
    calls_->RpcUpdateHouseFloor(itemId, houseX, houseY);
}
// The exterior travels as one structure without separate coordinates, while TargetRequestExterior
// spells out each part as its own argument. A field added to one does not appear in the other by
// itself.
void NetworkMapSharer::RpcUpdateHouseExterior(const HouseExterior& exterior) {
    calls_->RpcUpdateHouseExterior(exterior);
}
void NetworkMapSharer::RpcClearHouseForMove(std::int32_t xPos, std::int32_t yPos) {
    calls_->RpcClearHouseForMove(xPos, yPos);
}
void NetworkMapSharer::RpcShowOffBuilding(std::int32_t xPos, std::int32_t yPos) {
    calls_->RpcShowOffBuilding(xPos, yPos);
}
// Three integer arrays stand side by side in the order object, status, rotation, followed by wall
// and floor as two plain integers. Both groups can be mixed up without a compile error.
void NetworkMapSharer::TargetRequestHouse(ConnectionId to, std::int32_t xPos, std::int32_t yPos, const IntArray& onTile,
                                          const IntArray& onTileStatus, const IntArray& onTileRotation,
                                          std::int32_t wall, std::int32_t floor,
                                          const std::vector<ItemOnTop>& onTopItems) {
    calls_->TargetRequestHouse(to, xPos, yPos, onTile, onTileStatus, onTileRotation, wall, floor, onTopItems);
}
// The shape comes first, as base, roof, windows and door. Then come three pairs of a material
// number and a colour string, for wall, house and roof, and last the fence and the name. The pairs
// have to stay together in that order.
void NetworkMapSharer::TargetRequestExterior(ConnectionId to, std::int32_t xPos, std::int32_t yPos,
                                             std::int32_t houseBase, std::int32_t roof, std::int32_t windows,
                                             std::int32_t door, std::int32_t wallMat, const std::string& wallColor,
                                             std::int32_t houseMat, const std::string& houseColor, std::int32_t roofMat,
                                             const std::string& roofColor, std::int32_t fenceId,
                                             const std::string& buildingName) {
    calls_->TargetRequestExterior(to, xPos, yPos, houseBase, roof, windows, door, wallMat, wallColor, houseMat,
                                  houseColor, roofMat, roofColor, fenceId, buildingName);
}
void NetworkMapSharer::RpcUpgradeHouse(std::int32_t newHouseId, std::int32_t houseXPos, std::int32_t houseYPos) {
    calls_->RpcUpgradeHouse(newHouseId, houseXPos, houseYPos);
}
void NetworkMapSharer::RpcChangeHouseOnTile(std::int32_t newTileType, std::int32_t xPos, std::int32_t yPos,
                                            std::int32_t rotation, std::int32_t houseX, std::int32_t houseY) {
    calls_->RpcChangeHouseOnTile(newTileType, xPos, yPos, rotation, houseX, houseY);
}
void NetworkMapSharer::TargetOpenBuildWindowForClient(ConnectionId to, std::int32_t buildingId,
                                                      const IntArray& alreadyGiven) {
    calls_->TargetOpenBuildWindowForClient(to, buildingId, alreadyGiven);
}
// It carries the same building and array as TargetOpenBuildWindowForClient but names no
// connection.
void NetworkMapSharer::RpcRefreshDeedIngredients(std::int32_t buildingId, const IntArray& alreadyGiven) {
    calls_->RpcRefreshDeedIngredients(buildingId, alreadyGiven);
}
void NetworkMapSharer::RpcPayTownDebt(std::int32_t payment, NetId payedBy) { calls_->RpcPayTownDebt(payment, payedBy); }
void NetworkMapSharer::RpcAddToMuseum(std::int32_t newItem, const std::string& donatedBy) {
    calls_->RpcAddToMuseum(newItem, donatedBy);
}
// All three arrays have one type, so only their order tells fish, bugs and underwater creatures
// apart.
void NetworkMapSharer::TargetRequestMuseum(ConnectionId to, const BoolArray& fishDonated, const BoolArray& bugsDonated,
                                           const BoolArray& underWaterCreatesDonated) {
    calls_->TargetRequestMuseum(to, fishDonated, bugsDonated, underWaterCreatesDonated);
}
void NetworkMapSharer::TargetSyncBulletinBoardPosts(ConnectionId to, const std::vector<PostOnBoard>& allPosts) {
    calls_->TargetSyncBulletinBoardPosts(to, allPosts);
}
void NetworkMapSharer::RpcAddNewTaskToClientBoard(const PostOnBoard& newPost) {
    calls_->RpcAddNewTaskToClientBoard(newPost);
}
// Only the id goes out, whereas a new task is sent as a whole post, so the receiver needs to hold
// the post already for the id to mean anything.
void NetworkMapSharer::RpcCompleteBulletinBoard(std::int32_t id) { calls_->RpcCompleteBulletinBoard(id); }
void NetworkMapSharer::TargetSendBugCompLetter(ConnectionId to, std::int32_t position) {
    calls_->TargetSendBugCompLetter(to, position);
}
void NetworkMapSharer::TargetSendFishingCompLetter(ConnectionId to, std::int32_t position) {
    calls_->TargetSendFishingCompLetter(to, position);
}
void NetworkMapSharer::RpcMakeAWish(const std::string& wishersName, std::int32_t newWish, vec3 PartPos) {
    calls_->RpcMakeAWish(wishersName, newWish, PartPos);
}
// Here and in the next two calls the new value comes before the tile. Setting tile 12, 30 to 5 is
// written 5, 12, 30; written as 12, 30, 5 it still compiles but puts value 12 on tile 30, 5.
void NetworkMapSharer::RpcUpdateOnTileObject(std::int32_t newTileType, std::int32_t xPos, std::int32_t yPos) {
    calls_->RpcUpdateOnTileObject(newTileType, xPos, yPos);
}
void NetworkMapSharer::RpcUpdateTileType(std::int32_t newType, std::int32_t xPos, std::int32_t yPos) {
    calls_->RpcUpdateTileType(newType, xPos, yPos);
}
// The value stays signed and is not clamped here, so a negative number passes on as it is.
void NetworkMapSharer::RpcUpdateTileHeight(std::int32_t tileHeightDif, std::int32_t xPos, std::int32_t yPos) {
    calls_->RpcUpdateTileHeight(tileHeightDif, xPos, yPos);
}
void NetworkMapSharer::RpcSpawnATileObjectDrop(std::int32_t tileObjectToSpawnFrom, std::int32_t xPos, std::int32_t yPos,
                                               std::int32_t tileStatus) {
    calls_->RpcSpawnATileObjectDrop(tileObjectToSpawnFrom, xPos, yPos, tileStatus);
}
void NetworkMapSharer::RpcDepositItemIntoChanger(std::int32_t itemDeposit, std::int32_t xPos, std::int32_t yPos) {
    calls_->RpcDepositItemIntoChanger(itemDeposit, xPos, yPos);
}
// The house coordinates are added after the tile, which leaves the first three arguments the same
// as in the call without a house.
void NetworkMapSharer::RpcDepositItemIntoChangerInside(std::int32_t itemDeposit, std::int32_t xPos, std::int32_t yPos,
                                                       std::int32_t houseX, std::int32_t houseY) {
    calls_->RpcDepositItemIntoChangerInside(itemDeposit, xPos, yPos, houseX, houseY);
}
// There is no second form of this call without a house, so callers have to supply house
// coordinates every time.
void NetworkMapSharer::RpcPlaceOnTop(std::int32_t newTileId, std::int32_t xPos, std::int32_t yPos, std::int32_t houseX,
                                     std::int32_t houseY) {
    calls_->RpcPlaceOnTop(newTileId, xPos, yPos, houseX, houseY);
}
void NetworkMapSharer::RpcSitDown(std::int32_t newSitPosition, std::int32_t xPos, std::int32_t yPos,
                                  std::int32_t houseXPos, std::int32_t houseYPos) {
    calls_->RpcSitDown(newSitPosition, xPos, yPos, houseXPos, houseYPos);
}
// The arguments match RpcSitDown one for one, so the values used to sit down can be passed again
// to get up.
void NetworkMapSharer::RpcGetUp(std::int32_t sitPosition, std::int32_t xPos, std::int32_t yPos, std::int32_t houseXPos,
                                std::int32_t houseYPos) {
    calls_->RpcGetUp(sitPosition, xPos, yPos, houseXPos, houseYPos);
}
// Unlike a deposit, this names no item; the tile is all the receiver is given to work from.
void NetworkMapSharer::RpcEjectItemFromChanger(std::int32_t xPos, std::int32_t yPos) {
    calls_->RpcEjectItemFromChanger(xPos, yPos);
}
void NetworkMapSharer::RpcEjectItemFromChangerInside(std::int32_t xPos, std::int32_t yPos, std::int32_t houseXPos,
                                                     std::int32_t houseYPos) {
    calls_->RpcEjectItemFromChangerInside(xPos, yPos, houseXPos, houseYPos);
}
// The tile comes first here and the new state last, the reverse of the calls that update a tile:
// 12, 30, 1 means state 1 on tile 12, 30.
void NetworkMapSharer::RpcOpenCloseTile(std::int32_t xPos, std::int32_t yPos, std::int32_t newOpenClose) {
    calls_->RpcOpenCloseTile(xPos, yPos, newOpenClose);
}
void NetworkMapSharer::RpcNPCOpenGate(std::int32_t xPos, std::int32_t yPos, NetId npcNetId) {
    calls_->RpcNPCOpenGate(xPos, yPos, npcNetId);
}
void NetworkMapSharer::RpcHarvestObject(std::int32_t newStatus, std::int32_t xPos, std::int32_t yPos, bool spawnDrop) {
    calls_->RpcHarvestObject(newStatus, xPos, yPos, spawnDrop);
}
void NetworkMapSharer::RpcDigUpBuriedItemNoise(std::int32_t xPos, std::int32_t yPos) {
    calls_->RpcDigUpBuriedItemNoise(xPos, yPos);
}
void NetworkMapSharer::RpcClearOnTileObjectNoDrop(std::int32_t xPos, std::int32_t yPos) {
    calls_->RpcClearOnTileObjectNoDrop(xPos, yPos);
}
// The prefix is spelt differently from its neighbours, and Calls uses the same spelling, so a
// rename has to change both together.
void NetworkMapSharer::RpChangeOnTileObjectNoDrop(std::int32_t newId, std::int32_t xPos, std::int32_t yPos) {
    calls_->RpChangeOnTileObjectNoDrop(newId, xPos, yPos);
}
// Object and status travel together, ahead of the position, so one call carries both halves of a
// tile's state.
void NetworkMapSharer::RpcUpdateOnTileObjectForDesync(std::int32_t currentTileObject, std::int32_t currentTileStatus,
                                                      std::int32_t xPos, std::int32_t yPos) {
    calls_->RpcUpdateOnTileObjectForDesync(currentTileObject, currentTileStatus, xPos, yPos);
}
void NetworkMapSharer::RpcPlaceMultiTiledObject(std::int32_t multiTiledObjectId, std::int32_t xPos, std::int32_t yPos,
                                                std::int32_t rotation) {
    calls_->RpcPlaceMultiTiledObject(multiTiledObjectId, xPos, yPos, rotation);
}
// It takes the arguments of RpcPlaceMultiTiledObject in the same order, with the length added at
// the end.
void NetworkMapSharer::RpcPlaceBridgeTiledObject(std::int32_t multiTiledObjectId, std::int32_t xPos, std::int32_t yPos,
                                                 std::int32_t rotation, std::int32_t length) {
    calls_->RpcPlaceBridgeTiledObject(multiTiledObjectId, xPos, yPos, rotation, length);
}
void NetworkMapSharer::RpcSetRotation(std::int32_t xPos, std::int32_t yPos, std::int32_t rotation) {
    calls_->RpcSetRotation(xPos, yPos, rotation);
}
// It carries the same tile and rotation as RpcSetRotation, but to one connection. On the asking
// side, requestTileRotation names a single tile in the same x, y order.
void NetworkMapSharer::TargetGetRotationForTile(ConnectionId to, std::int32_t xPos, std::int32_t yPos,
                                                std::int32_t rotation) {
    calls_->TargetGetRotationForTile(to, xPos, yPos, rotation);
}
void NetworkMapSharer::RpcPickUpContainerObject(std::int32_t xPos, std::int32_t yPos) {
    calls_->RpcPickUpContainerObject(xPos, yPos);
}
void NetworkMapSharer::RpcPickUpContainerObjectInside(std::int32_t xPos, std::int32_t yPos, std::int32_t houseX,
                                                      std::int32_t houseY) {
    calls_->RpcPickUpContainerObjectInside(xPos, yPos, houseX, houseY);
}
// The order mirrors RpcPlaceMultiTiledObject, so the id, tile and rotation used to place an object
// can be handed back unchanged to remove it.
void NetworkMapSharer::RpcRemoveMultiTiledObject(std::int32_t multiTiledObjectId, std::int32_t xPos, std::int32_t yPos,
                                                 std::int32_t rotationRemove) {
    calls_->RpcRemoveMultiTiledObject(multiTiledObjectId, xPos, yPos, rotationRemove);
}
void NetworkMapSharer::RpcPlaceItemOnToTileObject(std::int32_t give, std::int32_t xPos, std::int32_t yPos) {
    calls_->RpcPlaceItemOnToTileObject(give, xPos, yPos);
}
void NetworkMapSharer::RpcGiveOnTileStatus(std::int32_t give, std::int32_t xPos, std::int32_t yPos) {
    calls_->RpcGiveOnTileStatus(give, xPos, yPos);
}
void NetworkMapSharer::RpcUseInstagrow(std::int32_t xPos, std::int32_t yPos) { calls_->RpcUseInstagrow(xPos, yPos); }
// This is RpcGiveOnTileStatus with the house added at the end; the status still comes before the
// tile.
void NetworkMapSharer::RpcGiveOnTileStatusInside(std::int32_t give, std::int32_t xPos, std::int32_t yPos,
                                                 std::int32_t houseX, std::int32_t houseY) {
    calls_->RpcGiveOnTileStatusInside(give, xPos, yPos, houseX, houseY);
}
void NetworkMapSharer::RpcFillWithWater(std::int32_t xPos, std::int32_t yPos) { calls_->RpcFillWithWater(xPos, yPos); }
// All six arguments are integers in three pairs: item and colour, then tile, then house.
void NetworkMapSharer::RpcChangeTileObjectToColourVarient(std::int32_t newItemId, std::int32_t colourId,
                                                          std::int32_t xPos, std::int32_t yPos, std::int32_t houseX,
                                                          std::int32_t houseY) {
    calls_->RpcChangeTileObjectToColourVarient(newItemId, colourId, xPos, yPos, houseX, houseY);
}

} // namespace fm
