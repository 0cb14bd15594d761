/*
 * Answers questions about a resident from its loaded definition: its picture, its voice, whether
 * today is its birthday and what it says next. Conversations are stored as names and looked up at
 * each call, so an empty name comes out as null and callers must expect it. Greetings and chats
 * also depend on the local friendship, which is read from NPCManager by resident number and not
 * from the definition. Drawing a chat changes state as well, since the choice is written to the
 * resident's status so that the next draws can avoid it.
 */
#include "residents/NPCDetails.h"

#include "engine/assets/Assets.h"
#include "engine/math/Random.h"
#include "engine/render/Material.h"
#include "looks/creation/CharacterCreatorScript.h"
#include "presentation/audio/SoundManager.h"
#include "residents/NPCManager.h"
#include "residents/conversation/ConversationAssets.h"
#include "world/grid/WorldManager.h"

#include <algorithm>

namespace fm {

namespace {

const ConversationObject* convo(const std::string& name) {
    return name.empty() ? nullptr : ConversationAssets::find(name);
}

// The upper end of Random::range is exclusive for whole numbers, so the size itself is the right
// limit and the last name can still be drawn.
const ConversationObject* pick(const std::vector<std::string>& names) {
    if (names.empty()) return nullptr;
    return convo(names[static_cast<std::size_t>(Random::range(0, static_cast<int>(names.size())))]);
}

// A resident without a status counts as level 0, which leaves it in the lowest friendship band.
int relationshipWith(int npcNo) {
    const NPCStatus* s = NPCManager::status(npcNo);
    return s ? s->relationshipLevel : 0;
}

} // namespace

// A stored portrait is returned without looking at the number, so pass the definition's own
// number. A null result is not remembered, which lets a later call load the photo once it has been
// taken.
std::shared_ptr<Texture> NPCDetails::GetNPCSprite(int npcNo) {
    if (portrait) return portrait;
    CharacterCreatorScript* creator = CharacterCreatorScript::create;
    if (!creator) return nullptr;
    portrait = creator->loadNPCPhoto(npcNo);
    if (!portrait) creator->takeNPCPhoto(npcNo);
    return portrait;
}

void NPCDetails::SetRandomName(int nameId) {
    if (nameId >= 0 && nameId < static_cast<int>(randomNames.size()))
        NPCName = randomNames[static_cast<std::size_t>(nameId)];
}

void NPCDetails::SetVoiceGender(bool feminine) { voiceName = feminine ? "highVoice" : "medVoice"; }

ASound* NPCDetails::voice() const {
    return SoundManager::Instance && !voiceName.empty() ? SoundManager::Instance->find(voiceName) : nullptr;
}

// Looks only at the lowest chat band because GetRandomChatConversation does the same: when that
// band is empty it uses the general chats and ignores the higher bands.
bool NPCDetails::CanProvideRandomConversation() const {
    return !friendshipConvos[0].empty() || !randomChatConvos.empty();
}

const ConversationObject* NPCDetails::GetRandomGreeting(int npcNo) const {
    if (std::all_of(friendshipGreetings.begin(), friendshipGreetings.end(), [](auto& l) { return l.empty(); }))
        return nullptr;
    // A higher level widens the choice and keeps the lower bands in it: level 60 draws band 0, 1
    // or 2. If the drawn band has no greetings, pick gives null even though another band has some.
    const int level = relationshipWith(npcNo);
    int band = 0;
    if (level < 25)
        band = 0;
    else if (level < 50)
        band = Random::range(0, 2);
    else if (level < 75)
        band = Random::range(0, 3);
    else
        band = Random::range(0, 4);
    return pick(friendshipGreetings[static_cast<std::size_t>(band)]);
}

// Draws from min up to but not including max until the index is not among the recent ones. The
// number of tries is limited because a band of three chats or fewer may have all of them in
// `recent`; the last draw is then returned although it repeats.
int NPCDetails::GetRandomConversationIndexNotUsedYesterday(const std::array<int, 3>& recent, int min, int max) {
    const auto used = [&](int i) { return std::find(recent.begin(), recent.end(), i) != recent.end(); };
    int draw = Random::range(min, max);
    for (int tries = 0; tries < 2500; ++tries) {
        draw = Random::range(min, max);
        if (!used(draw)) break;
    }
    return draw;
}

const ConversationObject* NPCDetails::GetRandomChatConversation(int npcNo) const {
    if (friendshipConvos[0].empty()) return pick(randomChatConvos);
    const int level = relationshipWith(npcNo);
    int band = 0;
    if (level >= 75)
        band = Random::range(0, 4);
    else if (level >= 50)
        band = Random::range(0, 3);
    else if (level >= 25)
        band = Random::range(0, 2);
    // Chats are numbered straight through all bands, so that one number identifies a chat in the
    // recent list. With bands of 4, 3, 5 and 2 chats, band 2 starts at 7 and its draw runs over 7
    // to 11. Adding a chat to a lower band shifts the numbers of the later ones.
    int start = 0;
    for (int b = 0; b < band; ++b) start += static_cast<int>(friendshipConvos[static_cast<std::size_t>(b)].size());
    const int length = static_cast<int>(friendshipConvos[static_cast<std::size_t>(band)].size());
    if (length == 0) return nullptr;
    NPCStatus* s = NPCManager::status(npcNo);
    // -1 matches no chat number, so without a status nothing is avoided.
    std::array<int, 3> recent{-1, -1, -1};
    if (s) {
        const auto& last = s->getLastTextSaid();
        std::copy(last.begin(), last.begin() + 3, recent.begin());
    }
    const int chosen = GetRandomConversationIndexNotUsedYesterday(recent, start, start + length);
    if (s) s->addLastTextSaidToList(chosen);
    // Turns the running number back into a band and a place in it. With the sizes 4, 3, 5 and 2,
    // number 9 becomes 5 after the first band and 2 after the second, which is the third chat of
    // band 2.
    int local = chosen;
    for (const auto& list : friendshipConvos) {
        if (local < static_cast<int>(list.size())) return convo(list[static_cast<std::size_t>(local)]);
        local -= static_cast<int>(list.size());
    }
    return nullptr;
}

bool NPCDetails::IsTodayMyBirthday() const {
    const WorldManager* world = WorldManager::instance();
    if (!world) return false;
    // The world counts weeks and weekdays from 1, while the birthday is a day of the month: day 3
    // of week 2 is 3 + 14 - 7 = 10.
    return world->month == birthSeason && world->day + 7 * world->week - 7 == birthday;
}

const ConversationObject* NPCDetails::introduction() const { return convo(introductionConvos); }
const ConversationObject* NPCDetails::moveInRequest() const { return convo(moveInRequestConvos); }
const ConversationObject* NPCDetails::keeper() const { return convo(keeperConvos); }

// The number is used directly as the index, which works because loading refuses gaps in the
// numbering. Numbers out of range, negative ones included, give null.
NPCDetails* NPCDetails::get(int npcNo) {
    auto& list = all();
    return npcNo >= 0 && npcNo < static_cast<int>(list.size()) ? &list[static_cast<std::size_t>(npcNo)] : nullptr;
}

} // namespace fm
