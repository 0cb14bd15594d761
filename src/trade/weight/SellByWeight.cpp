#include "trade/weight/SellByWeight.h"

#include "engine/math/Maths.h"
#include "engine/math/Random.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/scene/Registry.h"
#include "interaction/carry/PickUpAndCarry.h"
#include "items/catalogue/InventoryItem.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "presentation/audio/SoundManager.h"
#include "presentation/effects/ParticleManager.h"
#include "progression/licences/LicenceManager.h"
#include "residents/ConversationManager.h"
#include "residents/NPCAI.h"
#include "residents/NPCManager.h"
#include "residents/conversation/ConversationAssets.h"
#include "trade/give/GiveNPC.h"

#include <glm/geometric.hpp>

namespace fm {

REGISTER_BEHAVIOUR(SellByWeight)

namespace {

/// How near the seller must stay for the keeper to come over and name a price.
constexpr float keeperReach = 15;

SellByWeight* sellByWeightOf(std::uint32_t netId) {
    NetworkIdentity* identity = netId ? Network::find(netId) : nullptr;
    if (!identity) return nullptr;
    if (auto* own = identity->object().get<SellByWeight>()) return own;
    return identity->object().getInParents<SellByWeight>();
}

CharMovement* localChar() {
    NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    return sharer ? sharer->localChar.get() : nullptr;
}

/// Waits, while the seller stays near, for the keeper to be free to talk about the thing on the scale.
Routine keeperComesOver(int keeperId, Ref<SellByWeight> selling) {
    while (selling) {
        CharMovement* local = localChar();
        NPCManager* roster = NPCManager::manage;
        if (!local || !roster) co_return;
        NPCAI* keeper = roster->getVendorNPC(static_cast<Locations>(keeperId));
        if (!keeper || !keeper->isAtWork()) co_return;
        if (glm::distance(local->object().position(), selling->object().position()) > keeperReach) co_return;
        ConversationManager* runner = ConversationManager::manage;
        if (runner && !ConversationManager::IsConversationActive() && GiveNPC::give) {
            runner->TalkToNPC(keeper, ConversationAssets::get(GiveNPC::give->giveItemToSellByWeightConversation), false,
                              true);
            co_return;
        }
        co_await nextFrame();
    }
}

} // namespace

// The variable keeps the new weight itself; nothing else follows from a change.
void SellByWeight::onWeightChange(const float&, const float&) {}

void SellByWeight::generateWeight() { myWeight = Random::range(minKG, maxKG); }

void SellByWeight::onStartServer() { generateWeight(); }

void SellByWeight::onStart() {
    if (!playEffectOnSpawn) return;
    if (SoundManager* sounds = SoundManager::Instance)
        sounds->playASoundAtPoint(sounds->sounds.dropItem.get(), object().position());
    if (ParticleManager* particles = ParticleManager::manage) particles->emitAttackParticle(object().position());
}

int SellByWeight::priceFor(float kilograms, int perKilogram, int commerceLevel) {
    const float base = kilograms * static_cast<float>(perKilogram);
    const int price = math::truncate(base);
    const float share = static_cast<float>(price) / 10.0f * static_cast<float>(commerceLevel);
    return price + math::truncate(share);
}

int SellByWeight::getPrice() const {
    return priceFor(myWeight, rewardPerKG,
                    LicenceManager::currentLevel(static_cast<int>(InventoryItem::Licence::Commerce)));
}

void SellByWeight::placedOnScale(std::uint32_t deliveredBy, std::uint32_t itemDelivered, int keeperId) {
    if (deliveredBy == 0) return;
    SellByWeight* selling = sellByWeightOf(itemDelivered);
    if (!selling) return;
    if (SoundManager* sounds = SoundManager::Instance)
        sounds->playASoundAtPoint(sounds->sounds.placeInScaleSound.get(), selling->object().position());
    // Only the peer of the player who brought it goes on, host or guest alike (the host keeps the
    // object itself, so going by who holds it would leave a guest's egg unsold); the others see the
    // sale through its removal, which the host grants only to the one who carried it there.
    CharMovement* local = localChar();
    if (!local || local->netId() != deliveredBy || !GiveNPC::give) return;
    GiveNPC::give->setSellingByWeight(selling);
    NPCManager* roster = NPCManager::manage;
    NPCAI* keeper = roster ? roster->getVendorNPC(static_cast<Locations>(keeperId)) : nullptr;
    if (keeper && keeper->isAtWork()) GiveNPC::give->startRoutine(keeperComesOver(keeperId, selling));
}

bool SellByWeight::hostRemoveSold(CharMovement& sender, std::uint32_t itemPlaced) {
    SellByWeight* sold = sellByWeightOf(itemPlaced);
    if (!sold) return false;
    const PickUpAndCarry* carry = sold->object().get<PickUpAndCarry>();
    if (!carry) carry = sold->object().getInParents<PickUpAndCarry>();
    // Whatever id a peer names, only a thing for sale by weight that this very player put down goes.
    if (!carry || carry->lastCarriedBy != sender.netId() || carry->beingCarriedBy.get() != 0) return false;
    Object& whole = carry->object();
    Network::setOwner(whole, kNoConnection);
    Network::destroy(whole);
    return true;
}

} // namespace fm
