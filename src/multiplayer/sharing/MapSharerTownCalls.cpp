// The receiving side of the host's calls about houses, town buildings, deeds, the board, the museum,
// letters and wishes: each checks what its owner will index with, then hands the change over.
#include "multiplayer/sharing/CallChecks.h"
#include "multiplayer/sharing/MapSharerCallTable.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "presentation/camera/CameraController.h"
#include "progression/tasks/DailyTaskGenerator.h"
#include "town/TownManager.h"
#include "town/deeds/DeedManager.h"
#include "town/houses/HouseManager.h"
#include "townlife/board/BulletinBoard.h"
#include "townlife/mail/MailManager.h"
#include "townlife/museum/MuseumManager.h"
#include "townlife/wishes/WishManager.h"
#include "world/grid/WorldManager.h"

namespace fm {
namespace check = callcheck;

namespace {
// Number of cells in one house layer, a square of houseSize by houseSize; the objects, statuses
// and rotations of a house each hold this many values.
constexpr std::size_t kHouseCells = WorldManager::houseSize * WorldManager::houseSize;
/// Longest player or island name a notice shows.
constexpr std::size_t kNameBytes = 200;
/// Most posts a board holds, ingredients a deed asks for, and flags a museum table keeps.
constexpr std::size_t kMostPosts = 64, kMostIngredients = 64, kMostMuseumFlags = 1024;

// The size is counted in bytes, not letters: 200 bytes hold 200 plain Latin letters, but just 100
// letters that take two bytes each in UTF-8.
bool name(std::string_view call, const std::string& text) {
    return check::atMost(call, "name", text.size(), kNameBytes);
}
// Shared by the two deed calls, so that opening the build window and refreshing it accept the same
// ids, 0 to 999.
bool building(std::string_view call, int id) { return check::inRange(call, "building", id, 0, 999); }
} // namespace

void NetworkMapSharer::onMoveHouseExterior(std::int32_t xPos, std::int32_t yPos, std::int32_t newXpos,
                                           std::int32_t newYPos) {
    const auto c = calls_->RpcMoveHouseExterior.name();
    // Both the old and the new tile must pass before the house is touched, so a bad destination
    // cannot leave a move half done.
    if (!check::tile(c, xPos, yPos) || !check::tile(c, newXpos, newYPos)) return;
    HouseManager::moveHouseExterior(xPos, yPos, newXpos, newYPos);
}

void NetworkMapSharer::onMoveHouseInterior(std::int32_t xPos, std::int32_t yPos, std::int32_t newXpos,
                                           std::int32_t newYPos, std::int32_t oldRotation, std::int32_t newRotation) {
    const auto c = calls_->RpcMoveHouseInterior.name();
    // The rotations are tested along with both tiles, because the inside is moved from one place
    // and rotation to another in a single step.
    if (!check::tile(c, xPos, yPos) || !check::tile(c, newXpos, newYPos) || !check::rotation(c, oldRotation) ||
        !check::rotation(c, newRotation))
        return;
    HouseManager::moveHouseInterior(xPos, yPos, newXpos, newYPos, oldRotation, newRotation);
}

void NetworkMapSharer::onUpdateHouseWall(std::int32_t itemId, std::int32_t houseX, std::int32_t houseY) {
    const auto c = calls_->RpcUpdateHouseWall.name();
    if (!check::item(c, itemId, true) || !check::tile(c, houseX, houseY)) return;
    HouseManager::updateHouseWall(itemId, houseX, houseY);
}

void NetworkMapSharer::onUpdateHouseFloor(std::int32_t itemId, std::int32_t houseX, std::int32_t houseY) {
    const auto c = calls_->RpcUpdateHouseFloor.name();
    if (!check::item(c, itemId, true) || !check::tile(c, houseX, houseY)) return;
    HouseManager::updateHouseFloor(itemId, houseX, houseY);
}

void NetworkMapSharer::onUpdateHouseExterior(HouseExterior exterior) {
    const auto c = calls_->RpcUpdateHouseExterior.name();
    if (!check::tile(c, exterior.xPos, exterior.yPos) || !name(c, exterior.houseName)) return;
    // The tile and the name are tested by helpers that are given the call's name. This test gets
    // just the exterior, so the refusal has to be reported here by hand.
    if (!HouseManager::exteriorInRange(exterior)) {
        check::refuse(c, "a part of the look lies outside the editor's tables");
        return;
    }
    HouseManager::updateHouseExterior(exterior);
}

void NetworkMapSharer::onClearHouseForMove(std::int32_t xPos, std::int32_t yPos) {
    if (!check::tile(calls_->RpcClearHouseForMove.name(), xPos, yPos)) return;
    HouseManager::clearHouseForMove(xPos, yPos);
}

void NetworkMapSharer::onShowOffBuilding(std::int32_t xPos, std::int32_t yPos) {
    if (!check::tile(calls_->RpcShowOffBuilding.name(), xPos, yPos)) return;
    // Without a camera the call is dropped; the tile has been checked by then either way.
    if (CameraController* camera = CameraController::control) camera->showOffPos(xPos, yPos);
}

void NetworkMapSharer::onTargetRequestHouse(ConnectionId, std::int32_t xPos, std::int32_t yPos, IntArray onTile,
                                            IntArray onTileStatus, IntArray onTileRotation, std::int32_t wall,
                                            std::int32_t floor, std::vector<ItemOnTop> onTopItems) {
    const auto c = calls_->TargetRequestHouse.name();
    // The three layers must have exactly kHouseCells values, as they describe the same cells side
    // by side. Items on top are a loose list instead, limited to four for each cell on average; a
    // room of 100 cells could bring up to 400.
    if (!check::tile(c, xPos, yPos) || !check::length(c, "the objects", onTile.size(), kHouseCells) ||
        !check::length(c, "the statuses", onTileStatus.size(), kHouseCells) ||
        !check::length(c, "the rotations", onTileRotation.size(), kHouseCells) || !check::item(c, wall, true) ||
        !check::item(c, floor, true) || !check::atMost(c, "the items on top", onTopItems.size(), kHouseCells * 4))
        return;
    // Ids from -4 to -1 pass without a lookup because they are no entries of the object table.
    // From 0 up the id must be known to the table, and -5 or lower drops the whole house. The loop
    // runs to its end before anything is handed over, so a bad last cell still leaves the stored
    // house as it was.
    for (int id : onTile)
        if (id < -4 || (id >= 0 && !check::tileObject(c, id))) return;
    HouseManager::receiveHouse(xPos, yPos, onTile, onTileStatus, onTileRotation, wall, floor, onTopItems);
}

void NetworkMapSharer::onTargetRequestExterior(ConnectionId, std::int32_t xPos, std::int32_t yPos,
                                               std::int32_t houseBase, std::int32_t roof, std::int32_t windows,
                                               std::int32_t door, std::int32_t wallMat, std::string wallColor,
                                               std::int32_t houseMat, std::string houseColor, std::int32_t roofMat,
                                               std::string roofColor, std::int32_t fenceId, std::string buildingName) {
    const auto c = calls_->TargetRequestExterior.name();
    // The name is tested here, while buildingName still holds its text; further down it is moved
    // away and must not be read again.
    if (!check::tile(c, xPos, yPos) || !name(c, buildingName)) return;
    HouseExterior exterior;
    exterior.xPos = xPos;
    exterior.yPos = yPos;
    exterior.houseBase = houseBase;
    exterior.roof = roof;
    exterior.windows = windows;
    exterior.door = door;
    exterior.wallMat = wallMat;
    // The strings came in by value and belong to this function, so moving them into the record
    // saves a copy.
    exterior.wallColor = std::move(wallColor);
    exterior.houseMat = houseMat;
    exterior.houseColor = std::move(houseColor);
    exterior.roofMat = roofMat;
    exterior.roofColor = std::move(roofColor);
    // Two fields go by other names in the record: fenceId fills fence, and buildingName fills
    // houseName.
    exterior.fence = fenceId;
    exterior.houseName = std::move(buildingName);
    HouseManager::receiveExterior(exterior);
}

void NetworkMapSharer::onUpgradeHouse(std::int32_t newHouseId, std::int32_t houseXPos, std::int32_t houseYPos) {
    const auto c = calls_->RpcUpgradeHouse.name();
    // The new house is given as a tile object id, so it is tested against the object table and not
    // against the building range used for deeds.
    if (!check::tileObject(c, newHouseId) || !check::tile(c, houseXPos, houseYPos)) return;
    HouseManager::upgradeHouse(newHouseId, houseXPos, houseYPos);
}

void NetworkMapSharer::onChangeHouseOnTile(std::int32_t newTileType, std::int32_t xPos, std::int32_t yPos,
                                           std::int32_t rotation, std::int32_t houseX, std::int32_t houseY) {
    const auto c = calls_->RpcChangeHouseOnTile.name();
    // Two kinds of position meet here: houseX and houseY name the house by its map tile, while
    // xPos and yPos name a cell belonging to it. The house's tile is tested first, since houseTile
    // is given it too.
    if (!check::tileObject(c, newTileType, true) || !check::rotation(c, rotation) || !check::tile(c, houseX, houseY) ||
        !check::houseTile(c, xPos, yPos, houseX, houseY))
        return;
    HouseManager::changeHouseOnTile(newTileType, xPos, yPos, rotation, houseX, houseY);
}

void NetworkMapSharer::onTargetOpenBuildWindowForClient(ConnectionId, std::int32_t buildingId, IntArray alreadyGiven) {
    const auto c = calls_->TargetOpenBuildWindowForClient.name();
    if (!building(c, buildingId) || !check::atMost(c, "the given ingredients", alreadyGiven.size(), kMostIngredients))
        return;
    DeedManager::openBuildWindowForClient(buildingId, alreadyGiven);
}

void NetworkMapSharer::onRefreshDeedIngredients(std::int32_t buildingId, IntArray alreadyGiven) {
    const auto c = calls_->RpcRefreshDeedIngredients.name();
    // The same tests as for opening the window; keep the two in step, or a deed could open and
    // then refuse its own refresh.
    if (!building(c, buildingId) || !check::atMost(c, "the given ingredients", alreadyGiven.size(), kMostIngredients))
        return;
    DeedManager::refreshDeedIngredients(buildingId, alreadyGiven);
}

void NetworkMapSharer::onPayTownDebt(std::int32_t payment, NetId payedBy) {
    const auto c = calls_->RpcPayTownDebt.name();
    // A payment of 0 or less is dropped, so the notice is given for real payments; the upper limit
    // stays just below the largest signed 32-bit number, 2,147,483,647.
    if (!check::inRange(c, "payment", payment, 1, 2'000'000'000) || !check::netId(c, payedBy)) return;
    TownManager::noticeTownDebtPayment(payment, payedBy);
}

void NetworkMapSharer::onAddToMuseum(std::int32_t newItem, std::string donatedBy) {
    const auto c = calls_->RpcAddToMuseum.name();
    if (!check::item(c, newItem) || !name(c, donatedBy)) return;
    MuseumManager::addToMuseum(newItem, donatedBy);
}

void NetworkMapSharer::onTargetRequestMuseum(ConnectionId, BoolArray fishDonated, BoolArray bugsDonated,
                                             BoolArray underWaterCreatesDonated) {
    const auto c = calls_->TargetRequestMuseum.name();
    // All three lists are tested before any is handed over, so the museum does not take new fish
    // beside old bugs. Each may be shorter than 1024.
    if (!check::atMost(c, "the fish", fishDonated.size(), kMostMuseumFlags) ||
        !check::atMost(c, "the bugs", bugsDonated.size(), kMostMuseumFlags) ||
        !check::atMost(c, "the sea creatures", underWaterCreatesDonated.size(), kMostMuseumFlags))
        return;
    MuseumManager::receiveDonated(fishDonated, bugsDonated, underWaterCreatesDonated);
}

// The sending half of the board's exchange, run on the host: the full list of attached posts goes
// to one connection, where onTargetSyncBulletinBoardPosts receives it. Off the host, or before a
// board exists, nothing is sent.
void NetworkMapSharer::getBulletinBoardAndSend(ConnectionId conn) {
    if (!serverActive() || !BulletinBoard::board) return;
    TargetSyncBulletinBoardPosts(conn, BulletinBoard::board->attachedPosts);
}

void NetworkMapSharer::onTargetSyncBulletinBoardPosts(ConnectionId, std::vector<PostOnBoard> allPosts) {
    // Keep this limit and the id range in onCompleteBulletinBoard tied to the same constant: a
    // board of 64 posts has ids 0 to 63 there.
    if (!check::atMost(calls_->TargetSyncBulletinBoardPosts.name(), "the board", allPosts.size(), kMostPosts)) return;
    BulletinBoard::syncPosts(allPosts);
}

void NetworkMapSharer::onAddNewTaskToClientBoard(PostOnBoard newPost) {
    if (serverActive()) return; // the host's board has the post already
    BulletinBoard::addNewPost(newPost);
}

void NetworkMapSharer::onCompleteBulletinBoard(std::int32_t id) {
    if (!check::inRange(calls_->RpcCompleteBulletinBoard.name(), "post", id, 0, kMostPosts - 1)) return;
    BulletinBoard::completePost(id);
}

void NetworkMapSharer::onTargetSendBugCompLetter(ConnectionId, std::int32_t position) {
    // Places count from 0, so three are accepted: 0, 1 and 2. The test comes before both steps
    // below, so a bad place neither counts towards the task nor brings a letter.
    if (!check::inRange(calls_->TargetSendBugCompLetter.name(), "place", position, 0, 2)) return;
    // Receiving the letter is also what counts the placing towards the daily task, once per call,
    // whichever of the three places it was.
    DailyTaskGenerator::doATask(DailyTaskGenerator::PlaceInBugComp, 1);
    MailManager::sendBugCompLetter(position);
}

void NetworkMapSharer::onTargetSendFishingCompLetter(ConnectionId, std::int32_t position) {
    if (!check::inRange(calls_->TargetSendFishingCompLetter.name(), "place", position, 0, 2)) return;
    // Follows the bug competition step for step but counts towards its own task; a change to one
    // usually belongs in the other.
    DailyTaskGenerator::doATask(DailyTaskGenerator::PlaceInFishingComp, 1);
    MailManager::sendFishingCompLetter(position);
}

void NetworkMapSharer::onMakeAWish(std::string wishersName, std::int32_t newWish, vec3 PartPos) {
    const auto c = calls_->RpcMakeAWish.name();
    // The position is tested with the rest, so a wish with a bad position is dropped whole rather
    // than granted without its effect.
    if (!name(c, wishersName) || !check::inRange(c, "wish", newWish, 0, 99) || !check::finite(c, PartPos)) return;
    WishManager::makeAWish(wishersName, newWish, PartPos);
}

} // namespace fm
