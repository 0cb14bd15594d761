// Calls of the world-sharing object that the tile grids apply (included inside the class body).
public:
void RpcUpdateOnTileObject(std::int32_t newTileType, std::int32_t xPos, std::int32_t yPos);
void RpcUpdateTileType(std::int32_t newType, std::int32_t xPos, std::int32_t yPos);
void RpcUpdateTileHeight(std::int32_t tileHeightDif, std::int32_t xPos, std::int32_t yPos);
void RpcSpawnATileObjectDrop(std::int32_t tileObjectToSpawnFrom, std::int32_t xPos, std::int32_t yPos,
                             std::int32_t tileStatus);
void RpcDepositItemIntoChanger(std::int32_t itemDeposit, std::int32_t xPos, std::int32_t yPos);
void RpcDepositItemIntoChangerInside(std::int32_t itemDeposit, std::int32_t xPos, std::int32_t yPos,
                                     std::int32_t houseX, std::int32_t houseY);
void RpcPlaceOnTop(std::int32_t newTileId, std::int32_t xPos, std::int32_t yPos, std::int32_t houseX,
                   std::int32_t houseY);
void RpcSitDown(std::int32_t newSitPosition, std::int32_t xPos, std::int32_t yPos, std::int32_t houseXPos,
                std::int32_t houseYPos);
void RpcGetUp(std::int32_t sitPosition, std::int32_t xPos, std::int32_t yPos, std::int32_t houseXPos,
              std::int32_t houseYPos);
void RpcEjectItemFromChanger(std::int32_t xPos, std::int32_t yPos);
void RpcEjectItemFromChangerInside(std::int32_t xPos, std::int32_t yPos, std::int32_t houseXPos,
                                   std::int32_t houseYPos);
void RpcOpenCloseTile(std::int32_t xPos, std::int32_t yPos, std::int32_t newOpenClose);
void RpcNPCOpenGate(std::int32_t xPos, std::int32_t yPos, NetId npcNetId);
void RpcHarvestObject(std::int32_t newStatus, std::int32_t xPos, std::int32_t yPos, bool spawnDrop);
void RpcDigUpBuriedItemNoise(std::int32_t xPos, std::int32_t yPos);
void RpcClearOnTileObjectNoDrop(std::int32_t xPos, std::int32_t yPos);
void RpChangeOnTileObjectNoDrop(std::int32_t newId, std::int32_t xPos, std::int32_t yPos);
void RpcUpdateOnTileObjectForDesync(std::int32_t currentTileObject, std::int32_t currentTileStatus, std::int32_t xPos,
                                    std::int32_t yPos);
void RpcPlaceMultiTiledObject(std::int32_t multiTiledObjectId, std::int32_t xPos, std::int32_t yPos,
                              std::int32_t rotation);
void RpcPlaceBridgeTiledObject(std::int32_t multiTiledObjectId, std::int32_t xPos, std::int32_t yPos,
                               std::int32_t rotation, std::int32_t length);
void RpcSetRotation(std::int32_t xPos, std::int32_t yPos, std::int32_t rotation);
void TargetGetRotationForTile(ConnectionId to, std::int32_t xPos, std::int32_t yPos, std::int32_t rotation);
void RpcPickUpContainerObject(std::int32_t xPos, std::int32_t yPos);
void RpcPickUpContainerObjectInside(std::int32_t xPos, std::int32_t yPos, std::int32_t houseX, std::int32_t houseY);
void RpcRemoveMultiTiledObject(std::int32_t multiTiledObjectId, std::int32_t xPos, std::int32_t yPos,
                               std::int32_t rotationRemove);
void RpcPlaceItemOnToTileObject(std::int32_t give, std::int32_t xPos, std::int32_t yPos);
void RpcGiveOnTileStatus(std::int32_t give, std::int32_t xPos, std::int32_t yPos);
void RpcUseInstagrow(std::int32_t xPos, std::int32_t yPos);
void RpcGiveOnTileStatusInside(std::int32_t give, std::int32_t xPos, std::int32_t yPos, std::int32_t houseX,
                               std::int32_t houseY);
void RpcFillWithWater(std::int32_t xPos, std::int32_t yPos);
void RpcChangeTileObjectToColourVarient(std::int32_t newItemId, std::int32_t colourId, std::int32_t xPos,
                                        std::int32_t yPos, std::int32_t houseX, std::int32_t houseY);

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
