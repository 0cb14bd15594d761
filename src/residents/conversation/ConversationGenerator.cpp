/*
 * Chooses what a resident says by building a pool name from the state of the game and drawing from
 * the conversations authored under it. Names follow a pattern: "pool_3" is entry 3 of a shared
 * pool, and a resident's key in front makes the pool its own. The greeting, request, hang-out and
 * comment choosers test their conditions in order of precedence and end in a general pool, and
 * almost all of them draw through `GetRandomConversationFromGroup`. Null comes back when nothing
 * suitable is authored, so callers must allow for it. The two tables at the end give the least
 * size of each pool for the content check.
 */
#include "residents/conversation/ConversationGenerator.h"

#include "animals/combat/Damageable.h"
#include "engine/math/Random.h"
#include "generation/island/GenerateMap.h"
#include "input/phone/TransLoader.h"
#include "items/catalogue/Inventory.h"
#include "looks/equip/EquipItemToChar.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "player/status/StatusManager.h"
#include "presentation/camera/CameraController.h"
#include "residents/ConversationManager.h"
#include "residents/NPCDetails.h"
#include "residents/NPCManager.h"
#include "residents/NPCRequest.h"
#include "residents/conversation/ConversationAssets.h"
#include "residents/live/NPCDoesTasks.h"
#include "residents/live/NPCHoldsItems.h"
#include "time/RealWorldTimeLight.h"
#include "time/weather/WeatherManager.h"
#include "town/market/MarketPlaceManager.h"
#include "townlife/competitions/CatchingCompetitionManager.h"
#include "townlife/events/TownEventManager.h"
#include "trade/received/GiftedItemWindow.h"
#include "world/grid/WorldManager.h"

#include <algorithm>
#include <cctype>

