// Calls of the world-sharing object that houses, buildings, the board and the museum apply
// (included inside the class body).
public:
void RpcMoveHouseExterior(std::int32_t xPos, std::int32_t yPos, std::int32_t newXpos, std::int32_t newYPos);
void RpcMoveHouseInterior(std::int32_t xPos, std::int32_t yPos, std::int32_t newXpos, std::int32_t newYPos,
                          std::int32_t oldRotation, std::int32_t newRotation);
void RpcUpdateHouseWall(std::int32_t itemId, std::int32_t houseX, std::int32_t houseY);
void RpcUpdateHouseFloor(std::int32_t itemId, std::int32_t houseX, std::int32_t houseY);
void RpcUpdateHouseExterior(const HouseExterior& exterior);
void RpcClearHouseForMove(std::int32_t xPos, std::int32_t yPos);
void RpcShowOffBuilding(std::int32_t xPos, std::int32_t yPos);
void TargetRequestHouse(ConnectionId to, std::int32_t xPos, std::int32_t yPos, const IntArray& onTile,
                        const IntArray& onTileStatus, const IntArray& onTileRotation, std::int32_t wall,
                        std::int32_t floor, const std::vector<ItemOnTop>& onTopItems);
void TargetRequestExterior(ConnectionId to, std::int32_t xPos, std::int32_t yPos, std::int32_t houseBase,
                           std::int32_t roof, std::int32_t windows, std::int32_t door, std::int32_t wallMat,
                           const std::string& wallColor, std::int32_t houseMat, const std::string& houseColor,
                           std::int32_t roofMat, const std::string& roofColor, std::int32_t fenceId,
                           const std::string& buildingName);
void RpcUpgradeHouse(std::int32_t newHouseId, std::int32_t houseXPos, std::int32_t houseYPos);
void RpcChangeHouseOnTile(std::int32_t newTileType, std::int32_t xPos, std::int32_t yPos, std::int32_t rotation,
                          std::int32_t houseX, std::int32_t houseY);
void TargetOpenBuildWindowForClient(ConnectionId to, std::int32_t buildingId, const IntArray& alreadyGiven);
void RpcRefreshDeedIngredients(std::int32_t buildingId, const IntArray& alreadyGiven);
void RpcPayTownDebt(std::int32_t payment, NetId payedBy);
void RpcAddToMuseum(std::int32_t newItem, const std::string& donatedBy);
void TargetRequestMuseum(ConnectionId to, const BoolArray& fishDonated, const BoolArray& bugsDonated,
                         const BoolArray& underWaterCreatesDonated);
void TargetSyncBulletinBoardPosts(ConnectionId to, const std::vector<PostOnBoard>& allPosts);
void RpcAddNewTaskToClientBoard(const PostOnBoard& newPost);
void RpcCompleteBulletinBoard(std::int32_t id);
/// Host: sends the whole board to one guest, which opens it.
void getBulletinBoardAndSend(ConnectionId conn);
void TargetSendBugCompLetter(ConnectionId to, std::int32_t position);
void TargetSendFishingCompLetter(ConnectionId to, std::int32_t position);
void RpcMakeAWish(const std::string& wishersName, std::int32_t newWish, vec3 PartPos);

private:
void onMoveHouseExterior(std::int32_t xPos, std::int32_t yPos, std::int32_t newXpos, std::int32_t newYPos);
void onMoveHouseInterior(std::int32_t xPos, std::int32_t yPos, std::int32_t newXpos, std::int32_t newYPos,
                         std::int32_t oldRotation, std::int32_t newRotation);
void onUpdateHouseWall(std::int32_t itemId, std::int32_t houseX, std::int32_t houseY);
void onUpdateHouseFloor(std::int32_t itemId, std::int32_t houseX, std::int32_t houseY);
void onUpdateHouseExterior(HouseExterior exterior);
void onClearHouseForMove(std::int32_t xPos, std::int32_t yPos);
void onShowOffBuilding(std::int32_t xPos, std::int32_t yPos);
void onTargetRequestHouse(ConnectionId, std::int32_t xPos, std::int32_t yPos, IntArray onTile, IntArray onTileStatus,
                          IntArray onTileRotation, std::int32_t wall, std::int32_t floor,
                          std::vector<ItemOnTop> onTopItems);
void onTargetRequestExterior(ConnectionId, std::int32_t xPos, std::int32_t yPos, std::int32_t houseBase,
                             std::int32_t roof, std::int32_t windows, std::int32_t door, std::int32_t wallMat,
                             std::string wallColor, std::int32_t houseMat, std::string houseColor, std::int32_t roofMat,
                             std::string roofColor, std::int32_t fenceId, std::string buildingName);
void onUpgradeHouse(std::int32_t newHouseId, std::int32_t houseXPos, std::int32_t houseYPos);
void onChangeHouseOnTile(std::int32_t newTileType, std::int32_t xPos, std::int32_t yPos, std::int32_t rotation,
                         std::int32_t houseX, std::int32_t houseY);
void onTargetOpenBuildWindowForClient(ConnectionId, std::int32_t buildingId, IntArray alreadyGiven);
void onRefreshDeedIngredients(std::int32_t buildingId, IntArray alreadyGiven);
void onPayTownDebt(std::int32_t payment, NetId payedBy);
void onAddToMuseum(std::int32_t newItem, std::string donatedBy);
void onTargetRequestMuseum(ConnectionId, BoolArray fishDonated, BoolArray bugsDonated,
                           BoolArray underWaterCreatesDonated);
void onTargetSyncBulletinBoardPosts(ConnectionId, std::vector<PostOnBoard> allPosts);
void onAddNewTaskToClientBoard(PostOnBoard newPost);
void onCompleteBulletinBoard(std::int32_t id);
void onTargetSendBugCompLetter(ConnectionId, std::int32_t position);
void onTargetSendFishingCompLetter(ConnectionId, std::int32_t position);
void onMakeAWish(std::string wishersName, std::int32_t newWish, vec3 PartPos);

public:
