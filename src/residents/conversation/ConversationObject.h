#pragma once
// ConversationObject: one authored conversation. Who speaks it, the opening lines, the player's
// options and one response per option. Each sequence of lines may carry a special action, name the
// item, resident or creature it talks about and, on a response, branch into another conversation.
// Lines are looked up in the localisation table by key (ConversationLocalisation) and read in the
// authored English when the table has no text for them. Conversations live in data/conversations/
// and are shared by name through ConversationAssets.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fm {

struct InventoryItem;

/// Who speaks a conversation; the member's name is the first part of every localisation key.
enum class CONVERSATION_TARGET : std::int32_t {
    GENERIC = 0,
    RANDOMISED = 1,
    SHOPPING = 2,
    SIGN = 3,
    PLAYER = 4,
    RAYNE = 5,
    JOHN = 6,
    FRANKLIN = 7,
    MELVIN = 8,
    CLOVER = 9,
    ZOV = 10,
    ZAZAVU = 11,
    IRWIN = 12,
    SALLY = 13,
    THEODORE = 14,
    MILBURN = 15,
    VILLAGER = 16,
    RANDOMISED_REQUESTS = 17,
    RANDOMISED_COMMENTS = 18,
    Npc11 = 19,
    Npc16 = 20,
    SHEILA = 21,
    Npc13 = 22,
    Npc14 = 23,
    Npc15 = 24,
};

/// What a sequence does once it has been read (ConversationManagerActions.cpp).
enum class CONVERSATION_SPECIAL_ACTION : std::int32_t {
    None = 0,
    GivePhotoNpc,
    GivePhotoMuseum,
    OpenDeedMenu,
    OpenCraftsManMenu,
    OpenDonationMenu,
    OpenGiveMenu,
    OpenGiveMenuToSell,
    OpenHairCutColorMenu,
    OpenHaircutMenu,
    OpenAnimalMenu,
    DonateToMuseum,
    GetRandomJobRequest,
    CompleteNpcRequest,
    AcceptRequest,
    RewardForRequest,
    OpenGiveForBulletinBoard,
    RewardForBulletinBoard,
    AcceptQuest,
    ReturnItemsInGiveMenu,
    RequestHouseUpgrade,
    ChargeForHouseUpgrade,
    ChatToNPCAtWork,
    GetRandomConvo,
    StopFollowing,
    StartFollowing,
    SellGivenItems,
    BuyItem,
    OpenGiveMenuMuseum,
    CompleteRequestAndGiveReward,
    DeclineNpcRequestAndRemoveRequest,
    AskToHangOut,
    OpenBankMenu,
    OpenHouseEditor,
    OpenTownManager,
    OpenTownConvo,
    AskAboutDeeds,
    OpenDonateWindow,
    ConfirmDeedInConvo,
    OpenConstructionBox,
    AskAboutHouseGeneral,
    PlaceDeed,
    AcceptAndCompleteQuest,
    OpenLicenceWindow,
    StartTeleport,
    OpenGiveForSwap,
    SellItemByWeight,
    DropSwapItem,
    OpenTechDonateWindow,
    DonateTechItems,
    AgreeToCraftsman,
    GiveCompletedTech,
    OpenAnimalMenuForPetDog,
    OpenBuildingManager,
    AgreeToMoveBuilding,
    DeclineRequest,
    GiveTalkedAboutItem,
    AskToMoveHouse,
    OpenCatalogue,
    OpenTrapperCraftMenu,
    RepairItems,
    ConfirmSleep,
    StartLookingForTechConvo,
    OpenMirror,
    OpenNickCraftMenu,
    ConfirmMineControls,
    SignUpForComp,
    UpdateCompScore,
    UseGacha,
    SetMineLevelToJungle,
    GiveSnag,
    ShowWeatherForecast,
    ConfirmFlyOffIsland,
    OpenFillTileObjectText,
    FillTileObject,
    UpgradeGuestHouse,
    ConfirmUpgradeGuestHouse,
    MakePeacefulWish,
    MakePowerfulWish,
    MakeBountifulWish,
    MakeRegretfulWish,
    MakeSpotlessWish,
    MakeFortuitusWish,
    GiveKiteKit,
};

