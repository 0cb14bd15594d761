/*
 * Gives each line of a conversation a key built from its target, its name and its position, and
 * uses those keys both to register the English text and to read it back in the shown language.
 * Translate fills the table; until it has run, the getters fall back on the authored lines.
 * Openings and responses share one path, in which index -1 stands for the opening and 0 upwards
 * for the responses. The editing methods take their text from newConversationSequence and empty it
 * afterwards, so it must be filled again before each call.
 */
#include "residents/conversation/ConversationObject.h"

#include "engine/core/Log.h"
#include "residents/conversation/ConversationLocalisation.h"

#include <fmt/format.h>

#include <array>

namespace fm {

namespace {

// The position in this list is the enum's numeric value, so the order must follow
// CONVERSATION_TARGET and not the digits in the names: "Npc16" stands at 20, before "Npc13" at 22.
// The spelling also becomes the first part of every localisation key.
constexpr std::array<std::string_view, 25> targetNames = {
    "GENERIC",
    "RANDOMISED",
    "SHOPPING",
    "SIGN",
    "PLAYER",
    "RAYNE",
    "JOHN",
    "FRANKLIN",
    "MELVIN",
    "CLOVER",
    "ZOV",
    "ZAZAVU",
    "IRWIN",
    "SALLY",
    "THEODORE",
    "MILBURN",
    "VILLAGER",
    "RANDOMISED_REQUESTS",
    "RANDOMISED_COMMENTS",
    "Npc11",
    "Npc16",
    "SHEILA",
    "Npc13",
    "Npc14",
    "Npc15",
};

// Indexed by the numeric value of CONVERSATION_SPECIAL_ACTION, so "None" is 0 and "GivePhotoNpc"
// is 1. An entry inserted in the middle shifts the later ones and must be matched in the enum.
constexpr std::array<std::string_view, 84> actionNames = {
    "None",
    "GivePhotoNpc",
    "GivePhotoMuseum",
    "OpenDeedMenu",
    "OpenCraftsManMenu",
    "OpenDonationMenu",
    "OpenGiveMenu",
    "OpenGiveMenuToSell",
    "OpenHairCutColorMenu",
    "OpenHaircutMenu",
    "OpenAnimalMenu",
    "DonateToMuseum",
    "GetRandomJobRequest",
    "CompleteNpcRequest",
    "AcceptRequest",
    "RewardForRequest",
    "OpenGiveForBulletinBoard",
    "RewardForBulletinBoard",
    "AcceptQuest",
    "ReturnItemsInGiveMenu",
    "RequestHouseUpgrade",
    "ChargeForHouseUpgrade",
    "ChatToNPCAtWork",
    "GetRandomConvo",
    "StopFollowing",
    "StartFollowing",
    "SellGivenItems",
    "BuyItem",
    "OpenGiveMenuMuseum",
    "CompleteRequestAndGiveReward",
    "DeclineNpcRequestAndRemoveRequest",
    "AskToHangOut",
    "OpenBankMenu",
    "OpenHouseEditor",
    "OpenTownManager",
    "OpenTownConvo",
    "AskAboutDeeds",
    "OpenDonateWindow",
    "ConfirmDeedInConvo",
    "OpenConstructionBox",
    "AskAboutHouseGeneral",
    "PlaceDeed",
    "AcceptAndCompleteQuest",
    "OpenLicenceWindow",
    "StartTeleport",
    "OpenGiveForSwap",
    "SellItemByWeight",
    "DropSwapItem",
    "OpenTechDonateWindow",
    "DonateTechItems",
    "AgreeToCraftsman",
    "GiveCompletedTech",
    "OpenAnimalMenuForPetDog",
    "OpenBuildingManager",
    "AgreeToMoveBuilding",
    "DeclineRequest",
    "GiveTalkedAboutItem",
    "AskToMoveHouse",
    "OpenCatalogue",
    "OpenTrapperCraftMenu",
    "RepairItems",
    "ConfirmSleep",
    "StartLookingForTechConvo",
    "OpenMirror",
    "OpenNickCraftMenu",
    "ConfirmMineControls",
    "SignUpForComp",
    "UpdateCompScore",
    "UseGacha",
    "SetMineLevelToJungle",
    "GiveSnag",
    "ShowWeatherForecast",
    "ConfirmFlyOffIsland",
    "OpenFillTileObjectText",
    "FillTileObject",
    "UpgradeGuestHouse",
    "ConfirmUpgradeGuestHouse",
    "MakePeacefulWish",
    "MakePowerfulWish",
    "MakeBountifulWish",
    "MakeRegretfulWish",
    "MakeSpotlessWish",
    "MakeFortuitusWish",
    "GiveKiteKit",
};

// A value outside the list gives an empty view. The sign is tested before the cast to size_t,
// which would turn a negative value into a huge index.
template <class E, std::size_t N> std::string_view nameIn(const std::array<std::string_view, N>& names, E value) {
    const auto i = static_cast<std::int32_t>(value);
    return i >= 0 && static_cast<std::size_t>(i) < N ? names[static_cast<std::size_t>(i)] : std::string_view{};
}

// The reverse of nameIn: a linear search for an exact, case-sensitive match, whose position is
// cast to the enum. An unknown name gives nothing rather than a default value.
template <class E, std::size_t N>
std::optional<E> valueIn(const std::array<std::string_view, N>& names, std::string_view name) {
    for (std::size_t i = 0; i < N; ++i)
        if (names[i] == name) return static_cast<E>(i);
    return std::nullopt;
}

// Lies outside the range of response indexes, so one int can name either the opening or a
// response.
constexpr int opening = -1;

} // namespace

std::string_view targetName(CONVERSATION_TARGET target) { return nameIn(targetNames, target); }
std::optional<CONVERSATION_TARGET> targetNamed(std::string_view name) {
    return valueIn<CONVERSATION_TARGET>(targetNames, name);
}
std::string_view actionName(CONVERSATION_SPECIAL_ACTION action) { return nameIn(actionNames, action); }
std::optional<CONVERSATION_SPECIAL_ACTION> actionNamed(std::string_view name) {
    return valueIn<CONVERSATION_SPECIAL_ACTION>(actionNames, name);
}

std::string ConversationObject::GetTargetOpeningLocalisationName(int line) const {
    return fmt::format("{}/{}_Intro_{:03}", targetName(conversationTarget), name, line);
}

std::string ConversationObject::GetPlayerOptionLocalisationName(int option) const {
    return fmt::format("{}/{}_Option_{:03}", targetName(conversationTarget), name, option);
}

// The response comes first and the line within it second: "GENERIC/hello_Response_001_000" is the
// first line of the second response.
std::string ConversationObject::GetTargetResponseLocalisationName(int response, int line) const {
    return fmt::format("{}/{}_Response_{:03}_{:03}", targetName(conversationTarget), name, response, line);
}

std::string ConversationObject::lineKey(int response, int line) const {
    return response == opening ? GetTargetOpeningLocalisationName(line)
                               : GetTargetResponseLocalisationName(response, line);
}

// The opening is tested first because its index is negative and the range check below would reject
// it. The pointer refers into this object, and one to a response is invalidated when
// targetResponses grows.
const ConversationSequence* ConversationObject::sequenceAt(int index) const {
    if (index == opening) return &targetOpenings;
    if (index < 0 || index >= static_cast<int>(targetResponses.size())) return nullptr;
    return &targetResponses[static_cast<std::size_t>(index)];
}

// Reuses the const lookup so that the index rules stay in one place. Casting const away is valid
// because this overload is called on a non-const object.
ConversationSequence* ConversationObject::sequenceAt(int index) {
    return const_cast<ConversationSequence*>(static_cast<const ConversationObject*>(this)->sequenceAt(index));
}

// The result has as many entries as the input, in the same order, because a line without a text is
// filled from the authored one at the same position. With three lines of which the second has no
// text, the first and third come from the table and the second stays as authored.
std::vector<std::string> ConversationObject::translatedOrAuthored(const std::vector<std::string>& lines,
                                                                  int response) const {
    // The first line decides: without a text for it the whole sequence is read as authored.
    if (lines.empty() || !ConversationLocalisation::text(lineKey(response, 0))) return lines;
    std::vector<std::string> out;
    out.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (auto text = ConversationLocalisation::text(lineKey(response, static_cast<int>(i)))) {
            out.push_back(std::move(*text));
        } else {
            log::warn("Got a line from untranslated text box: {}", lineKey(response, static_cast<int>(i)));
            out.push_back(lines[i]);
        }
    }
    return out;
}

