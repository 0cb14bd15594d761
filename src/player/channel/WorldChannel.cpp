// Requests about the world, residents, shops, town and buildings. Most forward to the system that
// owns the shared change; the host first checks tiles, chunk corners and table indices, since every
// peer will index its own tables with what the host passes on.
#include "engine/net/Network.h"
#include "engine/net/NetworkIdentity.h"
#include "generation/mine/GenerateUndergroundMap.h"
#include "generation/visit/GenerateVisitingIsland.h"
#include "looks/equip/EquipItemToChar.h"
#include "multiplayer/session/NetworkPlayersManager.h"
#include "multiplayer/sharing/CallChecks.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "player/channel/ChannelChecks.h"
#include "presentation/map/RenderMap.h"
#include "residents/NPCAI.h"
#include "residents/live/NPCHoldsItems.h"
#include "residents/looks/VillagerLooks.h"
#include "time/RealWorldTimeLight.h"
#include "town/deeds/DeedManager.h"
#include "town/exterior/HouseEditor.h"
#include "town/houses/HouseManager.h"
#include "townlife/board/BulletinBoard.h"
#include "townlife/museum/MuseumManager.h"
#include "townlife/wishes/WishManager.h"
#include "trade/ShopManager.h"
#include "world/grid/ItemOnTopManager.h"
#include "world/grid/WorldManager.h"

#include "multiplayer/sharing/NetworkMapSharer.h"

