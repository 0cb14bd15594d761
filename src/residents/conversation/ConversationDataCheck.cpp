// The content check of data/conversations: every file reads as the game reads it (known targets and
// actions, branches that name a conversation, a response for every option), and every text a player
// reads there has its line in the translation tables, so no language falls back to English unnoticed.
#include "engine/assets/Assets.h"
#include "engine/assets/DataChecks.h"
#include "engine/assets/Json.h"
#include "input/phone/EnglishTexts.h"
#include "residents/NPCDetails.h"
#include "residents/conversation/ConversationAssets.h"
#include "residents/conversation/ConversationGenerator.h"
#include "residents/conversation/ConversationLocalisation.h"

#include <fmt/format.h>

#include <set>

namespace fm {

namespace {

/// "þ" marks a line break in the translation tables.
std::string asInTables(std::string text) {
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at)) text.replace(at, 1, "þ");
    return text;
}

void checkTranslated(const ConversationObject& convo, const std::set<std::string>& known, DataReport& report) {
    const auto need = [&](const std::string& text, const std::string& where) {
        if (text.empty() || known.count(asInTables(text))) return;
        report.add(DataError(ConversationAssets::folder, 0, convo.name + " " + where,
                             "\"" + text + "\" has no line in translations/keys.json"));
    };
    for (const std::string& line : convo.targetOpenings.sequence) need(line, "opening");
    for (int i = 0; i < convo.optionCount(); ++i)
        if (convo.playerOption(i).find('<') == std::string::npos) need(convo.playerOption(i), "option");
    for (const ConversationSequence& response : convo.targetResponses)
        for (const std::string& line : response.sequence) need(line, "response");
}

void checkConversations(DataReport& report) {
    // A data folder without conversations (a test's, a partial one) has nothing here to check.
    if (Assets::list(ConversationAssets::folder, ".json", true).empty()) return;
    try {
        ConversationAssets::reload();
    } catch (const Fault& f) {
        report.add(DataError(ConversationAssets::folder, 0, "", f.what()));
        return;
    }
    const std::set<std::string> known = englishTexts();
    for (const std::string& name : ConversationAssets::names())
        checkTranslated(*ConversationAssets::find(name), known, report);
    // Every variant the placeholder options draw from must be authored.
    const std::pair<const char*, int> variants[] = {{"AskToChat", 4}, {"CancelConvo", 4}, {"AskToHangOut", 3},
                                                    {"GiveItem", 2},  {"AskForJob", 2},   {"CompleteBoardRequest", 2}};
    for (auto [stem, count] : variants)
        for (int i = 0; i < count; ++i)
            if (const std::string key = fmt::format("ToolTips/{}_{}", stem, i); !ConversationLocalisation::english(key))
                report.add(DataError(ConversationAssets::folder, 0, key, "the option label is not authored"));
    // The option labels the window shows by key.
    for (const auto& address : Assets::list(ConversationAssets::folder, ".json", true)) {
        const Json doc = Json::parse(Assets::readText(address), address);
        if (const Json* terms = doc.find("terms"))
            for (const std::string& key : terms->keys())
                if (const Json* text = terms->find(key); text && text->isString() && !known.count(text->asString()))
                    report.add(DataError(address, text->line(), key,
                                         "\"" + text->asString() + "\" has no line in translations/keys.json"));
    }
}

/// Every pool a resident may draw from holds enough to keep talk fresh: the shared pools, and for each
/// resident with talk of its own its chats by friendship band, a gossip line on each neighbour that can
/// come to live in town, its town mentions and its thanks.
void checkPools(DataReport& report) {
    // A data folder without conversations (a test's, a partial one) has no pools to count.
    if (Assets::list(ConversationAssets::folder, ".json", true).empty()) return;
    for (const auto& need : ConversationGenerator::sharedPools())
        if (const int n = static_cast<int>(ConversationGenerator::pool(need.name).size()); n < need.least)
            report.add(
                DataError(ConversationAssets::folder, 0, need.name,
                          fmt::format("the pool holds {} conversations, at least {} are needed", n, need.least)));
    std::vector<const NPCDetails*> talkers;
    for (const NPCDetails& d : NPCDetails::all())
        if (d.CanProvideRandomConversation()) talkers.push_back(&d);
    for (const NPCDetails* d : talkers) {
        const int least[4] = {14, 8, 8, 8};
        for (std::size_t band = 0; band < 4; ++band)
            if (const int n = static_cast<int>(d->friendshipConvos[band].size()); n < least[band])
                report.add(DataError(
                    NPCDetails::folder, 0, d->key,
                    fmt::format("friendship band {} has {} chats, at least {} are needed", band, n, least[band])));
        for (const auto& need : ConversationGenerator::residentPools())
            if (const int n = static_cast<int>(ConversationGenerator::ownPool(d->id, need.name).size()); n < need.least)
                report.add(DataError(ConversationAssets::folder, 0, d->key + "_" + need.name,
                                     fmt::format("{} conversations, at least {} are needed", n, need.least)));
        for (const NPCDetails& other : NPCDetails::all())
            if (other.id != d->id && other.canMoveIn() && !ConversationGenerator::ownIndexed(d->id, "gossip", other.id))
                report.add(DataError(ConversationAssets::folder, 0, d->key + "_gossip_" + std::to_string(other.id),
                                     "no gossip line on " + other.NPCName));
    }
}

} // namespace

REGISTER_DATA_CHECK("conversations", checkConversations)
REGISTER_DATA_CHECK("conversation pools", checkPools)

} // namespace fm