std::vector<std::string> ConversationObject::GetTargetOpeningSequences() const {
    return translatedOrAuthored(targetOpenings.sequence, opening);
}

std::vector<std::string> ConversationObject::GetTargetOpeningsTranslated() const { return GetTargetOpeningSequences(); }

// A negative index is turned away before sequenceAt, which would otherwise answer -1 with the
// opening. An index without a response gives an empty list.
std::vector<std::string> ConversationObject::GetTargetResponseSequences(int index) const {
    const ConversationSequence* response = index >= 0 ? sequenceAt(index) : nullptr;
    if (!response) return {};
    return translatedOrAuthored(response->sequence, index);
}

std::vector<std::string> ConversationObject::GetTargetResponsesTranslated(int index) const {
    return GetTargetResponseSequences(index);
}

// An index out of range gives an empty string. The check must stay ahead of the dereference, since
// playerOptions may hold no list at all.
std::string ConversationObject::playerOption(int index) const {
    if (index < 0 || index >= optionCount()) return {};
    return (*playerOptions)[static_cast<std::size_t>(index)];
}

// Placeholder options such as "<chat>" are never registered by Translate, so without a term from
// elsewhere they come back here unchanged, as the raw placeholder.
std::string ConversationObject::GetPlayerOptionTranslated(int index) const {
    if (auto text = ConversationLocalisation::text(GetPlayerOptionLocalisationName(index))) return *text;
    return playerOption(index);
}

