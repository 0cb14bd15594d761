#pragma once
// ProximityChat: a player's voice, on every player's object: the host relays voice data only to the
// players near the speaker (farther with a megaphone), and speaking characters move their mouths.
// With voice off for the game, it does nothing and the host drops what arrives.
#include "engine/net/RemoteCall.h"

#include <cstdint>
#include <vector>

namespace fm {

class ProximityChat : public NetworkBehaviour {
public:
    bool localSpeaking = false;
    float mouthFlapWait = 0.45f;
    FIELDS(mouthFlapWait)

    Command<std::vector<std::uint8_t>, std::uint32_t> FM_REMOTE(Cmd_SendData, &ProximityChat::hostSendData);
    CallToOne<std::vector<std::uint8_t>, std::uint32_t> FM_REMOTE(Target_PlaySound, &ProximityChat::onPlaySound);

    /// How far the host relays a voice: 200 with a megaphone, else 55.
    static float relayRange(bool megaphone) { return megaphone ? 200.0f : 55.0f; }

    void onStart() override;
    void onFrame() override;

private:
    static bool voiceOn();
    void hostSendData(std::vector<std::uint8_t> data, std::uint32_t size);
    void onPlaySound(ConnectionId self, std::vector<std::uint8_t> data, std::uint32_t size) {}
    Routine mouthRoutine();
    bool talking_ = false;
};

} // namespace fm