namespace fm {

namespace {

using Pool = ConversationGenerator::Pool;

// An empty text is refused, since `all_of` would accept it. The `unsigned char` parameter matters
// because `isdigit` is undefined for negative values, which a plain `char` may hold for
// non-English letters.
bool allDigits(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

// An unknown resident gives an empty key, which `ownPool` and `ownIndexed` take as "has nothing of
// its own".
std::string residentKey(int npcNo) {
    const NPCDetails* d = NPCDetails::get(npcNo);
    return d ? d->key : std::string();
}

/// The resident's own pool of a kind when it has one, else the shared pool.
const ConversationObject* ownOrShared(int npcNo, const char* own, const char* shared) {
    // The two pools are not mixed: a single conversation of the resident's own is enough to shut
    // out the shared ones.
    const Pool mine = ConversationGenerator::ownPool(npcNo, own);
    return ConversationGenerator::GetRandomConversationFromGroup(mine.empty() ? ConversationGenerator::pool(shared)
                                                                              : mine);
}

// Without a clock it counts as noon, so the choosers still work when no time is running.
int hour() { return RealWorldTimeLight::time ? RealWorldTimeLight::time->currentHour.get() : 12; }

CharMovement* localPlayer() {
    return NetworkMapSharer::Instance ? NetworkMapSharer::Instance->localChar.get() : nullptr;
}

EquipItemToChar* localLooks() {
    const Inventory* pockets = Inventory::instance();
    return pockets ? pockets->localChar.get() : nullptr;
}

// Gives -1 when no conversation has a target and also when the target is a sign, so a sign is not
// taken for a resident.
int talkingTo() {
    const ConversationManager* runner = ConversationManager::manage;
    const NPCAI* target = runner ? runner->lastConversationTarget.get() : nullptr;
    return target && !target->isSign ? target->NPCNo : -1;
}

/// The festival greeting of the hour for the resident, or the generic one.
const ConversationObject* festivalGreeting(int npcNo, const char* stem, int morningUntil, const char* generic) {
    // With `morningUntil` 11, hours 1 to 11 are morning, 12 to 14 noon and 15 to 19 afternoon.
    // Hours 20 to 23 fall through to evening, and so does hour 0.
    const int h = hour();
    const char* part = h >= 1 && h <= morningUntil        ? "Morning"
                       : h >= morningUntil + 1 && h <= 14 ? "Noon"
                       : h >= 15 && h <= 19               ? "Afternoon"
                                                          : "Evening";
    // The number after the stem is the resident here, not a variant: resident 3 in the morning of
    // the island's day looks for "islandDayGreetingMorning_3".
    const ConversationObject* own = ConversationGenerator::indexed(std::string(stem) + part, npcNo);
    return own ? own : ConversationGenerator::single(generic);
}

} // namespace

// Collects the conversations named `name`, an underscore and then digits alone. The digit test
// keeps longer names apart: asking for "a" takes "a_1" but leaves "a_b_1", which belongs to pool
// "a_b". Every call walks through all the names, and an unknown pool comes back empty.
Pool ConversationGenerator::pool(const std::string& name) {
    ConversationAssets::load();
    Pool out;
    const std::string prefix = name + "_";
    for (const std::string& n : ConversationAssets::names())
        if (n.size() > prefix.size() && n.compare(0, prefix.size(), prefix) == 0 &&
            allDigits(std::string_view(n).substr(prefix.size())))
            out.push_back(ConversationAssets::find(n));
    return out;
}

Pool ConversationGenerator::ownPool(int npcNo, const std::string& kind) {
    const std::string key = residentKey(npcNo);
    // Without this guard an unknown resident would search for names that begin with an underscore.
    return key.empty() ? Pool{} : pool(key + "_" + kind);
}

const ConversationObject* ConversationGenerator::indexed(const std::string& poolName, int index) {
    ConversationAssets::load();
    return ConversationAssets::find(poolName + "_" + std::to_string(index));
}

// The index picks one certain entry instead of a random one. For the kind "gossip" it is the
// number of the resident talked about.
const ConversationObject* ConversationGenerator::ownIndexed(int npcNo, const std::string& kind, int index) {
    const std::string key = residentKey(npcNo);
    return key.empty() ? nullptr : indexed(key + "_" + kind, index);
}

const ConversationObject* ConversationGenerator::single(const std::string& name) {
    ConversationAssets::load();
    // Uses `find`, not `get`, so a missing conversation gives null without a warning; for the
    // callers that is an ordinary outcome.
    return ConversationAssets::find(name);
}

const ConversationObject* ConversationGenerator::GetRandomConversationFromGroup(const Pool& group) {
    if (group.empty()) return nullptr;
    // The upper bound of the draw is exclusive: a group of 4 gives index 0 to 3. The empty group
    // has to be turned away first, as it has no valid index.
    return group[static_cast<std::size_t>(Random::range(0, static_cast<int>(group.size())))];
}

// Festivals come first and return at once. After them each condition that holds gets a draw, and a
// lost draw passes on to the next test, so rain or nightfall colours some greetings without taking
// over all of them. Moving a test up makes its greetings more frequent and those below it rarer.
const ConversationObject* ConversationGenerator::GetRandomGreeting(int npcNo) {
    const auto event = TownEventManager::townEventOn();
    if (event == TownEventManager::TownEventType::SkyFest) return GetSkyFestConvo(npcNo);
    if (event == TownEventManager::TownEventType::IslandDay) return GetIslandDayConvo(npcNo);

    if (CatchingCompetitionManager::IsBugCompToday() && CatchingCompetitionManager::competitionActive()) {
        // There is no shared pool for the competition, so a resident without lines of its own goes
        // on to the weather and the hour.
        const Pool own = ownPool(npcNo, "onBugCompGreetings");
        if (!own.empty()) return GetRandomConversationFromGroup(own);
    }
    const WeatherManager* weather = WeatherManager::Instance;
    const bool storm = weather && weather->stormMgr.IsActive();
    // One chance in three, as the draw gives 0, 1 or 2. When it is lost during a storm, the rain
    // below may still be tried, but the wind is left out.
    if (storm && Random::range(0, 3) == 2) return ownOrShared(npcNo, "stormingGreetings", "greetingsStormy");
    if (weather && weather->rainMgr.IsActive() && Random::range(0, 3) == 2)
        return ownOrShared(npcNo, "rainingWeatherGreetings", "greetingsRaining");
    const int h = hour();
    if (!storm && weather && weather->windMgr.IsActive() && h <= 17 && Random::range(0, 3) == 2)
        return ownOrShared(npcNo, "windyGreetings", "greetingsWindy");
    // With sunset at 18, noon greetings cover hours 11 to 14, the afternoon 15 to 18, and the
    // night 19 to 23 and 0. Hour 10 has none of its own. With sunset at 20, noon reaches to 16, so
    // at 15 and 16 a lost noon draw is followed by an afternoon draw.
    const int sunset = RealWorldTimeLight::time ? RealWorldTimeLight::time->getSunSetTime() : 18;
    if (h >= 1 && h <= 9 && Random::range(0, 2) == 1) return ownOrShared(npcNo, "morningGreetings", "greetingsMorning");
    if (h >= 11 && h < sunset - 3 && Random::range(0, 2) == 1)
        return ownOrShared(npcNo, "noonGreetings", "greetingsMiddag");
    if (h >= 15 && h <= sunset && Random::range(0, 2) == 1)
        return ownOrShared(npcNo, "arvoGreetings", "greetingsAfternoon");
    if ((h == 0 || h > sunset) && Random::range(0, 2) == 1)
        return ownOrShared(npcNo, "nightGreetings", "greetingsNightTime");
    // The temperature is taken where the camera rig stands, so map, camera and clock must all be
    // present before it can be asked for.
    const GenerateMap* map = GenerateMap::instance();
    const CameraController* cam = CameraController::control;
    if (map && cam && RealWorldTimeLight::time &&
        map->getPlaceTemperature(cam->object().position(), RealWorldTimeLight::time->seasonAverageTemp()) <= 9 &&
        Random::range(0, 2) == 1)
        return ownOrShared(npcNo, "coldWeatherGreetings", "greetingsCold");
    if (weather && weather->heatWaveMgr.IsActive() && Random::range(0, 2) == 1)
        return ownOrShared(npcNo, "hotWeatherGreetings", "greetingsHot");
    const NPCDetails* d = NPCDetails::get(npcNo);
    // The resident's own greeting by friendship goes before the shared random pool, which is the
    // last resort.
    if (const ConversationObject* byFriendship = d ? d->GetRandomGreeting(npcNo) : nullptr) return byFriendship;
    return GetRandomConversationFromGroup(pool("greetingsRandom"));
}

const ConversationObject* ConversationGenerator::GetIslandDayConvo(int npcNo) {
    // A resident holding a balloon or a party horn on the island's day hands it over with its greeting,
    // when the pockets have room for it.
    if (talkingTo() == npcNo) {
        Inventory* pockets = Inventory::instance();
        NPCAI* resident = ConversationManager::manage->lastConversationTarget.get();
        const NPCHoldsItems* hands = resident && resident->doesTask ? resident->doesTask->npcHolds : nullptr;
        const int held = hands ? hands->currentlyHoldingNo.get() : -1;
        GiftedItemWindow* window = GiftedItemWindow::gifted;
        const auto offer = [&](const char* key, const char* otherKey, const char* convo) -> const ConversationObject* {
            // An unknown key and an empty hand are both -1, so the test for a negative id must
            // come first; otherwise a missing item would match empty hands.
            const int id = pockets ? pockets->idOfKey(key) : -1;
            if (id < 0 || held != id || !window || !pockets->checkIfItemCanFit(id, 1)) return nullptr;
            const int other = otherKey ? pockets->idOfKey(otherKey) : -1;
            // With a second key, half of the draws give that other item in place of the one held.
            // If its key is unknown, the held one is given.
            window->addToListToBeGiven(other >= 0 && Random::range(0, 2) == 1 ? other : id, 1);
            window->openWindowAndGiveItems(0.5f, false);
            if (CharMovement* local = localPlayer()) local->CmdTakeItemFromNPC(resident->netId());
            return single(convo);
        };
        // A successful offer hands the item over as it is evaluated, so the function returns at
        // once and the horn is not tried after a balloon.
        if (const ConversationObject* balloon = offer("sunnyBalloon", "tideBalloon", "offeringBalloon")) return balloon;
        if (const ConversationObject* horn = offer("partyHorn", nullptr, "offeringPartyHorn")) return horn;
    }
    return festivalGreeting(npcNo, "islandDayGreeting", 11, "islandDayGeneric");
}

const ConversationObject* ConversationGenerator::GetSkyFestConvo(int npcNo) {
    // The morning ends an hour earlier than on the island's day: 11 o'clock counts as noon here
    // and as morning there.
    return festivalGreeting(npcNo, "skyFestGreeting", 10, "skyFestGeneric");
}

const ConversationObject* ConversationGenerator::GetRandomRequestConversation(int npcNo) {
    NPCRequest* r = NPCRequest::of(npcNo);
    const Inventory* pockets = Inventory::instance();
    // Stays in force when the resident has no request record, or has one that matches none of the
    // kinds below. The first kind that matches wins.
    const char* name = "noRequestConversations";
    if (!r) {
    } else if (r->wantToSellSomething()) {
        // A wallet equal to the price is enough: 100 against 100 sells, 99 does not. Without
        // pockets the ordinary selling talk is used.
        name = pockets && pockets->wallet < r->sellPrice ? "requestSellingItemNotEnoughMoney" : "requestSellingItem";
    } else if (r->wantsAnItemInYourInv()) {
        name = "requestItemFromInv";
    } else if (r->wantsCertainFishOrBug()) {
        name = "requestSpecificFishOrBugRequest";
    } else if (r->wantsSomethingToEat()) {
        name = "requestSomethingToEatConvo";
    } else if (r->wantsSomeFurniture()) {
        name = "requestNewFurniture";
    } else if (r->wantsSomeClothing()) {
        name = "requestNewClothes";
    } else if (r->wantsSomeLogging()) {
        name = "requestSomeLoggingItems";
    } else if (r->wantsSomeMining()) {
        name = "requestMiningItems";
    }
    return GetRandomConversationFromGroup(pool(name));
}

const ConversationObject* ConversationGenerator::GetAskToHangOutConversation(int npcNo) {
    const CharMovement* local = localPlayer();
    // The refusal is the starting value, so a missing world is treated like a working day.
    const char* name = "hangOutNoDayOff";
    // Someone already following the player settles the matter before friendship is looked at; -1
    // means nobody follows.
    if (local && local->followedBy != -1) {
        name = "hangOutAlreadyWithSomeone";
    } else if (NPCManager::relationshipLevel(npcNo) <= 44) {
        name = "hangOutNotGoodEnoughFriends";
    } else {
        const WorldManager* world = WorldManager::instance();
        if (world && NPCManager::isDayOff(npcNo, world->day)) name = "hangOutAccept";
    }
    return GetRandomConversationFromGroup(pool(name));
}

const ConversationObject* ConversationGenerator::GetRandomComment() {
    const int target = talkingTo();
    // Each special comment needs its condition and a lucky draw, one in nine for the first three
    // and one in six for clothes. With low stamina alone, the stamina pool comes up in 1/9 of
    // cases, clothes in 8/9 × 1/6, about 0.15, and the general pool in the remaining 0.74 or so.
    const char* name = "randomConvos";
    const StatusManager* status = StatusManager::manage;
    if (MarketPlaceManager::manage && MarketPlaceManager::manage->someoneVisiting() && NPCManager::hasMovedIn(target) &&
        Random::range(0, 9) == 3)
        name = "commentVisitorInTent";
    else if (status && !status->IsStaminaAbove(30) && Random::range(0, 9) == 3)
        name = "commentStamina";
    else if (status && status->connectedDamge && status->connectedDamge->health.get() <= 29 && Random::range(0, 9) == 3)
        name = "commentHealth";
    else if (Random::range(0, 6) == 3)
        name = IsMyCharacterWearingNothing() ? "commentUndies" : "commentClothing";
    return GetRandomConversationFromGroup(pool(name));
}

std::string ConversationGenerator::GetRandomClothingName() {
    // Draws among the worn pieces only: with nothing worn a draw over all slots would never end.
    const EquipItemToChar* looks = localLooks();
    const Inventory* pockets = Inventory::instance();
    std::vector<int> worn;
    if (looks)
        for (int id : {looks->shirtId.get(), looks->pantsId.get(), looks->shoeId.get(), looks->faceId.get(),
                       looks->headId.get()})
            if (id >= 0 && pockets && pockets->item(id)) worn.push_back(id);
    // Covers a missing player, missing pockets and bare slots alike. Past this point `pockets`
    // cannot be null, since ids are added to `worn` only when it is set.
    if (worn.empty()) return TransLoaderHalper::ToTrans("outfit");
    return pockets->item(worn[static_cast<std::size_t>(Random::range(0, static_cast<int>(worn.size())))])
        ->getInvItemName();
}

// Shirt and trousers decide; a hat or shoes make no difference. Without a local player the answer
// is false, which leads `GetRandomComment` to the clothing pool.
bool ConversationGenerator::IsMyCharacterWearingNothing() {
    const EquipItemToChar* looks = localLooks();
    return looks && looks->shirtId.get() == -1 && looks->pantsId.get() == -1;
}

const ConversationObject* ConversationGenerator::GetRandomRequestItemAcceptedConversation() {
    return GetRandomConversationFromGroup(pool("requestItemAccept"));
}
const ConversationObject* ConversationGenerator::GetRandomBirthdayConversation() {
    return GetRandomConversationFromGroup(pool("myBirthdayConvos"));
}
const ConversationObject* ConversationGenerator::GetRandomCommentOnPlayerBeingOnFire() {
    return GetRandomConversationFromGroup(pool("commentFire"));
}
// Draws from the same pool that `GetRandomRequestConversation` falls back on.
const ConversationObject* ConversationGenerator::GetRandomNoRquestConversation() {
    return GetRandomConversationFromGroup(pool("noRequestConversations"));
}

const std::vector<ConversationGenerator::PoolNeed>& ConversationGenerator::sharedPools() {
    // Built once and handed out by reference. The content check reports a pool that holds fewer
    // than its number, so a pool renamed in a chooser has to be renamed here too. An entry with 0
    // cannot fail, as no count is below zero.
    static const std::vector<PoolNeed> pools = {
        {"greetingsMorning", 6},
        {"greetingsMiddag", 6},
        {"greetingsAfternoon", 6},
        {"greetingsNightTime", 6},
        {"greetingsRaining", 6},
        {"greetingsStormy", 6},
        {"greetingsWindy", 6},
        {"greetingsHot", 6},
        {"greetingsCold", 6},
        {"greetingsRandom", 6},
        {"requestSpecificFishOrBugRequest", 4},
        {"requestSomethingToEatConvo", 4},
        {"requestSomeLoggingItems", 4},
        {"requestMiningItems", 4},
        {"requestSellingItem", 4},
        {"requestSellingItemNotEnoughMoney", 4},
        {"requestNewClothes", 4},
        {"requestNewFurniture", 4},
        {"requestItemFromInv", 4},
        {"requestItemAccept", 4},
        {"noRequestConversations", 4},
        {"myBirthdayConvos", 4},
        {"hangOutNotGoodEnoughFriends", 3},
        {"hangOutNoDayOff", 3},
        {"hangOutAccept", 3},
        {"hangOutAlreadyWithSomeone", 3},
        {"givenDislikeFood", 3},
        {"givenHatedFood", 3},
        {"givenFavouriteFood", 3},
        {"randomConvos", 12},
        {"commentUndies", 4},
        {"commentClothing", 4},
        {"commentStamina", 4},
        {"commentHealth", 4},
        {"commentFire", 4},
        {"commentVisitorInTent", 4},
        {"islandDayGreetingMorning", 0},
        {"skyFestGreetingMorning", 0},
    };
    return pools;
}

const std::vector<ConversationGenerator::PoolNeed>& ConversationGenerator::residentPools() {
    // These names are kinds, not whole pool names: the check joins each to a resident's key
    // through `ownPool`, so "townMention" asks for four conversations from each resident with talk
    // of its own.
    static const std::vector<PoolNeed> pools = {
        {"townMention", 4},
        {"requestThanks", 1},
        {"birthdayThanks", 1},
    };
    return pools;
}

} // namespace fm
