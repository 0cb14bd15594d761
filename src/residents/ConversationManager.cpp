// Starting a conversation: which conversation a resident or sign says, and how the window dresses for
// the speaker.
#include "residents/ConversationManager.h"
#include "townlife/board/BulletinBoard.h"

#include "engine/core/Fault.h"
#include "engine/math/Random.h"
#include "engine/render/Texture.h"
#include "engine/scene/Registry.h"
#include "input/touch/PhoneOptMgr.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "presentation/audio/SoundManager.h"
#include "progression/quests/QuestManager.h"
#include "residents/NPCDetails.h"
#include "residents/NPCManager.h"
#include "residents/conversation/ConversationAssets.h"
#include "ui/notifications/NotificationManager.h"

namespace fm {

ConversationManager* ConversationManager::manage = nullptr;
bool ConversationManager::active_ = false;

namespace {

// Null while there is no sharer or no local character; callers test for it and then leave out the
// message about the talk.
CharMovement* localPlayer() {
    NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    return sharer ? sharer->localChar.get() : nullptr;
}

constexpr glm::vec4 signNameBox{1, 1, 1, 1};
constexpr glm::vec4 signBoxes{0.5f, 0.5f, 0.5f, 1};

} // namespace

// The newest manager takes over. The active flag is static and outlives an instance, so it is
// cleared here; one left set by an earlier manager would make TalkToNPC ignore each call.
void ConversationManager::onCreate() {
    manage = this;
    active_ = false;
}

void ConversationManager::onStart() {
    guarded("conversations", [] { ConversationAssets::load(); });
    showWindow(false);
}

void ConversationManager::onDestroy() {
    // Only the current manager clears the shared state. If a newer one has already taken over,
    // destroying the old one must not wipe its pointer or end its conversation.
    if (manage == this) {
        manage = nullptr;
        active_ = false;
    }
}

bool ConversationManager::IsConversationActive() { return active_; }

void ConversationManager::SetConversationActive(bool active) { active_ = active; }

// No target, or one that has since gone, counts as a sign.
bool ConversationManager::isSignTarget() const { return !lastConversationTarget || lastConversationTarget->isSign; }

// An empty name means none was authored and gives null without a lookup.
const ConversationObject* ConversationManager::named(const std::string& name) const {
    return name.empty() ? nullptr : ConversationAssets::get(name);
}

// A resident open to any player gets the full choice of conversations. One that is not, but
// follows the local player, gets only a follow line. In the remaining cases, such as a resident
// busy with someone else, the call does nothing and reports nothing.
void ConversationManager::TalkToNPC(NPCAI* targetNPC, const ConversationObject* newCustomConversation,
                                    bool hasStartDelay, bool forceUseCustom) {
    if (IsConversationActive() || !targetNPC) return;
    if (targetNPC->IsValidConversationTargetForAnyPlayer())
        StartConversationWithAvailableNPC(targetNPC, newCustomConversation, hasStartDelay, forceUseCustom);
    else if (IsNPCFollowingLocalPlayer(targetNPC))
        StartConversationWithNPCFollowingLocalPlayer(targetNPC, hasStartDelay);
}

bool ConversationManager::IsNPCFollowingLocalPlayer(const NPCAI* npc) const {
    const CharMovement* local = localPlayer();
    // An id of 0 stands for following nobody, so it is ruled out before the comparison; otherwise
    // it would match a local player whose id is 0.
    return npc && local && npc->followingNetId != 0 && npc->followingNetId == local->netId();
}

// Picks by rank: a forced conversation, a move-in request, a first meeting, a quest, a request to
// hand in on the board, and last the conversation passed in. The speaker, the choice and the
// window's look are all set before the reading routine starts, as it works from them.
void ConversationManager::StartConversationWithAvailableNPC(NPCAI* targetNPC,
                                                            const ConversationObject* newCustomConversation,
                                                            bool hasStartDelay, bool forceUseCustom) {
    lastConversationTarget = targetNPC;
    addDefaultStartConversationDelay = hasStartDelay;
    // Signs get -1, which skips the move-in and first-meeting steps. The quest and board lookups
    // are still asked with -1.
    const int index = targetNPC->isSign ? -1 : targetNPC->NPCNo;
    hideQuickBarAndPhoneControls();
    // Marks the resident as talking to this player.
    // CheckIfLocalPlayerWasTalkingToNPCAndSetNetworkStopTalkingAfterConversationEnds takes the
    // mark off again.
    if (CharMovement* local = localPlayer()) local->CmdChangeTalkTo(targetNPC->netId(), true);

    const ConversationObject* chosen = nullptr;
    // Forcing counts only together with a conversation. With force set and none given, the choice
    // goes on down the list, though the board is then left out.
    if (newCustomConversation && forceUseCustom) {
        chosen = newCustomConversation;
    } else if (index != -1 && NPCManager::shouldAskToMoveIn(index)) {
        // Only the notice depends on the manager; the request itself is chosen either way.
        if (NotificationManager::manage)
            NotificationManager::manage->makeTopNotification(
                "A new deed is available!", "Talk to Zazavu to apply for deeds.",
                SoundManager::Instance ? SoundManager::Instance->sounds.notificationSound.get() : nullptr, 5);
        chosen = NPCManager::moveInRequestConversation(index);
    } else if (const ConversationObject* intro = index != -1 ? NPCManager::meetForTheFirstTime(index) : nullptr) {
        chosen = intro;
    } else if (const ConversationObject* quest = QuestManager::questConversationFor(index)) {
        chosen = quest;
    } else if (const ConversationObject* request = BulletinBoard::board && !forceUseCustom
                                                       ? BulletinBoard::board->handInConversationFor(index)
                                                       : nullptr) {
        chosen = request;
    } else {
        // Can be null, when the caller gave no conversation and nothing else was due.
        chosen = newCustomConversation;
    }
    customConversation = chosen;

    if (index == -1)
        styleForSign();
    else
        styleForResident(index);
    startRoutine(ReadThroughConversationContent(), "reading");
}

// Quests, requests and introductions are not looked at here; the resident says one of the authored
// follow lines, picked at random.
void ConversationManager::StartConversationWithNPCFollowingLocalPlayer(NPCAI* targetNPC, bool hasStartDelay) {
    addDefaultStartConversationDelay = hasStartDelay;
    if (CharMovement* local = localPlayer()) local->CmdChangeTalkTo(targetNPC->netId(), true);
    lastConversationTarget = targetNPC;
    // Cleared first, so that with an empty list no conversation from an earlier talk is read by
    // mistake.
    customConversation = nullptr;
    if (!randomFollowStopNames.empty()) {
        const int pick = Random::range(0, static_cast<int>(randomFollowStopNames.size()));
        customConversation = named(randomFollowStopNames[static_cast<std::size_t>(pick)]);
    }
    startRoutine(ReadThroughConversationContent(), "reading");
}

// Resets what styleForResident may have left behind: the name, the hearts, the colours and the
// portrait. The name box is switched off as well, so styleForResident has to switch it on again.
void ConversationManager::styleForSign() {
    if (npcNameText) npcNameText->setText({});
    HideRelationshipHearts();
    if (nameBox) {
        nameBox->color = signNameBox;
        nameBox->setEnabled(false);
    }
    if (backBox) backBox->color = signBoxes;
    if (arrowBounceColour) arrowBounceColour->color = signBoxes;
    showPortrait(-1);
}

// A negative number, a resident without details and a picture not yet taken all end with no face,
// and the frame is then hidden so that no empty one is left beside the box.
void ConversationManager::showPortrait(int npcNo) {
    NPCDetails* d = npcNo >= 0 ? NPCDetails::get(npcNo) : nullptr;
    // The first talk with a resident whose picture was never taken has it taken; it shows from the next.
    std::shared_ptr<Texture> face = d ? d->GetNPCSprite(npcNo) : nullptr;
    if (portraitFace) portraitFace->texture = face;
    if (portraitFrame) {
        portraitFrame->color = NPCManager::residentColour(npcNo);
        portraitFrame->object().setActive(face != nullptr);
    }
}

void ConversationManager::styleForResident(int npcNo) {
    if (nameBox) nameBox->setEnabled(true);
    if (npcNameText) npcNameText->setText(NPCManager::residentName(npcNo));
    const glm::vec4 colour = NPCManager::residentColour(npcNo);
    if (nameBox) nameBox->color = colour;
    if (backBox) backBox->color = colour;
    if (arrowBounceColour) arrowBounceColour->color = colour;
    ShowRelationshipHearts(npcNo, false);
    showPortrait(npcNo);
}

void ConversationManager::ShowRelationshipHearts(int npcNo, bool) {
    int level = NPCManager::relationshipLevel(npcNo);
    // The last few points are shown as complete: 96 is displayed as 100, while 95 stays 95. Only
    // the local copy changes, not the relationship itself.
    if (level > 95) level = 100;
    for (auto& heart : relationHearts) {
        if (!heart) continue;
        heart->object().setActive(true);
        heart->updateHealth(level);
    }
}

void ConversationManager::HideRelationshipHearts() {
    for (auto& heart : relationHearts)
        if (heart) heart->object().setActive(false);
}

// The target is kept after a talk, so a window opened by the conversation can still call this when
// it closes.
void ConversationManager::CheckIfLocalPlayerWasTalkingToNPCAndSetNetworkStopTalkingAfterConversationEnds() {
    CharMovement* local = localPlayer();
    if (!lastConversationTarget || !local) return;
    // Only this player's own mark is taken off; if the resident is by now talking to someone else,
    // that talk goes on.
    if (lastConversationTarget->talkingTo == local->netId())
        local->CmdChangeTalkTo(lastConversationTarget->netId(), false);
}

void ConversationManager::hideQuickBarAndPhoneControls() {
    // The quick bar hides itself while a conversation is active (PocketsWindow).
    if (PhoneOptMgr::Instance) PhoneOptMgr::Instance->Hide(false);
}

// Acts only on a change, so it may be called again and again with the same value.
void ConversationManager::showWindow(bool shown) {
    if (conversationWindow && conversationWindow->activeSelf() != shown) conversationWindow->setActive(shown);
}

void ConversationManager::showNextArrow(bool shown) {
    if (nextArrowBounce && nextArrowBounce->activeSelf() != shown) nextArrowBounce->setActive(shown);
}

ASound* ConversationManager::soundNamed(const std::string& name) const {
    return SoundManager::Instance && !name.empty() ? SoundManager::Instance->find(name) : nullptr;
}

// A sound is found only if the SoundManager exists, so the pointer needs no second test here.
void ConversationManager::playSound2D(const std::string& name) {
    if (ASound* sound = soundNamed(name)) SoundManager::Instance->play2DSound(sound);
}

// TalkToNPC ignores calls while a conversation is active, so this has an effect only once the
// current one has been marked as ended.
void ConversationManager::talk(const ConversationObject* convo) {
    // A talk that follows a choice is the one chosen: no quest, move-in or introduction takes its place.
    if (convo && lastConversationTarget) TalkToNPC(lastConversationTarget.get(), convo, false, true);
}

REGISTER_BEHAVIOUR(ConversationManager)

} // namespace fm
