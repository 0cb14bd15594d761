/*
 * Flips the PvP flag on the host, announces it in the chat as a line from this player, and mirrors
 * the flag, inverted, into the character's isFriendly.
 */
#include "multiplayer/session/CharNetworkOptions.h"

#include "animals/combat/Damageable.h"
#include "engine/scene/Registry.h"
#include "multiplayer/sharing/NetworkMapSharer.h"

namespace fm {

void CharNetworkOptions::hostSwapPvpOn() {
    pvpOn = !pvpOn.get();
    if (NetworkMapSharer* sharer = NetworkMapSharer::Instance)
        sharer->RpcMakeChatBubble(pvpOn.get() ? "<color=red>I turned PvP On" : "<color=red>I turned PvP Off", netId());
}

void CharNetworkOptions::onChangePvPOn(const bool&, const bool& newOn) {
    if (Damageable* health = get<Damageable>()) health->isFriendly = !newOn;
}

void CharNetworkOptions::onStartClient() { startRoutine(applyAfterTwoFrames()); }

Routine CharNetworkOptions::applyAfterTwoFrames() {
    co_await nextFrame();
    co_await nextFrame();
    // Applies the current value even if it never changed, so isFriendly agrees with pvpOn from the
    // start.
    const bool now = pvpOn.get();
    onChangePvPOn(now, now);
}

REGISTER_BEHAVIOUR(CharNetworkOptions)

} // namespace fm
