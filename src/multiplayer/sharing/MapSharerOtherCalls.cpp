// The receiving side of the host's calls about creatures, shops, interaction, progression, weather
// and residents: each checks what its owner will index with, then hands the change over.
#include "animals/AnimalManager.h"
#include "interaction/CharInteract.h"
#include "multiplayer/sharing/CallChecks.h"
#include "multiplayer/sharing/MapSharerCallTable.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "progression/milestones/MilestoneManager.h"
#include "residents/NPCDetails.h"
#include "residents/NPCManager.h"
#include "time/RealWorldTimeLight.h"
#include "trade/ShopManager.h"
#include "trade/salon/HairDresserSeat.h"
#include "trade/weight/SellByWeight.h"

namespace fm {
namespace check = callcheck;

namespace {
/// Creature kinds and their colour variations as the creature code keeps them (kind x 10 + variation).
bool creature(std::string_view call, int animalId, int variation) {
    // A variation must stay one digit, because the two numbers are packed into one: kind 12 with
    // variation 3 is 123, while variation 10 would give 130, which reads as kind 13 with variation
    // 0. With both limits kept, the largest packed number is 9999. A kind out of range ends the
    // test before the variation is looked at.
    return check::inRange(call, "creature", animalId, 0, 999) && check::inRange(call, "variation", variation, 0, 9);
}
// Serves both as the longest list of stalls accepted and, less one, as the highest stall number
// that may be sold, so the two calls below agree on 0 to 1023.
constexpr std::size_t kMostStalls = 1024;
} // namespace

void NetworkMapSharer::onPlayTrapperSound(vec3 trapperWhistlePos) {
    if (!check::finite(calls_->RpcPlayTrapperSound.name(), trapperWhistlePos)) return;
    AnimalManager::playTrapperSound(trapperWhistlePos);
}

void NetworkMapSharer::onFeedFishSound(vec3 fishPos) {
    if (!check::finite(calls_->RpcFeedFishSound.name(), fishPos)) return;
    AnimalManager::feedFishSound(fishPos);
}

void NetworkMapSharer::onActivateTrap(std::int32_t xPos, std::int32_t yPos) {
    if (!check::tile(calls_->RpcActivateTrap.name(), xPos, yPos)) return;
    AnimalManager::activateTrap(xPos, yPos);
}

// The connection has no name because the body makes no use of it; the other Target handlers here
// treat it the same way.
void NetworkMapSharer::onTargetGiveHuntingXp(ConnectionId, std::int32_t animalId, std::int32_t variation) {
    if (!creature(calls_->TargetGiveHuntingXp.name(), animalId, variation)) return;
    AnimalManager::giveHuntingXp(animalId, variation);
}

void NetworkMapSharer::onCheckHuntingTaskCompletion(std::int32_t animalId, vec3 killPos) {
    const auto c = calls_->RpcCheckHuntingTaskCompletion.name();
    // This call carries no variation, so 0 is passed to satisfy the shared test and in effect just
    // the kind is judged.
    if (!creature(c, animalId, 0) || !check::finite(c, killPos)) return;
    AnimalManager::checkHuntingTaskCompletion(animalId, killPos);
}

void NetworkMapSharer::onDeliverAnimal(NetId deliveredBy, std::int32_t animalDelivered, std::int32_t variationDelivered,
                                       std::int32_t rewardToSend, std::int32_t trapType) {
    const auto c = calls_->RpcDeliverAnimal.name();
    // The tests run left to right and the first failure drops the whole delivery, so nothing is
    // paid or announced from a half-valid call. A reward of 0 is accepted, and the upper limit
    // still fits a signed 32-bit number.
    if (!check::netId(c, deliveredBy) || !creature(c, animalDelivered, variationDelivered) ||
        !check::inRange(c, "reward", rewardToSend, 0, 1'000'000'000) || !check::item(c, trapType, true))
        return;
    AnimalManager::deliverAnimal(deliveredBy, animalDelivered, variationDelivered, rewardToSend, trapType);
}

void NetworkMapSharer::onTargetRequestShopStall(ConnectionId, BoolArray stallDetails) {
    // Just the upper length is limited: a shorter list goes on to the shops as it came.
    if (!check::atMost(calls_->TargetRequestShopStall.name(), "the stalls", stallDetails.size(), kMostStalls)) return;
    ShopManager::receiveStallDetails(stallDetails);
}

void NetworkMapSharer::onStallSold(std::int32_t stallTypeId, std::int32_t shopStallNo) {
    const auto c = calls_->RpcStallSold.name();
    if (!check::inRange(c, "shop", stallTypeId, 0, 99) ||
        !check::inRange(c, "stall", shopStallNo, 0, static_cast<long long>(kMostStalls) - 1))
        return;
    ShopManager::stallSold(stallTypeId, shopStallNo);
}

void NetworkMapSharer::onSellByWeight(NetId deliveredBy, NetId itemDelivered, std::int32_t keeperId) {
    const auto c = calls_->RpcSellByWeight.name();
    if (!check::netId(c, deliveredBy) || !check::netId(c, itemDelivered) ||
        !check::inRange(c, "shop keeper", keeperId, 0, 255))
        return;
    SellByWeight::placedOnScale(deliveredBy, itemDelivered, keeperId);
}

void NetworkMapSharer::onSpinChair() {
    // The seat pointer may be null, and the call then does nothing. There are no arguments, so
    // there is nothing to check first.
    if (HairDresserSeat::seat) HairDresserSeat::seat->spinChair();
}

void NetworkMapSharer::onBreakToolReact(NetId netId) {
    if (!check::netId(calls_->RpcBreakToolReact.name(), netId)) return;
    CharInteract::breakToolReact(netId);
}

void NetworkMapSharer::onTargetGiveStamina(ConnectionId) { CharInteract::staminaFromRevival(); }

void NetworkMapSharer::onSpawnCarryWorldObject(std::int32_t carryId, vec3 pos, quat rotation) {
    const auto c = calls_->RpcSpawnCarryWorldObject.name();
    // One bad component in the position or the rotation drops the call before anything is spawned.
    if (!check::inRange(c, "carried object", carryId, 0, 999) || !check::finite(c, pos) || !check::finite(c, rotation))
        return;
    CharInteract::spawnCarryWorldObject(carryId, pos, rotation);
}

void NetworkMapSharer::onTargetGiveDigUpTreasureMilestone(ConnectionId, std::int32_t itemId) {
    if (!check::item(calls_->TargetGiveDigUpTreasureMilestone.name(), itemId, true)) return;
    MilestoneManager::digUpTreasure(itemId);
}

void NetworkMapSharer::onTargetGiveBuryItemMilestone(ConnectionId, std::int32_t itemId) {
    if (!check::item(calls_->TargetGiveBuryItemMilestone.name(), itemId)) return;
    MilestoneManager::buryItem(itemId);
}

void NetworkMapSharer::onTargetGiveHarvestMilestone(ConnectionId, std::int32_t tileObjectGiving) {
    // This return stands ahead of the check so that 0 or a negative id ends quietly instead of
    // being treated as a bad call.
    if (tileObjectGiving < 1) return; // objects below 1 count for nothing
    if (!check::tileObject(calls_->TargetGiveHarvestMilestone.name(), tileObjectGiving)) return;
    MilestoneManager::harvest(tileObjectGiving);
}

void NetworkMapSharer::onThunderSound() { RealWorldTimeLight::thunderSound(); }

void NetworkMapSharer::onThunderStrike(vec2 thunderPos) {
    if (!check::finite(calls_->RpcThunderStrike.name(), thunderPos)) return;
    RealWorldTimeLight::thunderStrike(thunderPos);
}

void NetworkMapSharer::onFillVillagerDetails(NetId netId, std::int32_t npcId, bool gen, std::int32_t nameId,
                                             std::int32_t skinId, std::int32_t hairId, std::int32_t hairColourId,
                                             std::int32_t eyeId, std::int32_t eyeColourId, std::int32_t shirtId,
                                             std::int32_t pantsId, std::int32_t shoesId) {
    const auto c = calls_->RpcFillVillagerDetails.name();
    // A looks record is kept for each resident definition: any other number is refused. A network id of
    // 0 is a resident who is not about in person: its record is filled all the same.
    if (!check::inRange(c, "resident", npcId, 0, NPCDetails::count() - 1)) return;
    // Each look may be -1 as well as a position from 0 to 999, so whatever reads the record has to
    // allow for -1 before indexing with it.
    for (int look : {nameId, skinId, hairId, hairColourId, eyeId, eyeColourId})
        if (!check::inRange(c, "look", look, -1, 999)) return;
    // Clothes are item ids, unlike the looks above, and so go through the item check instead of a
    // fixed range.
    for (int clothing : {shirtId, pantsId, shoesId})
        if (!check::item(c, clothing, true)) return;
    // The record is handed over in one piece after the last test, so a single bad look or garment
    // leaves the resident's earlier record untouched by this call.
    NPCManager::fillVillagerDetails(netId, npcId, gen, nameId, skinId, hairId, hairColourId, eyeId, eyeColourId,
                                    shirtId, pantsId, shoesId);
}

} // namespace fm