namespace fm {

using namespace channel;

void CharMovement::hostRequestMapChunk(std::int32_t chunkPosX, std::int32_t chunkPosY) {
    if (!validChunkCorner(chunkPosX, chunkPosY)) return;
    if (auto* sharer = NetworkMapSharer::Instance) sharer->callRequest(sender(), chunkPosX, chunkPosY);
}

void CharMovement::hostRequestItemOnTopForChunk(std::int32_t chunkX, std::int32_t chunkY) {
    if (!validChunkCorner(chunkX, chunkY)) return;
    if (auto* sharer = NetworkMapSharer::Instance) sharer->sendItemsOnTop(sender(), chunkX, chunkY);
}

void CharMovement::hostRequestTileRotation(std::int32_t xPos, std::int32_t yPos) {
    if (!validTile(xPos, yPos)) return;
    auto* sharer = NetworkMapSharer::Instance;
    auto* world = WorldManager::instance();
    if (sharer && world) sharer->TargetGetRotationForTile(sender(), xPos, yPos, world->rotationMap(xPos, yPos));
}

void CharMovement::hostRequestOnTileStatus(std::int32_t xPos, std::int32_t yPos) {
    if (!validTile(xPos, yPos)) return;
    // A peer unsure of a tile's status is given the host's, and so is everyone else.
    auto* sharer = NetworkMapSharer::Instance;
    auto* world = WorldManager::instance();
    if (sharer && world) sharer->RpcGiveOnTileStatus(world->onTileStatusMap(xPos, yPos), xPos, yPos);
}

void CharMovement::hostChangeTalkTo(std::uint32_t npcToTalkTo, bool isTalking) {
    if (npcToTalkTo == 0) return;
    // Only a live resident is talked to; one another player holds is refused, and only its own
    // talker lets it go.
    NetworkIdentity* target = Network::find(npcToTalkTo);
    NPCAI* resident = target ? target->object().get<NPCAI>() : nullptr;
    if (!resident || resident->isSign) return;
    if (resident->hostSetTalkingTo(netId(), isTalking)) isCurrentlyTalking = isTalking;
}

void CharMovement::hostNPCStartFollow(std::uint32_t tellNPCtoFollow, std::uint32_t transformToFollow) {
    if (tellNPCtoFollow == 0) return;
    // A resident follows only the player who asks, and only that player sends it home again.
    NetworkIdentity* target = Network::find(tellNPCtoFollow);
    NPCAI* resident = target ? target->object().get<NPCAI>() : nullptr;
    if (!resident || resident->isSign) return;
    if (!resident->hostSetFollowing(netId(), transformToFollow)) return;
    followedBy = transformToFollow == 0 ? -1 : resident->NPCNo;
}

void CharMovement::hostTakeItemFromNPC(std::uint32_t npcNetId) {
    // Only a live resident the sender is talking to hands over what it holds: a message naming any
    // other resident, the sign character or nothing at all is dropped.
    NetworkIdentity* target = npcNetId == 0 ? nullptr : Network::find(npcNetId);
    NPCAI* resident = target ? target->object().get<NPCAI>() : nullptr;
    if (!resident || resident->isSign || resident->object().destroyPending()) return;
    if (resident->talkingTo.get() != netId()) return;
    if (NPCHoldsItems* hands = resident->get<NPCHoldsItems>()) hands->changeItemHolding(-1);
}

void CharMovement::hostRequestNPCInv(std::int32_t npcId) {
    if (!validIndex(npcId, ChannelTables::current().residents)) return;
    VillagerLooks::answerRequest(npcId);
}

void CharMovement::hostBuyItemFromStall(std::int32_t stallType, std::int32_t shopStallNo) {
    // A kind or slot outside the arrays changes nothing and is not passed on.
    ShopManager* shops = ShopManager::manage;
    NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    if (!shops || !sharer || !shops->slot(stallType, shopStallNo)) return;
    sharer->RpcStallSold(stallType, shopStallNo);
}

void CharMovement::hostRequestShopStatus() {
    ShopManager* shops = ShopManager::manage;
    NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    if (shops && sharer) sharer->TargetRequestShopStall(sender(), shops->getBoolArrayForSync());
}

void CharMovement::hostAgreeToCraftsmanCrafting() {
    // The craftsman takes one commission a day; the flag clears with the night.
    if (NetworkMapSharer* sharer = NetworkMapSharer::Instance) sharer->craftsmanWorking = true;
}

void CharMovement::hostRequestInterior(std::int32_t xPos, std::int32_t yPos) {
    if (!validTile(xPos, yPos)) return;
    // Only a building with an inside is set up; any other tile would only grow the list of requests.
    if (!HouseManager::hasInterior(xPos, yPos)) return;
    if (NetworkMapSharer* sharer = NetworkMapSharer::Instance) sharer->requestInterior(xPos, yPos);
}

void CharMovement::hostRequestHouseInterior(std::int32_t xPos, std::int32_t yPos) {
    if (!validTile(xPos, yPos) || !HouseManager::isHouseAt(xPos, yPos)) return;
    HouseManager* houses = HouseManager::manage;
    NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    const NetworkIdentity* own = identity();
    if (!houses || !sharer || !own || own->owner() == kNoConnection) return;
    const HouseDetails& house = houses->getHouseInfo(xPos, yPos);
    std::vector<ItemOnTop> onTop;
    if (ItemOnTopManager::manage) onTop = ItemOnTopManager::manage->getAllItemsOnTopInHouse(xPos, yPos);
    sharer->TargetRequestHouse(own->owner(), xPos, yPos, WorldManager::getHouseDetailsArray(house.houseMapOnTile),
                               WorldManager::getHouseDetailsArray(house.houseMapOnTileStatus),
                               WorldManager::getHouseDetailsArray(house.houseMapRotation), house.wall, house.floor,
                               onTop);
}

void CharMovement::hostRequestHouseExterior(std::int32_t xPos, std::int32_t yPos) {
    if (!validTile(xPos, yPos) || !HouseManager::isHouseAt(xPos, yPos)) return;
    HouseManager* houses = HouseManager::manage;
    NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    const NetworkIdentity* own = identity();
    if (!houses || !sharer || !own || own->owner() == kNoConnection) return;
    const HouseExterior& e = houses->getHouseExterior(xPos, yPos);
    sharer->TargetRequestExterior(own->owner(), xPos, yPos, e.houseBase, e.roof, e.windows, e.door, e.wallMat,
                                  e.wallColor, e.houseMat, e.houseColor, e.roofMat, e.roofColor, e.fence, e.houseName);
}

void CharMovement::hostUpdateHouseExterior(std::optional<HouseExterior> exterior) {
    if (!exterior || !validTile(exterior->xPos, exterior->yPos)) return;
    // Only a house's look changes, with every choice inside the editor's tables and a name that fits.
    if (!HouseManager::isHouseAt(exterior->xPos, exterior->yPos) || !HouseManager::exteriorInRange(*exterior)) return;
    // Whose house it is and its level are the host's to know, not the sender's to say.
    if (HouseManager* houses = HouseManager::manage) {
        const HouseExterior& own = houses->getHouseExterior(exterior->xPos, exterior->yPos);
        exterior->playerHouse = own.playerHouse;
        exterior->houseLevel = own.houseLevel;
    }
    if (NetworkMapSharer* sharer = NetworkMapSharer::Instance) sharer->RpcUpdateHouseExterior(*exterior);
}

void CharMovement::hostUpgradeGuestHouse(std::int32_t xPos, std::int32_t yPos) {
    NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    WorldManager* world = WorldManager::instance();
    if (!sharer || !world || !validTile(xPos, yPos)) return;
    // Only a guest house with a grander form to grow into is marked for the night, and only once.
    if (HouseEditor::guestHouseNextStage(xPos, yPos) < 0) {
        callcheck::refuse(CmdUpgradeGuestHouse.name(), "the tile holds no guest house with a next stage");
        return;
    }
    world->onTileChunkHasChanged(xPos, yPos);
    sharer->RpcGiveOnTileStatus(1, xPos, yPos);
}

void CharMovement::hostGetDeedIngredients(std::int32_t buildingId) {
    NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    if (!sharer || !validTileObject(buildingId) || !DeedManager::statusForBuilding(buildingId)) return;
    sharer->TargetOpenBuildWindowForClient(sender(), buildingId,
                                           DeedManager::getItemsAlreadyGivenForDeedById(buildingId));
}

void CharMovement::hostDonateDeedIngredients(std::int32_t buildingId, std::vector<std::int32_t> alreadyGiven) {
    NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    if (!sharer || !validTileObject(buildingId) || alreadyGiven.size() > ChannelTables::current().deedIngredients)
        return;
    // Only a site's own deed takes a donation; its amounts are kept within what the deed needs and
    // never below what the host already holds, so a short or stale array cannot undo another's gift.
    if (!DeedManager::statusForBuilding(buildingId)) return;
    const std::vector<std::int32_t> kept = DeedManager::checkedDonation(buildingId, alreadyGiven);
    // The host's own list takes the gift at once, so that a request which follows it in the same
    // stream (a tower's repair, mended on completion) already finds it there; the relay to the host's
    // own client comes later and sets the same amounts again.
    DeedManager::fillItemsAlreadyGivenForClient(buildingId, kept);
    sharer->RpcRefreshDeedIngredients(buildingId, kept);
}

void CharMovement::hostDonateItemToMuseum(std::int32_t itemId, std::string playerName) {
    if (!validItem(itemId) || playerName.size() > ChannelTables::current().nameBytes) return;
    MuseumManager::hostDonate(itemId, playerName);
}

void CharMovement::hostRequestMuseumInterior() {
    if (NetworkMapSharer* sharer = NetworkMapSharer::Instance) {
        sharer->TargetRequestMuseum(sender(), MuseumManager::fishDonated, MuseumManager::bugsDonated,
                                    MuseumManager::underWaterCreaturesDonated);
        // The framed photos follow, on this guest's first visit.
        MuseumManager::sendPaintingsToClient(sender(), &object());
    }
}

namespace {
/// The name a player goes by, for the board's notices.
std::string playerNameOf(const Object& player) {
    const auto* equip = const_cast<Object&>(player).get<EquipItemToChar>();
    return equip ? equip->playerName.get() : std::string();
}
} // namespace

void CharMovement::hostAcceptBulletinBoardPost(std::int32_t id) {
    if (!validIndex(id, ChannelTables::current().boardPosts) || !BulletinBoard::hostMayAccept(id)) return;
    RpcAcceptBulletinBoardPost(id);
}

void CharMovement::onAcceptBulletinBoardPost(std::int32_t id) {
    if (!validIndex(id, ChannelTables::current().boardPosts)) return;
    BulletinBoard::acceptPost(id, playerNameOf(object()), isLocalPlayer());
}

void CharMovement::hostCompleteBulletinBoardPost(std::int32_t id) {
    if (!validIndex(id, ChannelTables::current().boardPosts) || !BulletinBoard::hostMayComplete(id)) return;
    RpcCompleteBulletinBoardPost(id);
}

void CharMovement::onCompleteBulletinBoardPost(std::int32_t id) {
    if (!validIndex(id, ChannelTables::current().boardPosts)) return;
    BulletinBoard::completePostBy(id, playerNameOf(object()), isLocalPlayer());
}

void CharMovement::hostMakeAWish(std::int32_t wishType) {
    if (!validIndex(wishType, ChannelTables::current().wishTypes)) return;
    if (WishManager::manage) WishManager::manage->hostAcceptWish(wishType, *this);
}

void CharMovement::hostSetMinelayer(std::int32_t newLayerNo) {
    // The day's mine is chosen once, before it is made, and only the host's player stands at the panel.
    RealWorldTimeLight* clock = RealWorldTimeLight::time;
    if (newLayerNo < 0 || newLayerNo > 1 || !clock || !isLocalPlayer()) return;
    if (clock->mineLevel.get() != -1 || clock->underGround || clock->offIsland) return;
    clock->mineLevel = newLayerNo;
}

void CharMovement::hostPlacePlayerPlacedIconOnMap(vec2 position, std::int32_t iconSpriteIndex) {
    if (!finite(position.x + position.y) || !validIndex(iconSpriteIndex, ChannelTables::current().mapIcons)) return;
    // A map position stands for the world point eight times it: it must fall on the island.
    if (!WorldManager::isPositionOnMap(vec3(position.x * 8, 0, position.y * 8))) return;
    if (auto* sharer = NetworkMapSharer::Instance) sharer->ServerPlaceMarkerOnMap(position, iconSpriteIndex);
}

namespace {
/// The spawned map marker of a network id, or null.
mapIcon* spawnedMarker(std::uint32_t netId) {
    NetworkIdentity* identity = netId == 0 ? nullptr : Network::find(netId);
    return identity ? identity->object().get<mapIcon>() : nullptr;
}
} // namespace

void CharMovement::hostSetPlayerPlacedMapIconHighlightValue(std::uint32_t netId, bool value) {
    if (mapIcon* marker = spawnedMarker(netId)) marker->IconShouldBeHighlighted = value;
}

void CharMovement::hostRemovePlayerPlacedMapIcon(std::uint32_t netId) {
    mapIcon* marker = spawnedMarker(netId);
    if (marker && marker->CurrentIconType == mapIcon::iconType::PlayerPlaced) Network::destroy(marker->object());
}

void CharMovement::hostRequestEntranceMapIcon() {
    // The entrance of the level the players are on: the mine's lift, or the visiting island's landing.
    const bool mine = RealWorldTimeLight::time && RealWorldTimeLight::time->underGround;
    vec2 entrance{-1, -1};
    if (mine && GenerateUndergroundMap::generate) entrance = GenerateUndergroundMap::generate->entrancePosition;
    if (!mine && GenerateVisitingIsland::Instance) entrance = GenerateVisitingIsland::Instance->entrancePosition;
    const int x = static_cast<int>(entrance.x), y = static_cast<int>(entrance.y);
    const WorldManager* world = WorldManager::instance();
    if (!world || !validTile(x, y)) return;
    TargetScanMapIconAtPosition(sender(), world->onTileMap(x, y), x, y);
}

void CharMovement::onScanMapIconAtPosition(ConnectionId, std::int32_t tileId, std::int32_t xPos, std::int32_t yPos) {
    if (!validTileObject(tileId) || !validTile(xPos, yPos)) return;
    WorldManager* world = WorldManager::instance();
    RenderMap* map = RenderMap::Instance;
    if (!world || !map) return;
    world->onTileMap(xPos, yPos) = tileId;
    map->CheckIfNeedsIcon(xPos, yPos);
    const bool mine = RealWorldTimeLight::time && RealWorldTimeLight::time->underGround;
    map->RenameIcon(tileId, mine ? "Mine" : "Airport");
}

void CharMovement::hostSendChatMessage(std::string newMessage) {
    if (newMessage.size() > ChannelTables::current().chatBytes) return;
    if (NetworkMapSharer::Instance) NetworkMapSharer::Instance->RpcMakeChatBubble(newMessage, netId());
}

void CharMovement::hostSendEmote(std::int32_t newEmote) {
    if (!validIndex(newEmote, ChannelTables::current().emotes)) return;
    if (NetworkMapSharer::Instance) NetworkMapSharer::Instance->RpcCharEmotes(newEmote, netId());
}

void CharMovement::onKick(ConnectionId) { NetworkPlayersManager::kickedByHost(); }

void CharMovement::onCheckVersion(ConnectionId, std::int32_t invItemCount, std::int32_t worldItemsCount) {
    NetworkPlayersManager::checkVersion(invItemCount, worldItemsCount);
}

} // namespace fm
