// Calls of the world-sharing object that the tile grids apply (included inside the class body).
public:
CallToAll<std::int32_t, std::int32_t, std::int32_t> RpcUpdateOnTileObject{this, "RpcUpdateOnTileObject",
                                                                          &NetworkMapSharer::onUpdateOnTileObject};
CallToAll<std::int32_t, std::int32_t, std::int32_t> RpcUpdateTileType{this, "RpcUpdateTileType",
                                                                      &NetworkMapSharer::onUpdateTileType};
CallToAll<std::int32_t, std::int32_t, std::int32_t> RpcUpdateTileHeight{this, "RpcUpdateTileHeight",
                                                                        &NetworkMapSharer::onUpdateTileHeight};
CallToAll<std::int32_t, std::int32_t, std::int32_t, std::int32_t> RpcSpawnATileObjectDrop{
    this, "RpcSpawnATileObjectDrop", &NetworkMapSharer::onSpawnATileObjectDrop};
CallToAll<std::int32_t, std::int32_t, std::int32_t> RpcDepositItemIntoChanger{
    this, "RpcDepositItemIntoChanger", &NetworkMapSharer::onDepositItemIntoChanger};
CallToAll<std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t> RpcDepositItemIntoChangerInside{
    this, "RpcDepositItemIntoChangerInside", &NetworkMapSharer::onDepositItemIntoChangerInside};
CallToAll<std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t> RpcPlaceOnTop{
    this, "RpcPlaceOnTop", &NetworkMapSharer::onPlaceOnTop};
CallToAll<std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t> RpcSitDown{
    this, "RpcSitDown", &NetworkMapSharer::onSitDown};
CallToAll<std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t> RpcGetUp{this, "RpcGetUp",
                                                                                         &NetworkMapSharer::onGetUp};
CallToAll<std::int32_t, std::int32_t> RpcEjectItemFromChanger{this, "RpcEjectItemFromChanger",
                                                              &NetworkMapSharer::onEjectItemFromChanger};
CallToAll<std::int32_t, std::int32_t, std::int32_t, std::int32_t> RpcEjectItemFromChangerInside{
    this, "RpcEjectItemFromChangerInside", &NetworkMapSharer::onEjectItemFromChangerInside};
CallToAll<std::int32_t, std::int32_t, std::int32_t> RpcOpenCloseTile{this, "RpcOpenCloseTile",
                                                                     &NetworkMapSharer::onOpenCloseTile};
CallToAll<std::int32_t, std::int32_t, NetId> RpcNPCOpenGate{this, "RpcNPCOpenGate", &NetworkMapSharer::onNPCOpenGate};
CallToAll<std::int32_t, std::int32_t, std::int32_t, bool> RpcHarvestObject{this, "RpcHarvestObject",
                                                                           &NetworkMapSharer::onHarvestObject};
CallToAll<std::int32_t, std::int32_t> RpcDigUpBuriedItemNoise{this, "RpcDigUpBuriedItemNoise",
                                                              &NetworkMapSharer::onDigUpBuriedItemNoise};
CallToAll<std::int32_t, std::int32_t> RpcClearOnTileObjectNoDrop{this, "RpcClearOnTileObjectNoDrop",
                                                                 &NetworkMapSharer::onClearOnTileObjectNoDrop};
CallToAll<std::int32_t, std::int32_t, std::int32_t> RpChangeOnTileObjectNoDrop{
    this, "RpChangeOnTileObjectNoDrop", &NetworkMapSharer::onChangeOnTileObjectNoDrop};
CallToAll<std::int32_t, std::int32_t, std::int32_t, std::int32_t> RpcUpdateOnTileObjectForDesync{
    this, "RpcUpdateOnTileObjectForDesync", &NetworkMapSharer::onUpdateOnTileObjectForDesync};
CallToAll<std::int32_t, std::int32_t, std::int32_t, std::int32_t> RpcPlaceMultiTiledObject{
    this, "RpcPlaceMultiTiledObject", &NetworkMapSharer::onPlaceMultiTiledObject};
CallToAll<std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t> RpcPlaceBridgeTiledObject{
    this, "RpcPlaceBridgeTiledObject", &NetworkMapSharer::onPlaceBridgeTiledObject};
CallToAll<std::int32_t, std::int32_t, std::int32_t> RpcSetRotation{this, "RpcSetRotation",
                                                                   &NetworkMapSharer::onSetRotation};
CallToOne<std::int32_t, std::int32_t, std::int32_t> TargetGetRotationForTile{
    this, "TargetGetRotationForTile", &NetworkMapSharer::onTargetGetRotationForTile};
CallToAll<std::int32_t, std::int32_t> RpcPickUpContainerObject{this, "RpcPickUpContainerObject",
                                                               &NetworkMapSharer::onPickUpContainerObject};
CallToAll<std::int32_t, std::int32_t, std::int32_t, std::int32_t> RpcPickUpContainerObjectInside{
    this, "RpcPickUpContainerObjectInside", &NetworkMapSharer::onPickUpContainerObjectInside};
CallToAll<std::int32_t, std::int32_t, std::int32_t, std::int32_t> RpcRemoveMultiTiledObject{
    this, "RpcRemoveMultiTiledObject", &NetworkMapSharer::onRemoveMultiTiledObject};