/// The member name of a target ("SIGN"), or empty outside the enumeration.
std::string_view targetName(CONVERSATION_TARGET target);
std::optional<CONVERSATION_TARGET> targetNamed(std::string_view name);
/// The member name of an action ("ConfirmSleep"), or empty outside the enumeration.
std::string_view actionName(CONVERSATION_SPECIAL_ACTION action);
std::optional<CONVERSATION_SPECIAL_ACTION> actionNamed(std::string_view name);

class ConversationObject;

/// One run of lines: the opening or one response.
struct ConversationSequence {
    std::vector<std::string> sequence;
    CONVERSATION_SPECIAL_ACTION specialAction = CONVERSATION_SPECIAL_ACTION::None;
    /// The tile object the lines talk about; -1 none.
    int talkingAboutTileObject = -1;
    /// The item the lines talk about ("<itemName>", GiveTalkedAboutItem); -1 none.
    int talkingAboutItem = -1;
    /// The resident the lines talk about ("<NPCName>"); -1 none.
    int talkingAboutNPC = -1;
    /// The creature the lines talk about ("<animalType>"); -1 none.
    int talkingAboutAnimal = -1;
    /// On a response: the conversation that follows when it was chosen.
    const ConversationObject* branchToConversation = nullptr;
};

class ConversationObject {
public:
    /// The asset's name: the second part of every localisation key.
    std::string name;
    CONVERSATION_TARGET conversationTarget = CONVERSATION_TARGET::GENERIC;
    ConversationSequence targetOpenings;
    /// The player's options in the order shown; absent counts as none. "<...>" marks a placeholder.
    std::optional<std::vector<std::string>> playerOptions;
    /// Response i answers option i.
    std::vector<ConversationSequence> targetResponses;
    /// Lines typed while authoring, consumed by the authoring operations below.
    std::string newConversationSequence;

    bool HasOptionsSequence() const { return playerOptions && !playerOptions->empty(); }
    int optionCount() const { return playerOptions ? static_cast<int>(playerOptions->size()) : 0; }

    // --- Reading, with the English lines as fallback.
    std::vector<std::string> GetTargetOpeningSequences() const;
    std::vector<std::string> GetTargetOpeningsTranslated() const;
    std::vector<std::string> GetTargetResponseSequences(int index) const;
    std::vector<std::string> GetTargetResponsesTranslated(int index) const;
    std::string GetPlayerOptionTranslated(int index) const;
    /// The authored option text, or empty outside the options.
    std::string playerOption(int index) const;

    // --- Localisation keys ("SIGN/ConfirmSleep_Intro_000").
    std::string GetTargetOpeningLocalisationName(int line) const;
    std::string GetPlayerOptionLocalisationName(int option) const;
    std::string GetTargetResponseLocalisationName(int response, int line) const;

    /// The opening's action for -1, else that response's; None outside the responses.
    CONVERSATION_SPECIAL_ACTION GetSpecialAction(int index) const;
    /// The opening carries the action, or response optionIndex exists and carries it.
    bool HasSpecialActionAddedToAnyPointOfConversation(CONVERSATION_SPECIAL_ACTION action, int optionIndex) const;
    /// With options: whether response optionIndex branches to another conversation.
    bool IsConversationGoingToBranchOut(int optionIndex) const;
    /// The sequence for -1 (the opening) or a response number; null outside the responses.
    const ConversationSequence* sequenceAt(int index) const;
    ConversationSequence* sequenceAt(int index);

    // --- Authoring: turn `newConversationSequence` into lines and write the English column.
    void OverrideTargetOpenings();
    void OverridePlayerOptions();
    void AddNewTargetResponse();
    void InsertStandardGreetingResponses();
    /// Writes every line's key with its English text into the localisation table.
    void Translate() const;

    /// Splits at "\r\n", "\r" and "\n", keeping empty parts.
    static std::vector<std::string> splitLines(std::string_view text);

private:
    std::vector<std::string> translatedOrAuthored(const std::vector<std::string>& lines, int response) const;
    std::string lineKey(int response, int line) const;
};

} // namespace fm
