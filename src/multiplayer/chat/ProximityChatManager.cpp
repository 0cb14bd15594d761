#include "multiplayer/chat/ProximityChatManager.h"

#include "engine/scene/Registry.h"
#include "input/InputMaster.h"
#include "multiplayer/session/CustomNetworkManager.h"
#include "multiplayer/session/NetworkPlayersManager.h"

namespace fm {

ProximityChatManager* ProximityChatManager::manage = nullptr;

void ProximityChatManager::onCreate() {
    if (!manage) manage = this;
}

void ProximityChatManager::onDestroy() {
    if (manage == this) manage = nullptr;
}

bool ProximityChatManager::voiceAllowed(bool lanGame, bool singlePlayer, bool hostAllowsVoice) {
    return !lanGame && !singlePlayer && hostAllowsVoice;
}

void ProximityChatManager::onStartServer() {
    const bool lan = !CustomNetworkManager::manage || CustomNetworkManager::manage->checkIfLanGame();
    const bool single = NetworkPlayersManager::manage && NetworkPlayersManager::manage->IsPlayingSinglePlayer;
    // The allowing option makes no difference on the local network, where every game is.
    voiceChatOnForSever = voiceAllowed(lan, single, true);
}

void ProximityChatManager::onStartClient() {
    if (manage != this) {
        // The host's copy takes over from the scene's own.
        if (manage && !manage->isSpawned()) manage->setEnabled(false);
        manage = this;
    }
    checkVoiceButtons();
    const bool now = voiceChatOnForSever.get();
    onVoiceServerChange(now, now);
}

void ProximityChatManager::onVoiceServerChange(const bool&, const bool& newOn) {
    if (voiceChatWindow) voiceChatWindow->setActive(newOn);
}

void ProximityChatManager::voiceToggleLocal() {
    localVoiceOn = !localVoiceOn;
    if (voiceImage) voiceImage->icon = localVoiceOn ? voiceOnSprite : voiceOffSprite;
}

void ProximityChatManager::checkVoiceButtons() {
    // In controller mode the key text gives way to the pad's button.
    if (buttonOverrideText) buttonOverrideText->object().setActive(InputMaster::usingMouse());
}

REGISTER_BEHAVIOUR(ProximityChatManager)

} // namespace fm
