// Calls of the world-sharing object that houses, buildings, the board and the museum apply
// (included inside the class body).
public:
CallToAll<std::int32_t, std::int32_t, std::int32_t, std::int32_t> RpcMoveHouseExterior{
    this, "RpcMoveHouseExterior", &NetworkMapSharer::onMoveHouseExterior};
CallToAll<std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t> RpcMoveHouseInterior{
    this, "RpcMoveHouseInterior", &NetworkMapSharer::onMoveHouseInterior};
CallToAll<std::int32_t, std::int32_t, std::int32_t> RpcUpdateHouseWall{this, "RpcUpdateHouseWall",
                                                                       &NetworkMapSharer::onUpdateHouseWall};
CallToAll<std::int32_t, std::int32_t, std::int32_t> RpcUpdateHouseFloor{this, "RpcUpdateHouseFloor",
                                                                        &NetworkMapSharer::onUpdateHouseFloor};
CallToAll<HouseExterior> RpcUpdateHouseExterior{this, "RpcUpdateHouseExterior",
                                                &NetworkMapSharer::onUpdateHouseExterior};
CallToAll<std::int32_t, std::int32_t> RpcClearHouseForMove{this, "RpcClearHouseForMove",
                                                           &NetworkMapSharer::onClearHouseForMove};
CallToAll<std::int32_t, std::int32_t> RpcShowOffBuilding{this, "RpcShowOffBuilding",
                                                         &NetworkMapSharer::onShowOffBuilding};
CallToOne<std::int32_t, std::int32_t, IntArray, IntArray, IntArray, std::int32_t, std::int32_t, std::vector<ItemOnTop>>
    TargetRequestHouse{this, "TargetRequestHouse", &NetworkMapSharer::onTargetRequestHouse};
CallToOne<std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::string,
          std::int32_t, std::string, std::int32_t, std::string, std::int32_t, std::string>
    TargetRequestExterior{this, "TargetRequestExterior", &NetworkMapSharer::onTargetRequestExterior};
CallToAll<std::int32_t, std::int32_t, std::int32_t> RpcUpgradeHouse{this, "RpcUpgradeHouse",
                                                                    &NetworkMapSharer::onUpgradeHouse};
CallToAll<std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t> RpcChangeHouseOnTile{
    this, "RpcChangeHouseOnTile", &NetworkMapSharer::onChangeHouseOnTile};
CallToOne<std::int32_t, IntArray> TargetOpenBuildWindowForClient{this, "TargetOpenBuildWindowForClient",
                                                                 &NetworkMapSharer::onTargetOpenBuildWindowForClient};
CallToAll<std::int32_t, IntArray> RpcRefreshDeedIngredients{this, "RpcRefreshDeedIngredients",
                                                            &NetworkMapSharer::onRefreshDeedIngredients};
CallToAll<std::int32_t, NetId> RpcPayTownDebt{this, "RpcPayTownDebt", &NetworkMapSharer::onPayTownDebt};
CallToAll<std::int32_t, std::string> RpcAddToMuseum{this, "RpcAddToMuseum", &NetworkMapSharer::onAddToMuseum};
CallToOne<BoolArray, BoolArray, BoolArray> TargetRequestMuseum{this, "TargetRequestMuseum",
                                                               &NetworkMapSharer::onTargetRequestMuseum};
CallToOne<std::vector<PostOnBoard>> TargetSyncBulletinBoardPosts{this, "TargetSyncBulletinBoardPosts",
                                                                 &NetworkMapSharer::onTargetSyncBulletinBoardPosts};
CallToAll<PostOnBoard> RpcAddNewTaskToClientBoard{this, "RpcAddNewTaskToClientBoard",
                                                  &NetworkMapSharer::onAddNewTaskToClientBoard};
CallToAll<std::int32_t> RpcCompleteBulletinBoard{this, "RpcCompleteBulletinBoard",
                                                 &NetworkMapSharer::onCompleteBulletinBoard};
CallToOne<std::int32_t> TargetSendBugCompLetter{this, "TargetSendBugCompLetter",
                                                &NetworkMapSharer::onTargetSendBugCompLetter};
CallToOne<std::int32_t> TargetSendFishingCompLetter{this, "TargetSendFishingCompLetter",
                                                    &NetworkMapSharer::onTargetSendFishingCompLetter};
CallToAll<std::string, std::int32_t, vec3> RpcMakeAWish{this, "RpcMakeAWish", &NetworkMapSharer::onMakeAWish};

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
