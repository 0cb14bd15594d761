// Calls of the world-sharing object that creatures, shops, interaction, progression, weather and
// residents apply (included inside the class body).
public:
void RpcPlayTrapperSound(vec3 trapperWhistlePos);
void RpcFeedFishSound(vec3 fishPos);
void RpcActivateTrap(std::int32_t xPos, std::int32_t yPos);
void TargetGiveHuntingXp(ConnectionId to, std::int32_t animalId, std::int32_t variation);
void RpcCheckHuntingTaskCompletion(std::int32_t animalId, vec3 killPos);
void RpcDeliverAnimal(NetId deliveredBy, std::int32_t animalDelivered, std::int32_t variationDelivered,
                      std::int32_t rewardToSend, std::int32_t trapType);
void TargetRequestShopStall(ConnectionId to, const BoolArray& stallDetails);
void RpcStallSold(std::int32_t stallTypeId, std::int32_t shopStallNo);
void RpcSellByWeight(NetId deliveredBy, NetId itemDelivered, std::int32_t keeperId);
void RpcSpinChair();
void RpcBreakToolReact(NetId netId);
void TargetGiveStamina(ConnectionId to);
void RpcSpawnCarryWorldObject(std::int32_t carryId, vec3 pos, quat rotation);
void TargetGiveDigUpTreasureMilestone(ConnectionId to, std::int32_t itemId);
void TargetGiveBuryItemMilestone(ConnectionId to, std::int32_t itemId);
void TargetGiveHarvestMilestone(ConnectionId to, std::int32_t tileObjectGiving);
void RpcThunderSound();
void RpcThunderStrike(vec2 thunderPos);
void RpcFillVillagerDetails(NetId netId, std::int32_t npcId, bool gen, std::int32_t nameId, std::int32_t skinId,
                            std::int32_t hairId, std::int32_t hairColourId, std::int32_t eyeId,
                            std::int32_t eyeColourId, std::int32_t shirtId, std::int32_t pantsId, std::int32_t shoesId);

private:
void onPlayTrapperSound(vec3 trapperWhistlePos);
void onFeedFishSound(vec3 fishPos);
void onActivateTrap(std::int32_t xPos, std::int32_t yPos);
void onTargetGiveHuntingXp(ConnectionId, std::int32_t animalId, std::int32_t variation);
void onCheckHuntingTaskCompletion(std::int32_t animalId, vec3 killPos);
void onDeliverAnimal(NetId deliveredBy, std::int32_t animalDelivered, std::int32_t variationDelivered,
                     std::int32_t rewardToSend, std::int32_t trapType);
void onTargetRequestShopStall(ConnectionId, BoolArray stallDetails);
void onStallSold(std::int32_t stallTypeId, std::int32_t shopStallNo);
void onSellByWeight(NetId deliveredBy, NetId itemDelivered, std::int32_t keeperId);
void onSpinChair();
void onBreakToolReact(NetId netId);
void onTargetGiveStamina(ConnectionId);
void onSpawnCarryWorldObject(std::int32_t carryId, vec3 pos, quat rotation);
void onTargetGiveDigUpTreasureMilestone(ConnectionId, std::int32_t itemId);
void onTargetGiveBuryItemMilestone(ConnectionId, std::int32_t itemId);
void onTargetGiveHarvestMilestone(ConnectionId, std::int32_t tileObjectGiving);
void onThunderSound();
void onThunderStrike(vec2 thunderPos);
void onFillVillagerDetails(NetId netId, std::int32_t npcId, bool gen, std::int32_t nameId, std::int32_t skinId,
                           std::int32_t hairId, std::int32_t hairColourId, std::int32_t eyeId, std::int32_t eyeColourId,
                           std::int32_t shirtId, std::int32_t pantsId, std::int32_t shoesId);

public:
