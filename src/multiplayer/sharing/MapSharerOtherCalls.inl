// Calls of the world-sharing object that creatures, shops, interaction, progression, weather and
// residents apply (included inside the class body).
public:
CallToAll<vec3> RpcPlayTrapperSound{this, "RpcPlayTrapperSound", &NetworkMapSharer::onPlayTrapperSound};
CallToAll<vec3> RpcFeedFishSound{this, "RpcFeedFishSound", &NetworkMapSharer::onFeedFishSound};
CallToAll<std::int32_t, std::int32_t> RpcActivateTrap{this, "RpcActivateTrap", &NetworkMapSharer::onActivateTrap};
CallToOne<std::int32_t, std::int32_t> TargetGiveHuntingXp{this, "TargetGiveHuntingXp",
                                                          &NetworkMapSharer::onTargetGiveHuntingXp};
CallToAll<std::int32_t, vec3> RpcCheckHuntingTaskCompletion{this, "RpcCheckHuntingTaskCompletion",
                                                            &NetworkMapSharer::onCheckHuntingTaskCompletion};
CallToAll<NetId, std::int32_t, std::int32_t, std::int32_t, std::int32_t> RpcDeliverAnimal{
    this, "RpcDeliverAnimal", &NetworkMapSharer::onDeliverAnimal};
CallToOne<BoolArray> TargetRequestShopStall{this, "TargetRequestShopStall",
                                            &NetworkMapSharer::onTargetRequestShopStall};
CallToAll<std::int32_t, std::int32_t> RpcStallSold{this, "RpcStallSold", &NetworkMapSharer::onStallSold};
CallToAll<NetId, NetId, std::int32_t> RpcSellByWeight{this, "RpcSellByWeight", &NetworkMapSharer::onSellByWeight};
CallToAll<> RpcSpinChair{this, "RpcSpinChair", &NetworkMapSharer::onSpinChair};
CallToAll<NetId> RpcBreakToolReact{this, "RpcBreakToolReact", &NetworkMapSharer::onBreakToolReact};
CallToOne<> TargetGiveStamina{this, "TargetGiveStamina", &NetworkMapSharer::onTargetGiveStamina};
CallToAll<std::int32_t, vec3, quat> RpcSpawnCarryWorldObject{this, "RpcSpawnCarryWorldObject",
                                                             &NetworkMapSharer::onSpawnCarryWorldObject};
CallToOne<std::int32_t> TargetGiveDigUpTreasureMilestone{this, "TargetGiveDigUpTreasureMilestone",
                                                         &NetworkMapSharer::onTargetGiveDigUpTreasureMilestone};
CallToOne<std::int32_t> TargetGiveBuryItemMilestone{this, "TargetGiveBuryItemMilestone",
                                                    &NetworkMapSharer::onTargetGiveBuryItemMilestone};
CallToOne<std::int32_t> TargetGiveHarvestMilestone{this, "TargetGiveHarvestMilestone",
                                                   &NetworkMapSharer::onTargetGiveHarvestMilestone};
CallToAll<> RpcThunderSound{this, "RpcThunderSound", &NetworkMapSharer::onThunderSound};
CallToAll<vec2> RpcThunderStrike{this, "RpcThunderStrike", &NetworkMapSharer::onThunderStrike};
CallToAll<NetId, std::int32_t, bool, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
          std::int32_t, std::int32_t, std::int32_t>
    RpcFillVillagerDetails{this, "RpcFillVillagerDetails", &NetworkMapSharer::onFillVillagerDetails};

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
