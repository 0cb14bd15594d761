/*
 * Runs the chat window: typing, emote and whistle buttons, the pvp switch and the log of lines.
 * onFrame reads the keys and calls toggle, which opens the box or closes it and sends what was
 * typed. Buttons only set closeChatOnEmote, and the next frame that gets through onFrame's checks
 * acts on it. Incoming messages enter through receiveChatBubble, which plays an emote or adds a
 * line to chatLog. A routine started at creation keeps those lines stacked and drops the ones that
 * are gone.
 */
#include "multiplayer/chat/ChatBox.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Rect.h"
#include "input/InputMaster.h"
#include "items/catalogue/Inventory.h"
#include "looks/equip/EquipItemToChar.h"
#include "multiplayer/session/CharNetworkOptions.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "player/channel/ChannelChecks.h"
#include "presentation/audio/SoundManager.h"
#include "ui/journal/MenuButtonsTop.h"
#include "ui/notifications/NotificationManager.h"

#include <algorithm>
#include <fmt/format.h>

namespace fm {

ChatBox* ChatBox::chat = nullptr;

namespace {
// Gives null for an id the network doesn't know, as well as for an object without a character.
CharMovement* characterOf(NetId netId) {
    NetworkIdentity* identity = Network::find(netId);
    return identity ? identity->get<CharMovement>() : nullptr;
}

std::string nameOf(const CharMovement* character) {
    const EquipItemToChar* equip = character ? character->get<EquipItemToChar>() : nullptr;
    return equip ? equip->playerName.get() : std::string{};
}

CharMovement* localCharacter() {
    return NetworkMapSharer::Instance ? NetworkMapSharer::Instance->localChar.get() : nullptr;
}
} // namespace

void ChatBox::onCreate() {
    chat = this;
    // The emotes a player may send: 0 to stop, and the character's 18 emote poses.
    channel::ChannelTables::current().emotes = kEmoteCount;
    // Button 0 sends emote 1, since 0 means stop. Empty slots are skipped but keep their number.
    for (std::size_t i = 0; i < emoteButtons.size(); ++i)
        if (emoteButtons[i])
            emoteButtons[i]->onButtonPress.subscribe(this, [this, i] { sendEmote(static_cast<int>(i) + 1); });
    if (whistleInvButton) whistleInvButton->onButtonPress.subscribe(this, [this] { whistle(); });
    if (pvpInvButton) pvpInvButton->onButtonPress.subscribe(this, [this] { pressPVPButton(); });
    startRoutine(layoutLog(), "layout");
}

void ChatBox::onDestroy() {
    // A newer chat box may already have taken the pointer, and it must not be cleared then.
    if (chat == this) chat = nullptr;
}

// The whole text must match, so "/laugh now" is an ordinary message. 0 means that no emote was
// named.
int ChatBox::emoteForMessage(const std::string& message) {
    if (message == "/laugh") return 1;
    if (message == "/angry") return 2;
    if (message == "/cry") return 3;
    return 0;
}

// The steps are inclusive: 10 lines give 1, 11 give 2, 29 give 4, 30 give 6 and 40 give 8.
float ChatBox::speedForEntries(std::size_t n) {
    if (n <= 10) return 1;
    if (n <= 20) return 2;
    if (n <= 29) return 4;
    if (n <= 39) return 6;
    return 8;
}

void ChatBox::receiveChatBubble(const std::string& message, NetId netId) {
    // The sound comes before the lookup, so it plays even if the talker isn't found.
    if (SoundManager* sounds = SoundManager::Instance) sounds->play2DSound(sounds->find(chatSend));
    CharMovement* talker = characterOf(netId);
    if (!talker) return;
    if (const int emote = emoteForMessage(message)) {
        // An emote command ends here and leaves neither a notification nor a line in the log.
        if (EquipItemToChar* equip = talker->get<EquipItemToChar>()) equip->doEmotion(emote);
        return;
    }
    if (!chatLogOpen && NotificationManager::manage)
        NotificationManager::manage->createChatNotification("<b><color=black>" + nameOf(talker) + " : </color></b>" +
                                                            message);
    addToChatBox(talker, message);
}

void ChatBox::addToChatBox(CharMovement* charThatTalked, const std::string& message, bool) {
    const Object* source = Scene::current().findTemplate(chatBubble);
    if (!source || !chatBubbleWindow) return;
    Object* line = Scene::current().instantiate(*source, chatBubbleWindow.get());
    ChatBubble* bubble = line->get<ChatBubble>();
    if (!bubble) return;
    bubble->fillBubble(nameOf(charThatTalked), message);
    // New lines go to the end, which is where layoutLog begins its stacking.
    chatLog.emplace_back(bubble);
}

void ChatBox::sendEmote(int emoteNo) {
    if (CharMovement* own = localCharacter()) own->CmdSendEmote(emoteNo);
    closeChatOnEmote = true;
}

void ChatBox::whistle() {
    CharMovement* own = localCharacter();
    EquipItemToChar* equip = own ? own->get<EquipItemToChar>() : nullptr;
    // A whistle under way isn't restarted, though the press still closes the chat.
    if (equip && !equip->isWhistling()) equip->CharWhistles();
    closeChatOnEmote = true;
}

void ChatBox::pressPVPButton() {
    CharMovement* own = localCharacter();
    CharNetworkOptions* options = own ? own->get<CharNetworkOptions>() : nullptr;
    if (!options) return;
    // The icon is chosen before the swap is requested, so it shows the state to come: with pvp on
    // now, it becomes pvpOffIcon.
    if (pvpIconImage) pvpIconImage->icon = options->pvpOn.get() ? pvpOffIcon : pvpOnIcon;
    options->CmdSwapPvpOn();
    // A second countdown would write to the same label, so the old one is stopped and the count
    // starts again from 10.
    stopRoutines("pvpCountdown");
    startRoutine(pvpCountdown(10), "pvpCountdown");
}

// The button gives way to the countdown while it runs. From 10 it shows "10s" down to "1s", one
// second each.
Routine ChatBox::pvpCountdown(int n) {
    if (pvpLoadingButton) pvpLoadingButton->setActive(true);
    if (pvpButton) pvpButton->setActive(false);
    for (int k = n; k >= 1; --k) {
        if (pvpLoadingCountdown) pvpLoadingCountdown->setText(fmt::format("{}s", k));
        co_await seconds(1);
    }
    if (pvpLoadingButton) pvpLoadingButton->setActive(false);
    if (pvpButton) pvpButton->setActive(true);
}

// Copies the window's own state instead of flipping a flag, so it has to be called after the
// window was shown or hidden.
void ChatBox::chatLogWindowToggle() { chatLogOpen = chatLogWindow && chatLogWindow->activeSelf(); }

void ChatBox::showHistory(int k) {
    // One past the last entry is allowed and stands for an empty box. With three lines sent, 3 is
    // blank, 2 the latest and 0 the oldest; stepping beyond either end stays there.
    k = std::clamp(k, 0, static_cast<int>(history.size()));
    showingHistoryNo = k;
    if (chatBox) chatBox->setText(k == static_cast<int>(history.size()) ? std::string{} : history[k]);
}

void ChatBox::onFrame() {
    CharMovement* own = localCharacter();
    // Without a local character nothing could be sent, so the keys are ignored until there is one.
    if (!NetworkMapSharer::Instance || !own) return;
    const Inventory* pockets = Inventory::instance();
    if (pockets && pockets->menuOpen) return;
    const InputMaster* input = InputMaster::input;
    if (!input) return;
    // The arrows browse the history only while the chat is open. While it is closed, a player who
    // can't move can't open it either.
    if (chatOpen) {
        if (whistleButton) whistleButton->setActive(!own->driving);
        if (Input::keyPressed("upArrow")) showHistory(showingHistoryNo - 1);
        if (Input::keyPressed("downArrow")) showHistory(showingHistoryNo + 1);
    } else if (pockets && !pockets->CanMoveCharacter()) {
        return;
    }
    // While typing, the chat key is a letter like any other.
    const bool openKey = input->OpenChat() && !(chatOpen && chatBox && chatBox->focused());
    if (openKey && Inventory::instance()) Inventory::instance()->usingMouse = true;
    if (openKey || (chatOpen && (input->UICancel() || input->UISelectActiveConfirmButton())) || closeChatOnEmote)
        toggle();
}

void ChatBox::toggle() {
    // Cleared first, or onFrame would toggle the chat again on the next frame.
    closeChatOnEmote = false;
    chatOpen = !chatOpen;
    if (enterChatTextWindow) enterChatTextWindow->setActive(chatOpen);
    // An open chat counts as a window, so the keys typed into it neither walk nor act in the world.
    if (Inventory* pockets = Inventory::instance()) pockets->checkIfWindowIsNeeded();
    if (MenuButtonsTop* top = MenuButtonsTop::menu) {
        if (chatOpen)
            top->closed = false;
        else
            top->closeButtonDelay(MenuButtonsTop::closeCoolDown);
    }
    if (chatOpen) {
        if (chatBox) chatBox->focus();
        return;
    }
    // Every way of closing comes through here, and text left in the box is sent; an empty box
    // sends nothing.
    if (!chatBox || chatBox->text.empty()) return;
    // Copied because the box is cleared before the text is sent.
    const std::string typed = chatBox->text;
    history.push_back(typed);
    // Points one past the newest entry, so the first press of the up arrow brings back the line
    // just sent.
    showingHistoryNo = static_cast<int>(history.size());
    chatBox->setText({});
    // Typed lines go to everyone: the host checks them and tells every peer.
    if (CharMovement* own = localCharacter()) own->CmdSendChatMessage(typed);
}

Routine ChatBox::layoutLog() {
    for (;;) {
        float offset = 0;
        // Lines glide to their places by a share of the way left: 0.2 at 0.02 s a frame. From 0.1
        // s upward they land at once.
        const float step = std::clamp(10 * Time::delta(), 0.0f, 1.0f);
        // Stacking runs from the newest line at 0 to the oldest. With heights 20 and 30, newest
        // first, the next places are 24 and 58.
        for (auto it = chatLog.rbegin(); it != chatLog.rend(); ++it) {
            if (!*it) continue;
            if (UiRect* rect = (*it)->get<UiRect>())
                rect->anchoredPosition.y += (offset - rect->anchoredPosition.y) * step;
            offset += (*it)->height() + 4;
        }
        // Emptied references are skipped above and removed only after the loop, since erasing
        // inside it would invalidate the iterator. chatSpeed then counts only the lines that
        // remain.
        std::erase_if(chatLog, [](const Ref<ChatBubble>& b) { return !b; });
        chatSpeed = speedForEntries(chatLog.size());
        co_await nextFrame();
    }
}

REGISTER_BEHAVIOUR(ChatBox)

} // namespace fm
