#pragma once
// ChatBox: the chat window. It opens with the chat key over the game: a line to type into (with the
// lines typed before, by the arrow keys), emote buttons, a whistle and the PvP switch. Lines arriving
// from any player collect in a log that ages them out; the busier the log, the faster they go.
#include "engine/net/NetTypes.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "engine/ui/UiImage.h"
#include "multiplayer/chat/ChatBubble.h"
#include "ui/buttons/InvButton.h"

#include <string>
#include <vector>

namespace fm {

class CharMovement;

class ChatBox : public Behaviour {
public:
    static ChatBox* chat;

    Ref<TextField> chatBox;
    Ref<Object> enterChatTextWindow, chatLogWindow, chatBubbleWindow, whistleButton;
    /// The sound of a line arriving.
    std::string chatSend = "notify";
    /// The template copied for each line of the log.
    std::string chatBubble = "ChatBubble";
    std::vector<Ref<InvButton>> emoteButtons;
    Ref<InvButton> whistleInvButton, pvpInvButton;
    Ref<Object> pvpButton, pvpLoadingButton;
    Ref<Text> pvpLoadingCountdown;
    Ref<UiImage> pvpIconImage;
    int pvpOnIcon = 17, pvpOffIcon = 16;
    FIELDS(chatBox, enterChatTextWindow, chatLogWindow, chatBubbleWindow, whistleButton, chatSend, chatBubble,
           emoteButtons, whistleInvButton, pvpInvButton, pvpButton, pvpLoadingButton, pvpLoadingCountdown, pvpIconImage,
           pvpOnIcon, pvpOffIcon)

    bool chatOpen = false;
    std::vector<std::string> history;
    int showingHistoryNo = -1;
    bool chatLogOpen = true;
    std::vector<Ref<ChatBubble>> chatLog;
    float chatSpeed = 1;
    bool closeChatOnEmote = false;

    static constexpr std::size_t kEmoteCount = 19;

    /// Chat emotes typed as a whole line, and the emotion each plays.
    static int emoteForMessage(const std::string& message);
    /// How fast lines age with `entries` lines in the log.
    static float speedForEntries(std::size_t entries);

    /// A chat line from a player reached this peer (the host's call to all).
    void receiveChatBubble(const std::string& message, NetId netId);

    void addToChatBox(CharMovement* charThatTalked, const std::string& message, bool specialMessage = false);
    void sendEmote(int emoteNo);
    void whistle();
    void pressPVPButton();
    void chatLogWindowToggle();
    /// Opens or closes the typing line.
    void toggle();

    void onCreate() override;
    void onDestroy() override;
    void onFrame() override;

private:
    void showHistory(int k);
    Routine layoutLog();
    Routine pvpCountdown(int n);
};

} // namespace fm
