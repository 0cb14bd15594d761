#pragma once
// ProximityChatManager: the game-wide voice switch and the local talk button. Voice is for games
// outside the local network only, so in every game this build hosts it stays off: the window is
// hidden, nothing is captured and the host drops any voice data that arrives.
#include "engine/core/Event.h"
#include "engine/net/SyncVar.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace fm {

class ProximityChatManager : public NetworkBehaviour {
public:
    static ProximityChatManager* manage;

    Ref<Object> voiceChatWindow;
    Ref<UiImage> voiceImage, buttonImage;
    int voiceOnSprite = 17, voiceOffSprite = 16;
    Ref<Text> buttonOverrideText;
    FIELDS(voiceChatWindow, voiceImage, buttonImage, voiceOnSprite, voiceOffSprite, buttonOverrideText)

    SyncVar<bool> voiceChatOnForSever{this, true, &ProximityChatManager::onVoiceServerChange};
    float voiceVolumeMaster = 1;
    bool localVoiceOn = false;
    Event<> volumeChangeEvent;

    /// Whether the host would allow voice in a game of this kind with the allowing option set.
    static bool voiceAllowed(bool lanGame, bool singlePlayer, bool hostAllowsVoice);
    void voiceToggleLocal();
    bool isVoiceOnLocal() const { return localVoiceOn; }
    void checkVoiceButtons();

    void onCreate() override;
    void onDestroy() override;
    void onStartServer() override;
    void onStartClient() override;

private:
    void onVoiceServerChange(const bool& oldOn, const bool& newOn);
};

} // namespace fm