// Unlike the response getters, this accepts -1 and then gives the opening's action. An index
// without a sequence counts as None.
CONVERSATION_SPECIAL_ACTION ConversationObject::GetSpecialAction(int index) const {
    const ConversationSequence* s = sequenceAt(index);
    return s ? s->specialAction : CONVERSATION_SPECIAL_ACTION::None;
}

// The opening's action counts whichever option was picked; beyond it, just the response to
// optionIndex is looked at. A negative optionIndex therefore asks about the opening alone.
bool ConversationObject::HasSpecialActionAddedToAnyPointOfConversation(CONVERSATION_SPECIAL_ACTION action,
                                                                       int optionIndex) const {
    if (targetOpenings.specialAction == action) return true;
    const ConversationSequence* response = optionIndex >= 0 ? sequenceAt(optionIndex) : nullptr;
    return response && response->specialAction == action;
}

// Without options there is no choice to branch on, so the answer is false even if a response names
// a further conversation. The sign check keeps -1 from reading the opening's branch.
bool ConversationObject::IsConversationGoingToBranchOut(int optionIndex) const {
    if (!HasOptionsSequence()) return false;
    const ConversationSequence* response = optionIndex >= 0 ? sequenceAt(optionIndex) : nullptr;
    return response && response->branchToConversation;
}

// Accepts "\n", "\r" and "\r\n" as line ends. Blank lines are kept: "a\r\n\nb" gives "a", "" and
// "b", a trailing line end adds an empty last entry, and empty text gives one empty line, not an
// empty list.
std::vector<std::string> ConversationObject::splitLines(std::string_view text) {
    std::vector<std::string> out;
    std::string part;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            out.push_back(std::move(part));
            // A moved-from string has an unspecified value, so it is cleared before the next line
            // is gathered.
            part.clear();
            // Steps over the second half of "\r\n", which would otherwise count as another line
            // end and add an empty line.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            part += c;
        }
    }
    out.push_back(std::move(part));
    return out;
}

void ConversationObject::OverrideTargetOpenings() {
    targetOpenings.sequence = splitLines(newConversationSequence);
    newConversationSequence.clear();
}

void ConversationObject::OverridePlayerOptions() {
    playerOptions = splitLines(newConversationSequence);
    newConversationSequence.clear();
}

// Appends, where the two overrides above replace. The new response's index is the previous size of
// targetResponses, and its other fields keep their defaults.
void ConversationObject::AddNewTargetResponse() {
    ConversationSequence response;
    response.sequence = splitLines(newConversationSequence);
    targetResponses.push_back(std::move(response));
    newConversationSequence.clear();
}

// Replaces the whole option list. All four entries contain '<', so Translate leaves them out of
// the table.
void ConversationObject::InsertStandardGreetingResponses() {
    playerOptions = std::vector<std::string>{"<chat>", "<jobCondition>", "<hangOut>", "<cancel>"};
}

// Running it again rewrites the same keys with the current text, but terms of lines since removed
// stay in the table.
void ConversationObject::Translate() const {
    // The English column only: the further languages come from the translation tables, looked up by
    // this English text (ConversationLocalisation).
    for (std::size_t i = 0; i < targetOpenings.sequence.size(); ++i)
        ConversationLocalisation::addTerm(GetTargetOpeningLocalisationName(static_cast<int>(i)),
                                          targetOpenings.sequence[i]);
    for (int i = 0; i < optionCount(); ++i) {
        const std::string option = playerOption(i);
        if (option.find('<') == std::string::npos)
            ConversationLocalisation::addTerm(GetPlayerOptionLocalisationName(i), option);
    }
    for (std::size_t r = 0; r < targetResponses.size(); ++r)
        for (std::size_t j = 0; j < targetResponses[r].sequence.size(); ++j)
            ConversationLocalisation::addTerm(
                GetTargetResponseLocalisationName(static_cast<int>(r), static_cast<int>(j)),
                targetResponses[r].sequence[j]);
}

} // namespace fm
