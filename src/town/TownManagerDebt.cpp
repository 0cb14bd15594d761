// The town's debt: deeds and moves raise it, donations and the residents' daily share lower it. The
// debt itself is the shared variable of the world-sharing object, so only the host's changes count.
#include "engine/math/Random.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/ui/Format.h"
#include "looks/equip/EquipItemToChar.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "residents/NPCManager.h"
#include "town/TownManager.h"
#include "ui/notifications/NotificationManager.h"

#include <algorithm>
#include <climits>

namespace fm {

int TownManager::townDebt() {
    NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    return sharer ? sharer->townDebt.get() : 0;
}

void TownManager::payTownDebt(int amountToPay) {
    NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    if (!sharer) return;
    const std::int64_t left = static_cast<std::int64_t>(sharer->townDebt.get()) - amountToPay;
    sharer->townDebt = static_cast<std::int32_t>(std::clamp<std::int64_t>(left, 0, INT32_MAX));
}

void TownManager::townMembersDonate() {
    NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    NPCManager* roster = NPCManager::manage;
    if (!sharer || !roster) return;
    const int debt = sharer->townDebt.get();
    if (debt <= 0) return;
    // Each resident who lives here gives a share of the debt as it stood this morning: a bigger
    // roster means smaller shares from each.
    const int residents = static_cast<int>(roster->npcStatus.size());
    std::int64_t total = 0;
    for (const NPCStatus& status : roster->npcStatus) {
        if (!status.hasMovedIn) continue;
        const int share = Random::range(26 * residents, 38 * residents);
        if (share > 0) total += debt / share;
    }
    if (total > 0) payTownDebt(static_cast<int>(std::min<std::int64_t>(total, INT32_MAX)));
}

void TownManager::noticeTownDebtPayment(int payment, std::uint32_t payedBy) {
    NetworkIdentity* identity = Network::find(payedBy);
    const CharMovement* payer = identity ? identity->get<CharMovement>() : nullptr;
    const EquipItemToChar* equip = payer ? payer->get<EquipItemToChar>() : nullptr;
    const std::string name = equip ? equip->playerName.get() : std::string();
    if (NotificationManager::manage)
        NotificationManager::manage->createChatNotification(name + " donated <sprite=11>" + format::grouped(payment) +
                                                            " towards town debt");
}

} // namespace fm