CallToAll<std::int32_t, std::int32_t, std::int32_t> RpcPlaceItemOnToTileObject{
    this, "RpcPlaceItemOnToTileObject", &NetworkMapSharer::onPlaceItemOnToTileObject};
CallToAll<std::int32_t, std::int32_t, std::int32_t> RpcGiveOnTileStatus{this, "RpcGiveOnTileStatus",
                                                                        &NetworkMapSharer::onGiveOnTileStatus};
CallToAll<std::int32_t, std::int32_t> RpcUseInstagrow{this, "RpcUseInstagrow", &NetworkMapSharer::onUseInstagrow};
CallToAll<std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t> RpcGiveOnTileStatusInside{
    this, "RpcGiveOnTileStatusInside", &NetworkMapSharer::onGiveOnTileStatusInside};
CallToAll<std::int32_t, std::int32_t> RpcFillWithWater{this, "RpcFillWithWater", &NetworkMapSharer::onFillWithWater};
CallToAll<std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t>
    RpcChangeTileObjectToColourVarient{this, "RpcChangeTileObjectToColourVarient",
                                       &NetworkMapSharer::onChangeTileObjectToColourVarient};

private:
void onUpdateOnTileObject(std::int32_t newTileType, std::int32_t xPos, std::int32_t yPos);
void onUpdateTileType(std::int32_t newType, std::int32_t xPos, std::int32_t yPos);
void onUpdateTileHeight(std::int32_t tileHeightDif, std::int32_t xPos, std::int32_t yPos);
void onSpawnATileObjectDrop(std::int32_t tileObjectToSpawnFrom, std::int32_t xPos, std::int32_t yPos,
                            std::int32_t tileStatus);
void onDepositItemIntoChanger(std::int32_t itemDeposit, std::int32_t xPos, std::int32_t yPos);
void onDepositItemIntoChangerInside(std::int32_t itemDeposit, std::int32_t xPos, std::int32_t yPos, std::int32_t houseX,
                                    std::int32_t houseY);
void onPlaceOnTop(std::int32_t newTileId, std::int32_t xPos, std::int32_t yPos, std::int32_t houseX,
                  std::int32_t houseY);
void onSitDown(std::int32_t newSitPosition, std::int32_t xPos, std::int32_t yPos, std::int32_t houseXPos,
               std::int32_t houseYPos);
void onGetUp(std::int32_t sitPosition, std::int32_t xPos, std::int32_t yPos, std::int32_t houseXPos,
             std::int32_t houseYPos);
void onEjectItemFromChanger(std::int32_t xPos, std::int32_t yPos);
void onEjectItemFromChangerInside(std::int32_t xPos, std::int32_t yPos, std::int32_t houseXPos, std::int32_t houseYPos);
void onOpenCloseTile(std::int32_t xPos, std::int32_t yPos, std::int32_t newOpenClose);
void onNPCOpenGate(std::int32_t xPos, std::int32_t yPos, NetId npcNetId);
void onHarvestObject(std::int32_t newStatus, std::int32_t xPos, std::int32_t yPos, bool spawnDrop);
void onDigUpBuriedItemNoise(std::int32_t xPos, std::int32_t yPos);
void onClearOnTileObjectNoDrop(std::int32_t xPos, std::int32_t yPos);
void onChangeOnTileObjectNoDrop(std::int32_t newId, std::int32_t xPos, std::int32_t yPos);
void onUpdateOnTileObjectForDesync(std::int32_t currentTileObject, std::int32_t currentTileStatus, std::int32_t xPos,
                                   std::int32_t yPos);
void onPlaceMultiTiledObject(std::int32_t multiTiledObjectId, std::int32_t xPos, std::int32_t yPos,
                             std::int32_t rotation);
void onPlaceBridgeTiledObject(std::int32_t multiTiledObjectId, std::int32_t xPos, std::int32_t yPos,
                              std::int32_t rotation, std::int32_t length);
void onSetRotation(std::int32_t xPos, std::int32_t yPos, std::int32_t rotation);
void onTargetGetRotationForTile(ConnectionId, std::int32_t xPos, std::int32_t yPos, std::int32_t rotation);
void onPickUpContainerObject(std::int32_t xPos, std::int32_t yPos);
void onPickUpContainerObjectInside(std::int32_t xPos, std::int32_t yPos, std::int32_t houseX, std::int32_t houseY);
void onRemoveMultiTiledObject(std::int32_t multiTiledObjectId, std::int32_t xPos, std::int32_t yPos,
                              std::int32_t rotationRemove);
void onPlaceItemOnToTileObject(std::int32_t give, std::int32_t xPos, std::int32_t yPos);
void onGiveOnTileStatus(std::int32_t give, std::int32_t xPos, std::int32_t yPos);
void onUseInstagrow(std::int32_t xPos, std::int32_t yPos);
void onGiveOnTileStatusInside(std::int32_t give, std::int32_t xPos, std::int32_t yPos, std::int32_t houseX,
                              std::int32_t houseY);
void onFillWithWater(std::int32_t xPos, std::int32_t yPos);
void onChangeTileObjectToColourVarient(std::int32_t newItemId, std::int32_t colourId, std::int32_t xPos,
                                       std::int32_t yPos, std::int32_t houseX, std::int32_t houseY);

public:
