#pragma once
// ConversationManager: the one conversation the local player is having: with a resident, with the
// resident that follows the player, or with the sign character through which signs, beds, machines
// and prompts speak. It picks the conversation to read, types its lines into the conversation window
// with the speaker's voice, offers the player's options, reads the chosen response and runs each
// sequence's special action. Everything is local to this peer but the resident's talking marker,
// which goes to the host. One per peer; every conversation of the game starts through TalkToNPC:
//
//     ConversationManager::manage->TalkToNPC(NPCManager::sign.get(), ConversationAssets::get("BedAsksToSleep"),
//                                            false, true);
//
// A call while a conversation runs is ignored; a forced conversation is read unchanged; the window,
// its option buttons and the input belong to the runner until it ends; `lastConversationTarget`
// names the speaker until the next conversation starts. Reading is spread over
// ConversationManagerReading.cpp (the whole conversation), ...Typewriter.cpp (lines and voice),
// ...Options.cpp (the choice), ...Tokens.cpp (live values in lines) and ...Actions.cpp.
#include "engine/scene/Behaviour.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "residents/NPCAI.h"
#include "residents/conversation/ConversationObject.h"
#include "ui/hud/HeartContainer.h"
#include "ui/windows/OptionWindow.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fm {

class ASound;

class ConversationManager : public Behaviour {
public:
    static ConversationManager* manage;

    // --- Authored (the conversation window in data/ui/game/conversation.json).
    /// Names of authored conversations: the sign's text when none was given, the follow-ups of
    /// ChatToNPCAtWork and OpenFillTileObjectText, and what a following resident says.
    std::string signMissingTextName = "SignHasNothingToSay";
    std::string atWorkChatName, playerFillTileObjectName;
    std::vector<std::string> randomFollowStopNames;
    Ref<Object> optionsWindow;
    Ref<Object> conversationWindow;
    Ref<Object> OptionWindowParent;
    Ref<VerticalLayout> optionLayout;
    std::vector<Ref<HeartContainer>> relationHearts;
    Ref<UiImage> nameBox, backBox;
    Ref<Text> npcNameText, conversationText;
    Ref<Object> OptionButton;
    Ref<Object> nextArrowBounce;
    Ref<UiImage> arrowBounceColour;
    /// The speaker's face beside the box, in a frame of its colour; hidden for the sign.
    Ref<UiImage> portraitFrame, portraitFace;
    /// Sound table names of the next-line and options sounds.
    std::string nextTextSoundName = "rollOverButton", showOptionsSoundName = "windowOpenSound";
    FIELDS(signMissingTextName, atWorkChatName, playerFillTileObjectName, randomFollowStopNames, optionsWindow,
           conversationWindow, OptionWindowParent, optionLayout, relationHearts, nameBox, backBox, npcNameText,
           conversationText, OptionButton, nextArrowBounce, arrowBounceColour, nextTextSoundName, showOptionsSoundName,
           portraitFrame, portraitFace)

    // --- State.
    /// Set by another part (the arrival sequence) to advance a waiting line without input.
    bool ready = false;
    /// The resident or sign character of the current or last conversation.
    Ref<NPCAI> lastConversationTarget;
    bool inOptionScreen = false;
    /// The conversation chosen for the next reading; consumed by SetNewConversation.
    const ConversationObject* customConversation = nullptr;
    const ConversationObject* conversationToReadThrough = nullptr;
    /// The option buttons of the current choice, index = option number.
    std::vector<Ref<OptionWindow>> optionButtons;
    /// Teleport direction chosen by a line's token; "null" when none.
    std::string teledir = "null";
    float customStartConversationDelay = 0;
    /// How long the advance button has been held.
    float speedWait = 0;
    bool addDefaultStartConversationDelay = false;
    /// The advance button has been held longer than half a second.
    bool speedUpConversation = false;
    bool optionButtonHasBeenClicked = false;
    /// Open the amount pop-up together with the next options.
    bool showOptionAmountWindow = false;
    int wantsToShowEmotion = 0;
    int currentlyShowingEmotion = 0;
    int talkingAboutPhotoId = -1;
    int petVariationNo = 0;
    /// The chosen option; also the index of the response read. Kept after the conversation.
    int selectedOption = 0;

    /// True from the start of a reading until its end.
    static bool IsConversationActive();
    static void SetConversationActive(bool active);

