#include "residents/NPCAI.h"

#include "engine/net/NetworkIdentity.h"
#include "engine/scene/Registry.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "residents/NPCManager.h"

namespace fm {

void NPCAI::onCreate() {
    if (isSign) NPCManager::sign = this;
}

void NPCAI::onDestroy() {
    if (NPCManager::sign.get() == this) NPCManager::sign = {};
}

std::uint32_t NPCAI::netId() const {
    if (auto* identity = get<NetworkIdentity>()) return identity->netId();
    return 0;
}

bool NPCAI::IsValidConversationTargetForAnyPlayer() const {
    if (isSign) return true;
    if (followingNetId != 0) return false;
    if (talkingTo == 0) return true;
    const NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    const CharMovement* local = sharer ? sharer->localChar.get() : nullptr;
    return local && local->netId() == talkingTo;
}

void NPCAI::playingTalkingAnimation(bool isTalking) { talkingAnimationOn = isTalking; }

REGISTER_BEHAVIOUR(NPCAI)

} // namespace fm
