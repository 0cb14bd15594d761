// The competitions' points, the residents' hourly catches, the ranking with its leader text, and the
// prizes at the day's close.
#include "townlife/competitions/CatchingCompetitionManager.h"

#include "engine/math/Maths.h"
#include "engine/math/Random.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/scene/Scene.h"
#include "input/phone/TransLoader.h"
#include "items/catalogue/Inventory.h"
#include "looks/equip/EquipItemToChar.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "residents/NPCDetails.h"
#include "residents/NPCManager.h"
#include "residents/schedule/NPCSchedual.h"
#include "time/RealWorldTimeLight.h"
#include "townlife/museum/MuseumManager.h"
#include "ui/looks/UIAnimationManager.h"
#include "world/grid/WorldManager.h"

#include <algorithm>
#include <cmath>

namespace fm {

namespace {

// Falls back to hour 0 while there is no clock.
int hourNow() { return RealWorldTimeLight::time ? RealWorldTimeLight::time->currentHour.get() : 0; }

std::string tagged(bool player, const std::string& name) {
    const UIAnimationManager* looks = UIAnimationManager::manage;
    if (!looks) return name;
    return player ? looks->GetCharacterNameTag(name) : looks->GetItemColorTag(name);
}

/// A score as the board shows it: whole points without a fraction.
std::string plain(float score) {
    // The size bound comes before the cast, so a huge or infinite score never reaches long long,
    // where it would not fit.
    if (score == std::floor(score) && std::fabs(score) < 1e9f) return std::to_string(static_cast<long long>(score));
    // std::to_string writes six decimals: 2.5 becomes "2.500000" and loses its trailing zeros
    // below.
    std::string text = std::to_string(score);
    while (!text.empty() && text.back() == '0') text.pop_back();
    return text;
}

} // namespace

// Points grow with rarity and price and end between 1 and 15; an id with no bug behind it scores
// 0. With rarity 2 and value 1600 the raw score is 2 + 0.5 + 2 = 4.5. A flying bug rounds half to
// even and gets 4, any other is first raised to 8.1 and gets 8.
float CatchingCompetitionManager::getScoreForBug(int bugInvId) {
    const Inventory* catalogue = Inventory::instance();
    const InventoryItem* item = catalogue ? catalogue->item(bugInvId) : nullptr;
    if (!item || !item->bug) return 0;
    const float rarity = static_cast<float>(static_cast<int>(item->bug->mySeason.myRarity));
    const float worth = static_cast<float>(item->value / 800);
    float raw = rarity + 0.5f + worth;
    // A bug that must be chased on foot is harder to catch than one in the air.
    if (!item->bug->isFlyingBug) raw *= 1.8f;
    return static_cast<float>(std::clamp(math::roundHalfEven(raw), 1, 15));
}

// One point for the wanted fish and none for another. The test for a negative id keeps "no item"
// from matching when no fish is wanted and that id is negative too.
float CatchingCompetitionManager::getScoreForFish(int fishInvId) {
    return fishInvId >= 0 && fishInvId == desiredFishItem() ? 1.0f : 0.0f;
}

int CatchingCompetitionManager::getARandomBugForVillager() {
    using Land = SeasonAndTime::LandLocation;
    static constexpr Land lands[] = {Land::Bushland, Land::Desert, Land::Tropics, Land::Plains, Land::Pines};
    // The upper bound of the whole-number range is exclusive, so this draws index 0 to 4. It must
    // follow the length of the list above.
    const Land land = lands[Random::range(0, 5)];
    const Inventory* catalogue = Inventory::instance();
    std::vector<int> found;
    for (int id : MuseumManager::allBugs) {
        const InventoryItem* item = catalogue ? catalogue->item(id) : nullptr;
        if (!item || !item->bug) continue;
        const auto& where = item->bug->mySeason.myLandLocation;
        // A bug with no land listed counts as living everywhere, just like one marked All.
        if (where.empty() || std::find(where.begin(), where.end(), land) != where.end() ||
            std::find(where.begin(), where.end(), Land::All) != where.end())
            found.push_back(id);
    }
    // Reached when no bug lives in the drawn land, and also when there is no catalogue.
    if (found.empty()) return -1;
    return found[static_cast<std::size_t>(Random::range(0, static_cast<int>(found.size())))];
}

// --- Ranking

void CatchingCompetitionManager::giveCompetitorsTheirPlace(std::vector<CompPlayerScore>& all) {
    // The loop below relies on falling scores. The sort is stable, so equal scores keep the order
    // in which competitors() listed them, players before residents.
    std::stable_sort(all.begin(), all.end(),
                     [](const CompPlayerScore& a, const CompPlayerScore& b) { return a.score > b.score; });
    // For second and third, -1 means the place is still free. Equal scores share a place and the
    // next lower score takes the following one: 9, 9, 7, 5, 5, 2 gives places 0, 0, 1, 2, 2 and
    // unplaced.
    float first = all.empty() ? -1 : all.front().score, second = -1, third = -1;
    for (CompPlayerScore& c : all) {
        // Zero has to be tested first: when nobody has scored, the top score is 0 as well and
        // everyone would share first place.
        if (c.score == 0) {
            c.currentPlace = kUnplaced;
        } else if (c.score >= first) {
            c.currentPlace = 0;
        } else if (second < 0 || c.score >= second) {
            c.currentPlace = 1;
            second = c.score;
        } else if (third < 0 || c.score >= third) {
            c.currentPlace = 2;
            third = c.score;
        } else {
            c.currentPlace = kUnplaced;
        }
    }
}

// Builds one line per place from two parallel lists, where names[i] belongs to ranked[i]. Two
// leaders on 9 and one follower on 7 read "1st: A & B - 9pts", "2nd: C - 7pts" and a bare "3rd: ",
// since the label of an empty place stays.
std::string CatchingCompetitionManager::leaderText(const std::vector<CompPlayerScore>& ranked,
                                                   const std::vector<std::string>& names) {
    std::array<std::string, 3> line = {TransLoaderHalper::ToTrans("1st: "), TransLoaderHalper::ToTrans("2nd: "),
                                       TransLoaderHalper::ToTrans("3rd: ")};
    std::array<std::string, 3> tail;
    std::array<bool, 3> named{};
    bool any = false;
    for (std::size_t i = 0; i < ranked.size() && i < names.size(); ++i) {
        const CompPlayerScore& c = ranked[i];
        if (c.currentPlace < 0 || c.currentPlace > 2 || c.score == 0) continue;
        const auto place = static_cast<std::size_t>(c.currentPlace);
        if (named[place]) {
            line[place] += " & ";
        } else {
            // The points are kept apart from the names so that later names can still join the
            // line. Sharers of a place have equal scores, so the first one's score serves for all.
            tail[place] = " - " + plain(c.score) + TransLoaderHalper::ToTrans("pts") + "\n";
            named[place] = true;
        }
        line[place] += names[i];
        any = true;
    }
    if (!any) return TransLoaderHalper::ToTrans("No Scores Logged");
    return line[0] + tail[0] + line[1] + tail[1] + line[2] + tail[2];
}

// Gathers players and residents into one fresh list. The entries are copies, so sorting them or
// giving them places leaves npcScores untouched.
std::vector<CompPlayerScore> CatchingCompetitionManager::competitors() const {
    std::vector<CompPlayerScore> all;
    for (EquipItemToChar* equip : Scene::current().findObjectsOfType<EquipItemToChar>()) {
        if (!equip->isSpawned()) continue;
        CompPlayerScore c;
        // An id of -1 marks a player. The leader text and the prizes tell players from residents
        // by it.
        c.id = -1;
        c.playerName = equip->playerName.get();
        c.score = equip->compScore.get();
        c.playerNetId = equip->netId();
        all.push_back(c);
    }
    all.insert(all.end(), npcScores.begin(), npcScores.end());
    return all;
}

void CatchingCompetitionManager::updateCurrentLeader() {
    CatchingCompetitionManager* m = manage;
    if (!m || !Network::isHost()) return;
    std::vector<CompPlayerScore> ranked = m->competitors();
    giveCompetitorsTheirPlace(ranked);
    // The names are collected after the ranking, because leaderText pairs them with the scores by
    // index.
    std::vector<std::string> names;
    for (const CompPlayerScore& c : ranked) {
        const NPCDetails* resident = c.id >= 0 ? NPCDetails::get(c.id) : nullptr;
        names.push_back(c.id < 0 ? tagged(true, c.playerName) : tagged(false, resident ? resident->NPCName : ""));
    }
    m->currentHighScoreHolders = leaderText(ranked, names);
}

// --- Residents competing

void CatchingCompetitionManager::scoreResidentsForHour(int hour) {
    // The start hour is left out and the end hour counts: with a start of 9 and an end of 16,
    // hours 10 to 16 score.
    if (hour <= compStartTime || hour > compEndTime) return;
    const WorldManager* world = WorldManager::instance();
    const bool bugs = IsBugCompToday(), fishing = IsFishCompToday();
    if (!world || (!bugs && !fishing)) return;
    for (CompPlayerScore& resident : npcScores) {
        if (!NPCManager::hasMovedIn(resident.id)) continue;
        const NPCSchedual* plan = NPCSchedual::of(resident.id);
        // A resident earns points only for hours in which its schedule sends it to Wonder.
        if (!plan || plan->getDesiredLocation(resident.id, hour, world->day) != Locations::Wonder) continue;
        if (bugs) {
            const bool last = hour == compEndTime;
            // The closing hour brings fewer catches: 1 to 6 plus 1 to 3, against 1 to 14 plus 1 to
            // 4 in other hours. Each catch is then drawn and scored as a bug of its own.
            const int a = last ? Random::range(1, 7) : Random::range(1, 15);
            const int b = last ? Random::range(1, 4) : Random::range(1, 5);
            for (int i = 0; i < a + b; ++i) resident.addToScore(getScoreForBug(getARandomBugForVillager()));
        } else {
            // Adds 0, 1 or 2 points for the hour, the upper bound being exclusive.
            resident.addToScore(static_cast<float>(Random::range(0, 3)));
        }
    }
}

Routine CatchingCompetitionManager::residentsCompete() {
    const WorldManager* world = WorldManager::instance();
    const int weekday = world ? world->day : 0;
    compFinished = false;
    // Beginning at the start hour means nothing is scored until the clock moves on to another
    // hour.
    currentHourScoring = compStartTime;
    for (CompPlayerScore& resident : npcScores) resident.score = 0;
    while (true) {
        co_await seconds(1);
        if (compFinished) co_return;
        world = WorldManager::instance();
        // Ends by itself once the day has changed or the end hour has passed, so a routine left
        // running cannot score into another day.
        if (!world || world->day != weekday || hourNow() > compEndTime) co_return;
        if (hourNow() != currentHourScoring) {
            // Noted before scoring, so the next check a second later does not score the same hour
            // again and FinishComp knows where to carry on.
            currentHourScoring = hourNow();
            scoreResidentsForHour(currentHourScoring);
            updateCurrentLeader();
        }
    }
}

// --- Prizes

void CatchingCompetitionManager::FinishComp() {
    CatchingCompetitionManager* m = manage;
    NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    if (!m || !sharer || !Network::isHost()) return;
    const bool bugs = IsBugCompToday();
    if (!bugs && !IsFishCompToday()) return;
    // The prizes go out once: a second close of the same day sends no second letter.
    if (m->compFinished) return;
    m->compFinished = true;
    m->stopRoutines("residentsCompete");
    // Makes up the hours the routine has not reached when the day closes early. If 14 was the last
    // hour scored and the end is 16, hours 15 and 16 are added now. This must come before the
    // ranking, or residents would be placed on unfinished scores.
    for (int hour = m->currentHourScoring + 1; hour <= m->compEndTime; ++hour) m->scoreResidentsForHour(hour);
    m->currentHourScoring = m->compEndTime;
    std::vector<CompPlayerScore> ranked = m->competitors();
    giveCompetitorsTheirPlace(ranked);
    for (const CompPlayerScore& c : ranked) {
        // Residents carry their own id and get no letter. Players who share a place each get the
        // letter for it.
        if (c.id != -1 || c.currentPlace > 2) continue;
        for (EquipItemToChar* equip : Scene::current().findObjectsOfType<EquipItemToChar>()) {
            // The ranking holds copies, so the net id leads back to the player's object and from
            // there to the connection that receives the letter.
            if (equip->netId() != c.playerNetId) continue;
            const NetworkIdentity* who = equip->identity();
            if (!who) continue;
            if (bugs)
                sharer->TargetSendBugCompLetter(who->owner(), c.currentPlace);
            else
                sharer->TargetSendFishingCompLetter(who->owner(), c.currentPlace);
        }
    }
    // Ranks once more so that the leader text includes the hours added above.
    updateCurrentLeader();
}

} // namespace fm