    // --- Starting (ConversationManager.cpp).
    /// Starts a conversation with the target; ignored while one runs. With forceUseCustom the given
    /// conversation is read as it is; otherwise a due introduction, move-in request or quest comes first.
    void TalkToNPC(NPCAI* targetNPC, const ConversationObject* newCustomConversation = nullptr,
                   bool hasStartDelay = false, bool forceUseCustom = false);
    void StartConversationWithAvailableNPC(NPCAI* targetNPC, const ConversationObject* newCustomConversation,
                                           bool hasStartDelay, bool forceUseCustom);
    void StartConversationWithNPCFollowingLocalPlayer(NPCAI* targetNPC, bool hasStartDelay);
    bool IsNPCFollowingLocalPlayer(const NPCAI* npc) const;
    void SetStartTalkDelay(float delay) { customStartConversationDelay = delay; }
    /// Releases the resident: when the local player was talking to the last target, tells the host
    /// the talk is over. Windows that a conversation opened call it when they close.
    void CheckIfLocalPlayerWasTalkingToNPCAndSetNetworkStopTalkingAfterConversationEnds();
    void ShowRelationshipHearts(int npcNo, bool isSign);
    void HideRelationshipHearts();

    // --- Reading (ConversationManagerReading.cpp).
    void SetNewConversation();
    Routine ReadThroughConversationContent();
    /// False when the chosen option branches, or the opening or chosen response opens a window that
    /// releases the resident itself when it closes.
    bool GetWillExitConversationAfterThisSegment() const;

    // --- Lines and voice (ConversationManagerTypewriter.cpp).
    Routine ReadConversationSegment(int responseNo);
    bool IsReadyToClickReadyButton() const;
    void HandleSpeedingUpConversation();
    void tryAndTalk(char32_t character);
    static float getLetterPitchDif(char32_t character);

    // --- The choice (ConversationManagerOptions.cpp).
    void CreatePlayerOptions();
    std::string buttonTextChange(const ConversationObject& convo, int buttonNo);
    Routine WaitForPlayerToSelectOption();
    Routine SelectPlayerOptionByKeys();
    void buttonClick() { optionButtonHasBeenClicked = true; }
    void selectWithButton(int selectionInt) { selectedOption = selectionInt; }

    // --- Tokens and actions (ConversationManagerTokens.cpp, ConversationManagerActions.cpp).
    std::string CheckLineForReplacement(const std::string& line, const ConversationObject& convo, int response);
    /// The marks of the speaker's mood that a line may carry ("<wave>", "<sigh>" and the rest).
    static const std::vector<std::string_view>& moodMarks();
    void ExecuteSpecialActionWithoutDelay(int responseNo);
    void ExecuteSpecialFunctionWithDelay(int responseIndex);
    void ExecuteSpecialActionAfterConversationEnded(int optionIndex);
    void SetTalkingAboutPhotoId(int newId) { talkingAboutPhotoId = newId; }
    /// A reward for a finished job: money (more the less is stored), clothing, a dish, furniture or a
    /// recipe, by a draw that good friends tilt toward the better things.
    void findReward();
    static int findRewardDraw(int relationship, bool sign);
    /// The money of a reward with `stored` put aside for it.
    static int rewardMoney(int stored);
    /// What the resident says when asked for a chat: its daily chat, gossip, a town mention or a comment.
    const ConversationObject* GetRandomConvo();
    /// What the resident says when asked for a job: its request, a reminder, its birthday or nothing.
    const ConversationObject* GetRandomJobRequest();

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;
    void onFrame() override;

private:
    static bool active_;
    bool isSignTarget() const;
    void showWindow(bool shown);
    void showNextArrow(bool shown);
    void hideQuickBarAndPhoneControls();
    void endReading();
    void openOrCloseAmountWindow();
    void moveCursorToOption(int option);
    void bounceNextArrow();
    std::optional<float> arrowRestY_;
    void closeWindowWhenIdle();
    void styleForSign();
    void styleForResident(int npcNo);
    /// The speaker's picture beside the box; -1 hides it.
    void showPortrait(int npcNo);
    void playSound2D(const std::string& name);
    ASound* soundNamed(const std::string& name) const;
    void talk(const ConversationObject* convo);
    const ConversationObject* named(const std::string& name) const;
};

} // namespace fm
