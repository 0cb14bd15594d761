/*
 * Turns the held talk button into the local voice switch and, on the host, passes a speaker's data
 * on to the players in range. Both paths stop at once while the game-wide switch is off or its
 * manager is absent. A routine started with the object samples the speaking flag at a fixed
 * interval.
 */
#include "multiplayer/chat/ProximityChat.h"

#include "engine/net/NetworkIdentity.h"
#include "engine/scene/Registry.h"
#include "input/InputMaster.h"
#include "items/catalogue/Inventory.h"
#include "multiplayer/chat/ProximityChatManager.h"
#include "multiplayer/session/NetworkNavMesh.h"

#include <glm/geometric.hpp>

namespace fm {

bool ProximityChat::voiceOn() {
    return ProximityChatManager::manage && ProximityChatManager::manage->voiceChatOnForSever.get();
}

void ProximityChat::onStart() { startRoutine(mouthRoutine(), "mouth"); }

void ProximityChat::onFrame() {
    if (!voiceOn() || !isLocalPlayer()) return;
    const InputMaster* input = InputMaster::input;
    const Inventory* pockets = Inventory::instance();
    ProximityChatManager* voice = ProximityChatManager::manage;
    if (!input || !voice) return;
    const bool mayMove = !pockets || pockets->CanMoveCharacter();
    // The manager offers only a flip, so it is called just when the state differs from the wanted
    // one: pressing flips once, holding does nothing more, releasing flips back. A player who may
    // not move counts as not pressing.
    if (voice->localVoiceOn != (mayMove && input->VoiceChatHeld())) voice->voiceToggleLocal();
}

void ProximityChat::hostSendData(std::vector<std::uint8_t> data, std::uint32_t size) {
    if (!voiceOn()) return; // voice is off for the game: drop it
    const NetworkNavMesh* players = NetworkNavMesh::nav;
    if (!players) return;
    const float range = relayRange(false);
    for (std::size_t i = 0; i < players->charsConnected.size(); ++i) {
        const Ref<Object>& other = players->charsConnected[i];
        // The two lists run in parallel: entry i of charNetConn belongs to character i. The
        // speaker gets no copy of their own voice.
        if (!other || other.get() == &object() || !players->charNetConn[i]) continue;
        if (glm::distance(other->position(), object().position()) <= range)
            Target_PlaySound(players->charNetConn[i]->owner(), data, size);
    }
}

Routine ProximityChat::mouthRoutine() {
    for (;;) {
        const bool talking = isLocalPlayer() && localSpeaking;
        // The flag is used up on each pass, so it must be set again within mouthFlapWait for the
        // next pass to count as talking.
        localSpeaking = false;
        talking_ = talking;
        co_await seconds(mouthFlapWait);
    }
}

REGISTER_BEHAVIOUR(ProximityChat)

} // namespace fm
