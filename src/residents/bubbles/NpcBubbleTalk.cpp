/*
 * Plays short exchanges between two residents as alternating speech bubbles. startRandomConvo has
 * getAConvoToSay pick an exchange by the pair, hour and weather, then sends each line through
 * translation and name filling to the speaker's NPCChatBubble.
 */
#include "residents/bubbles/NpcBubbleTalk.h"

#include "engine/math/Random.h"
#include "engine/scene/Registry.h"
#include "input/phone/TransLoader.h"
#include "items/catalogue/Inventory.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "residents/NPCAI.h"
#include "residents/bubbles/NPCChatBubble.h"
#include "time/RealWorldTimeLight.h"
#include "time/weather/WeatherManager.h"
#include "ui/looks/UIAnimationManager.h"

#include <algorithm>

namespace fm {

namespace {
void replaceAll(std::string& text, std::string_view token, const std::string& with) {
    // The search resumes behind the inserted text, so a replacement that contains the token itself
    // cannot loop forever.
    for (std::size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + with.size()))
        text.replace(at, token.size(), with);
}
std::string nameStyle(const std::string& s) {
    return UIAnimationManager::manage ? UIAnimationManager::manage->GetCharacterNameTag(s) : s;
}
std::string moneyStyle(const std::string& s) {
    return UIAnimationManager::manage ? UIAnimationManager::manage->MoneyAmountColorTag(s) : s;
}
std::string moneyName() {
    Inventory* inv = Inventory::instance();
    if (!inv) return "coin";
    const InventoryItem* money = inv->item(inv->moneyItem);
    return money ? money->getInvItemName() : "coin";
}
NPCChatBubble* bubbleOf(NPCAI* resident) {
    if (!resident) return nullptr;
    // A bubble on the resident itself is preferred to one on a child object.
    if (auto* b = resident->get<NPCChatBubble>()) return b;
    return resident->object().getInChildren<NPCChatBubble>();
}
} // namespace

NpcBubbleTalk* NpcBubbleTalk::forResident(int npcNo) {
    // Templates are skipped so that a caller gets a resident placed in the scene.
    for (NpcBubbleTalk* talk : instances())
        if (talk->npcNo == npcNo && talk->objectPtr() && !talk->object().isTemplate()) return talk;
    return nullptr;
}

const std::vector<NpcBackAndForth>& NpcBubbleTalk::personalList(int listenerNo) const {
    const std::array<const std::vector<NpcBackAndForth>*, personalListeners> lists{
        &npc0Convo, &npc1Convo, &npc2Convo, &npc3Convo,  &npc4Convo,  &npc5Convo, &npc6Convo,
        &npc7Convo, &npc8Convo, &npc9Convo, &npc10Convo, &npc11Convo, &npc12Convo};
    // The clamp keeps a number outside the table on its first or last list.
    return *lists[static_cast<std::size_t>(std::clamp(listenerNo, 0, personalListeners - 1))];
}

const std::vector<NpcBackAndForth>& NpcBubbleTalk::chooseList(int starterNo, int listenerNo, int personalDraw, int hour,
                                                              int sunset, bool raining) const {
    // The draw runs from 0 to 19, so a pair with personal lines uses them in 11 of 20 cases.
    // Otherwise rain comes before the hour: with sunset at 18, hour 10 is morning, 14 is day and
    // 18 is night.
    if (starterNo < personalStarters && personalDraw <= 10 && listenerNo >= 0 && listenerNo < personalListeners)
        return personalList(listenerNo);
    if (raining) return rainingFallbacks;
    if (hour < 11) return morningFallbacks;
    if (hour < sunset) return dayFallbacks;
    return nightFallbacks;
}

const NpcBackAndForth* NpcBubbleTalk::getAConvoToSay(const NPCAI* starter, const NPCAI* listener) const {
    if (!starter || !listener) return nullptr;
    const int draw = Random::range(0, 20);
    // Without a clock the talk goes by 9 o'clock and a sunset at 18, which selects the morning
    // lines when it is dry.
    const int hour = RealWorldTimeLight::time ? RealWorldTimeLight::time->currentHour.get() : 9;
    const int sunset = RealWorldTimeLight::time ? RealWorldTimeLight::time->getSunSetTime() : 18;
    const bool raining = WeatherManager::Instance && WeatherManager::Instance->IsRaining();
    const auto& list = chooseList(starter->NPCNo, listener->NPCNo, draw, hour, sunset, raining);
    if (list.empty()) return nullptr;
    return &list[static_cast<std::size_t>(Random::range(0, static_cast<int>(list.size())))];
}

Routine NpcBubbleTalk::startRandomConvo(NPCAI* starter, NPCAI* listener) {
    const NpcBackAndForth* chosen = getAConvoToSay(starter, listener);
    if (!chosen) co_return;
    // The lines are copied because the routine pauses between them and should not depend on the
    // chosen list staying unchanged.
    const std::vector<std::string> lines = chosen->backAndForthText;
    Ref<NPCAI> first(starter), second(listener);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        NPCAI* speaker = i % 2 == 0 ? first.get() : second.get();
        // Passing false means a line is dropped while that speaker's earlier bubble is still up.
        if (NPCChatBubble* bubble = bubbleOf(speaker))
            bubble->tryAndTalk(convertSpecialNames(TransLoaderHalper::ToTrans(lines[i])), lineSeconds, false);
        // The gap is waited even when nobody could speak, which keeps the rhythm of the exchange.
        co_await seconds(lineGap);
    }
}

std::string NpcBubbleTalk::convertSpecialNames(std::string text) {
    Inventory* inv = Inventory::instance();
    const std::string island = NetworkMapSharer::Instance ? NetworkMapSharer::Instance->islandName.get()
                                                          : std::string(NetworkMapSharer::kDefaultIslandName);
    replaceAll(text, "<PlayerName>", nameStyle(inv ? inv->playerName : std::string()));
    replaceAll(text, "<IslandName>", nameStyle(island));
    replaceAll(text, "<SouthCity>", nameStyle("South City"));
    // The plural is formed before styling, so the added s lies inside the styled text.
    replaceAll(text, "<Korvs>", moneyStyle(moneyName() + "s"));
    replaceAll(text, "<Korv>", moneyStyle(moneyName()));
    // Carriage returns are removed last, which also covers those brought in by the inserted names.
    std::erase(text, '\r');
    return text;
}

REGISTER_BEHAVIOUR(NpcBubbleTalk)

} // namespace fm
