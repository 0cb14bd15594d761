// A host and two guests grow a new island together by real input. The host starts the island from
// the title and plays its arrival through; both guests join it from their own titles as new
// characters. On the first day the host sets the market tent up by the landing and one guest sells
// John, its first visitor, a morning's logs through his talk and the give window. Every evening each player lies down
// in its own bed, and the night comes once all three sleep. Every morning the three peers hold the same date and
// weather, the same shared layers in every chunk a guest has asked for, the same contents in every container a guest
// has opened, and the same residents walking the island. After the third night everyone quits: the guests leave for
// their titles, the host saves from its journal and leaves, and every process ends. The host's game
// starts again from its slot, the guests' games come back and rejoin as their own characters, and the
// days go on; no peer reports a fault.
#include "../days/Farmer.h"
#include "../levels/LevelStage.h"
#include "../saves/SaveStage.h"
#include "../talk/TalkStage.h"
#include "../trade/MarketStage.h"
#include "../trade/TradeSteps.h"
#include "../week/WeekStage.h"

#include "engine/net/Network.h"
#include "generation/island/GenerateMap.h"
#include "items/containers/ContainerManager.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "progression/quests/QuestManager.h"
#include "progression/quests/QuestTracker.h"
#include "residents/NPCAI.h"
#include "save/SaveLoad.h"
#include "support/FaultWatch.h"
#include "support/PeerGroup.h"
#include "support/Print.h"
#include "support/TempFolder.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>

namespace fm::test {
namespace {

constexpr int kDays = 5;
/// The last night the first processes play before everyone quits and the host's game starts again.
constexpr int kRestartAfter = 3;
const std::vector<std::string> kGuests{"guestA", "guestB"};
/// Rounds a peer waits for another's step (a join, a night, a morning): a few times the longest of them.
constexpr int kPatience = 4000;
/// Rounds the parent waits for the host to be hosting: a new island made through the creator, with its
/// arrival played through, takes about four thousand.
constexpr int kStartPatience = 12000;
/// Frames every player stands still after getting up, while the parent compares what the peers hold:
/// the morning reaches every peer within a few frames, and what a creature or resident changes in
/// between settles well inside this.
constexpr int kMorningStill = 60;
/// How often, in frames, each peer tells what it holds now.
constexpr int kReportEvery = 10;

/// The field the players sleep by: the beds of the host and of each guest, a step apart.
struct Field {
    ivec2 middle{-1};
    ivec2 bedOf(const std::string& role) const {
        const int row = role == "guestA" ? 1 : role == "guestB" ? 3 : -1;
        return middle + ivec2(1, row);
    }
};

/// What a peer holds of the island that every peer should hold alike, as entries "kind key value;":
/// the date and weather; each chunk's shared layers (on the host every chunk it changed, on a guest
/// every chunk it asked for, with whether it counts it as changed); each container it knows with its
/// contents; and the residents walking the island.
std::string holdings() {
    const WorldManager& w = *WorldManager::instance();
    const bool host = Network::isHost();
    std::string out = "date " + dayText() + ";";
    for (int cy = 0; cy < WorldManager::chunksPerSide; ++cy)
        for (int cx = 0; cx < WorldManager::chunksPerSide; ++cx) {
            const bool changed = w.chunkChangedMap(cx, cy);
            if (host ? !changed : !w.clientRequestedMap(cx, cy)) continue;
            out += fmt::format("chunk {},{} {}{};", cx, cy, changed ? "c" : "g", hex(sharedLayersPrint(cx, cy)));
        }
    for (const Chest& chest : ContainerManager::manage->activeChests) {
        Print print;
        for (int slot = 0; slot < Chest::slots; ++slot) {
            print.fold(static_cast<std::uint32_t>(chest.idAt(slot)));
            print.fold(static_cast<std::uint32_t>(chest.stackAt(slot)));
        }
        out += fmt::format("chest {},{},{},{},{} {};", chest.xPos, chest.yPos, chest.insideX, chest.insideY,
                           chest.placedInWorldLevel, hex(print.value()));
    }
    std::set<int> residents;
    for (NPCAI* ai : Scene::current().findObjectsOfType<NPCAI>())
        if (!ai->isSign && ai->isSpawned() && !ai->object().destroyPending()) residents.insert(ai->NPCNo);
    out += "residents";
    for (int npc : residents) out += fmt::format(" {}", npc);
    return out + ";";
}

/// The holdings' entries by kind and key.
std::map<std::string, std::string> byKey(const std::string& text) {
    std::map<std::string, std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line, ';');) {
        const auto first = line.find(' ');
        const auto second = line.find(' ', first + 1);
        if (line.rfind("chunk ", 0) == 0 || line.rfind("chest ", 0) == 0)
            out[line.substr(0, second)] = line.substr(second + 1);
        else
            out[line.substr(0, first)] = line.substr(first + 1);
    }
    return out;
}

/// Where a guest's holdings part from the host's; empty when they agree. A chunk the guest asked for
/// and neither side changed is as the island's seed made it on both; one changed on either side must
/// be changed on both and alike. A container the guest knows must hold what the host's does.
std::string disagreement(const std::string& hostText, const std::string& guestText) {
    const auto host = byKey(hostText), guest = byKey(guestText);
    std::string out;
    for (const char* key : {"date", "residents"})
        if (host.count(key) == 0 || guest.count(key) == 0 || host.at(key) != guest.at(key))
            out += fmt::format(" {}: host '{}', guest '{}';", key, host.count(key) ? host.at(key) : "-",
                               guest.count(key) ? guest.at(key) : "-");
    for (const auto& [key, value] : guest) {
        const auto h = host.find(key);
        if (key.rfind("chunk ", 0) == 0) {
            const bool guestChanged = value[0] == 'c';
            if (h == host.end() && !guestChanged) continue;
            if (h == host.end())
                out += " " + key + " changed on the guest only;";
            else if (!guestChanged)
                out += " " + key + " changed on the host only;";
            else if (h->second != value)
                out += " " + key + " differs;";
        } else if (key.rfind("chest ", 0) == 0 && (h == host.end() || h->second != value)) {
            out += " " + key + (h == host.end() ? " known to the guest only;" : " holds other things;");
        }
    }
    return out;
}

/// A child's part fails: it tells the parent why and steps no more.
void giveUp(const std::string& why) {
    PeerChild& me = PeerChild::get();
    me.report("failed", why);
    me.finish();
}

int framesPlayed = 0;

/// The game a child plays from its own title, on its own home folder; every frame is one of the
/// parent's rounds, and every few frames it tells what it holds now.
GameOptions childGame(const std::string& home) {
    return {.home = home, .frame = [](bool drawn) {
                PeerChild& me = PeerChild::get();
                me.drawFrames(drawn);
                me.step();
                const NetworkMapSharer* sharer = NetworkMapSharer::Instance;
                if (++framesPlayed % kReportEvery == 0 && sharer && sharer->isSpawned() && sharer->localChar &&
                    ContainerManager::manage)
                    me.report("now", holdings());
            }};
}

/// A player's evenings: it lies down in its bed, sleeps through the night once every player sleeps,
/// gets up and stands still for the morning's comparison. False, with the failure told, when a step failed.
bool nightsFrom(Farmer& farmer, ivec2 bed, int firstDay, int lastDay) {
    PeerChild& me = PeerChild::get();
    for (int day = firstDay; day <= lastDay; ++day) {
        // Set down where another player is arriving, it is eased off the spot: it stands again.
        bool stood = false;
        for (int tries = 0; tries < 3 && !stood; ++tries) stood = standWestOf(farmer.frame, *farmer.player, bed);
        if (!stood || !farmer.goToBed(bed)) {
            const vec3 at = farmer.player->object().position();
            giveUp(fmt::format("lying down on day {}: stood {}, the player at tile {:.1f},{:.1f}, talking {}", day,
                               stood, at.x / 2, at.z / 2, ConversationManager::IsConversationActive()));
            return false;
        }
        if (!upInTheMorning(farmer, day - firstDay + 1))
            return giveUp(fmt::format("the morning after day {}", day)), false;
        me.report(fmt::format("morning{}", day));
        for (int i = 0; i < kMorningStill; ++i) farmer.frame();
    }
    return true;
}

constexpr int kGuide = 6;

/// The conversations a talk read, by name, for a report.
std::string talksRead(const TalkRecord& talk) {
    std::string out;
    for (const std::string& c : talk.convos) out += c + " ";
    return out.empty() ? "nothing" : out;
}

/// The host's first quest by its talks with the guide, who waits by the landing after the welcome:
/// accepting hands over the rough tools and a work table; with the logs and stone in the pockets the
/// completion talk pays, and the pin moves to the next quest. Empty when all went so; else what did not.
std::string firstQuest(const Frame& frame) {
    if (!stepUntil(
            frame, [] { return liveResident(kGuide) != nullptr; }, 1200))
        return "the guide is not about";
    keepInPlace(*liveResident(kGuide));
    const TalkRecord offer = talkTo(kGuide, {1}, frame);
    if (!offer.read("QuestSettlingInOffer")) return "the guide offered no quest: read " + talksRead(offer);
    stepUntil(
        frame, [] { return !GiftedItemWindow::windowOpen() && held("craftingBench") > 0; }, 600);
    if (!QuestManager::accepted(0)) return "the first quest was not taken on";
    // What the quest asks for, as the day's felling and breaking would bring it in.
    givePockets("softLog", 5);
    givePockets("stone", 3);
    const int walletBefore = Inventory::instance()->wallet;
    const TalkRecord done = talkTo(kGuide, {}, frame);
    if (!done.read("QuestSettlingInDone")) return "the guide took nothing in: read " + talksRead(done);
    stepUntil(
        frame, [&] { return !GiftedItemWindow::windowOpen() && Inventory::instance()->wallet > walletBefore; }, 600);
    if (!QuestManager::completed(0)) return "the first quest is still open";
    return fmt::format("paid {} pinned {}", Inventory::instance()->wallet - walletBefore,
                       QuestTracker::track->pinnedId);
}

/// The player a role plays: a guest's second process, after the restart, is the same player.
std::string playerOf(const std::string& role) { return role.substr(0, role.find('-')); }

/// The fourth player, who joins on the last morning only, as a new character.
const std::string kLatePlayer = "guestC";

/// The host's and the returning guests' last morning: the late player comes, looks round while they
/// stand still, and goes again. Each plays its game's frames, telling what it holds, for the parent to
/// compare with what the late player sees. False, with the failure told, when it never came or never went.
bool lateCameAndWent(const Frame& frame) {
    // A guest counts the host and the other guest, the host its two guests: as many as there are guests.
    const int others = static_cast<int>(kGuests.size());
    if (!stepUntil(
            frame, [&] { return othersConnected() == others + 1; }, kStartPatience))
        return giveUp("the late player never came"), false;
    if (!stepUntil(
            frame, [&] { return othersConnected() == others; }, kPatience))
        return giveUp("the late player never went"), false;
    return true;
}

/// The late player's process: it joins as a new character, tells once the chunks it asked for on
/// arriving have come in, stands still while the parent compares, and leaves for its title.
void runLatePlayer() {
    PeerChild& me = PeerChild::get();
    Game game(childGame(peerSetting("HOME_" + kLatePlayer)));
    const Frame frame = [&] { game.stepUnseen(); };
    joinFromTitle(game, std::stoi(peerSetting("GAME_PORT")), "Perrin");
    if (!me.stepUntil(onIslandAsJoined, kPatience)) return giveUp("never stood on the host's island");
    // The join sets it down on the dock over its first frames; the chunks around it come in after.
    for (int i = 0; i < 240; ++i) frame();
    me.report("seen");
    for (int i = 0; i < kMorningStill; ++i) frame();
    me.report("left", pocketsText());
    if (std::string stuck = leaveForTitle(frame); !stuck.empty()) return giveUp("leaving: " + stuck);
    me.finish();
}

/// The host's processes: the first starts a new island and plays up to the restart, then saves from
/// its journal and ends; the second loads the slot from the title and plays the rest.
void runHost() {
    PeerChild& me = PeerChild::get();
    const bool first = peerRole() == "firstHost";
    Game game(childGame(peerSetting("HOME")));
    if (first ? !startNewIsland(game, "Hollis", std::stoi(peerSetting("PORT"))) : !loadFromTitle(game, 0))
        return giveUp("no island started");
    game.stepUnseen(60);
    const Frame frame = [&] { game.stepUnseen(); };
    Field field;
    ivec2 market{-1};
    if (first) {
        const ivec2 dock = GenerateMap::instance()->landmarks.startingDockPosition;
        field.middle = findTile(dock + ivec2(0, 6), [](ivec2 c) { return openBox(c - ivec2(4), 9, 9); });
        if (field.middle == ivec2(-1)) return giveUp("no open field by the dock");
        for (const char* role : {"host", "guestA", "guestB"}) placeBed(field.bedOf(role));
        // The market tent's door on open ground clear of the field, where John comes to trade.
        market = findTile(dock + ivec2(-8, 6), [&](ivec2 c) {
            const bool clear = std::abs(c.x - field.middle.x) > 7 || std::abs(c.y - field.middle.y) > 9;
            return clear && openBox(c - ivec2(1, 0), 3, 5);
        });
        if (market == ivec2(-1) || !openMarketTent(market)) return giveUp("no market tent by the dock");
    } else {
        field.middle = parseTile(peerSetting("FIELD"));
        market = parseTile(peerSetting("MARKET"));
        me.report("loaded", hex(printAround(field.middle, 1)) + " " + dayText());
    }
    me.report("hosting", fmt::format("{} {} {}", Network::port(), tileText(field.middle), tileText(market)));
    // The first quest's talks on the landing while the guests come.
    if (first) me.report("firstQuest", firstQuest(frame));
    if (!me.stepUntil([] { return othersConnected() == static_cast<int>(kGuests.size()); }, kPatience))
        return giveUp("the guests never came");
    Farmer host{frame, NetworkMapSharer::Instance->localChar.get()};
    if (!nightsFrom(host, field.bedOf("host"), first ? 1 : kRestartAfter + 1, first ? kRestartAfter : kDays)) return;
    if (!first && !lateCameAndWent(frame)) return;
    // The guests leave first; then the host saves from its journal and leaves for the title.
    if (!me.stepUntil([] { return othersConnected() == 0; }, kPatience)) return giveUp("the guests stayed");
    if (first) {
        if (std::string stuck = throughJournalOptions(frame, {"SaveGame"}); !stuck.empty())
            return giveUp("saving: " + stuck);
        if (!me.stepUntil([] { return !SaveLoad::savingInProgress(); }, kPatience)) return giveUp("the save hung");
    }
    me.report("left", hex(printAround(field.middle, 1)) + " " + dayText());
    if (std::string stuck = leaveForTitle(frame); !stuck.empty()) return giveUp("leaving: " + stuck);
    me.finish();
}

/// A guest's processes: the first joins as a new character and plays up to the restart, then leaves
/// for the title, its player kept in its own slot, and ends; the second joins the restarted host as
/// that character and plays the rest.
void runGuest() {
    PeerChild& me = PeerChild::get();
    const std::string player = playerOf(peerRole());
    const bool first = player == peerRole();
    Game game(childGame(peerSetting("HOME_" + player)));
    const Frame frame = [&] { game.stepUnseen(); };
    joinFromTitle(game, std::stoi(peerSetting("GAME_PORT")), first ? (player == "guestA" ? "Tamsin" : "Orrin") : "");
    if (!me.stepUntil(onIslandAsJoined, kPatience)) return giveUp("never stood on the host's island");
    // The join sets the arriving player down on the dock over its first frames.
    for (int i = 0; i < 180; ++i) frame();
    me.report("joined", pocketsText());
    const Field field{parseTile(peerSetting("FIELD"))};
    Farmer guest{frame, NetworkMapSharer::Instance->localChar.get()};
    // On the first day one guest sells John the logs of a morning's felling.
    if (first && player == "guestA") {
        givePockets("softLog", 5);
        int gained = 0, offer = 0;
        if (std::string stuck =
                sellToJohn(me, frame, *guest.player, parseTile(peerSetting("MARKET")), "softLog", gained, offer);
            !stuck.empty())
            return giveUp("selling to John: " + stuck);
        me.report("sold", fmt::format("{} {} {}", gained, offer, held("softLog")));
    }
    if (!nightsFrom(guest, field.bedOf(player), first ? 1 : kRestartAfter + 1, first ? kRestartAfter : kDays)) return;
    if (!first && !lateCameAndWent(frame)) return;
    me.report("left", pocketsText());
    if (std::string stuck = leaveForTitle(frame); !stuck.empty()) return giveUp("leaving: " + stuck);
    me.finish();
}

/// Rounds until every peer in `peers` has reported `key`; what a peer reported failing, or empty.
std::string allReported(PeerGroup& group, const std::vector<std::string>& peers, const std::string& key, int rounds) {
    std::string failed;
    const bool all = group.runUntil(
        [&] {
            for (const std::string& peer : peers)
                if (group.reported(peer, "failed")) failed = peer + ": " + group.value(peer, "failed");
            return !failed.empty() || std::all_of(peers.begin(), peers.end(),
                                                  [&](const std::string& p) { return group.reported(p, key); });
        },
        rounds);
    return !failed.empty() ? failed : all ? "" : "not every peer reported " + key;
}

/// What each guest holds comes to agree with what the host (the first of `peers`) holds while all
/// stand still. Empty when it did; else where they parted.
std::string agreement(PeerGroup& group, const std::vector<std::string>& peers) {
    std::string parted;
    group.runUntil(
        [&] {
            parted.clear();
            for (std::size_t g = 1; g < peers.size(); ++g)
                if (const std::string d = disagreement(group.value(peers[0], "now"), group.value(peers[g], "now"));
                    !d.empty())
                    parted += peers[g] + ":" + d + " ";
            return parted.empty();
        },
        kMorningStill - 2 * kReportEvery);
    return parted;
}

/// The parent's check of a morning: once every peer has got up, the guests come to agree with the host.
std::string morningAgreement(PeerGroup& group, const std::vector<std::string>& peers, int day) {
    if (std::string missing = allReported(group, peers, fmt::format("morning{}", day), kPatience * 3); !missing.empty())
        return missing;
    return agreement(group, peers);
}

/// Starts the host's process `hostRole` and waits until it hosts, then the guests' processes in
/// `peers` (after the host), which join it; where the island stands.
void startPeers(PeerGroup& group, const std::vector<std::string>& peers, ivec2& middle) {
    group.start(peers[0]);
    ASSERT_EQ(allReported(group, {peers[0]}, "hosting", kStartPatience), "");
    int port = 0;
    ivec2 market{-1};
    ASSERT_EQ(std::sscanf(group.value(peers[0], "hosting").c_str(), "%d %d %d %d %d", &port, &middle.x, &middle.y,
                          &market.x, &market.y),
              5);
    group.setSetting("GAME_PORT", std::to_string(port));
    group.setSetting("FIELD", tileText(middle));
    group.setSetting("MARKET", tileText(market));
    for (std::size_t g = 1; g < peers.size(); ++g) group.start(peers[g]);
    ASSERT_EQ(allReported(group, {peers.begin() + 1, peers.end()}, "joined", kPatience), "");
}

/// Every peer in `peers` plays on until its part is over and its process has ended cleanly.
void endPeers(PeerGroup& group, const std::vector<std::string>& peers) {
    ASSERT_EQ(allReported(group, peers, "left", kPatience), "");
    for (const std::string& peer : peers) EXPECT_EQ(group.wait(peer, kPatience), 0) << peer;
}

/// On the last morning a fourth player joins the restarted host late, as a new character: once the
/// chunks it asked for have come in it holds what the host does; then it leaves, and its process ends.
void lateJoiner(PeerGroup& group) {
    TempFolder home;
    group.setSetting("HOME_" + kLatePlayer, home.path());
    group.start(kLatePlayer);
    ASSERT_EQ(allReported(group, {kLatePlayer}, "seen", kStartPatience), "");
    // What each peer last told may be a few frames old while creatures graze and the arrival edits
    // tiles on every peer: they must come to agree while all stand still.
    EXPECT_EQ(agreement(group, {"secondHost", kLatePlayer, "guestA-back", "guestB-back"}), "")
        << "the late player sees the island as it grew";
    ASSERT_EQ(allReported(group, {kLatePlayer}, "left", kPatience), "");
    EXPECT_EQ(group.wait(kLatePlayer, kPatience), 0);
}

TEST(Grown, AHostAndTwoGuestsGrowANewIslandWithARestartAndAgreeEveryMorning) {
    FaultWatch faults;
    if (peerRole() == "firstHost" || peerRole() == "secondHost") return runHost();
    if (peerRole() == kLatePlayer) return runLatePlayer();
    if (!peerRole().empty()) return runGuest();
    TempFolder hostHome, homeA, homeB;
    PeerGroup group([] {});
    group.setSetting("HOME", hostHome.path());
    group.setSetting("HOME_guestA", homeA.path());
    group.setSetting("HOME_guestB", homeB.path());
    group.setSetting("PORT", std::to_string(freeLoopbackPort()));
    const std::vector<std::string> before{"firstHost", "guestA", "guestB"};
    const std::vector<std::string> after{"secondHost", "guestA-back", "guestB-back"};
    ivec2 middle{-1};
    ASSERT_NO_FATAL_FAILURE(startPeers(group, before, middle));
    ASSERT_EQ(allReported(group, {"firstHost"}, "firstQuest", kPatience), "");
    EXPECT_EQ(group.value("firstHost", "firstQuest"), "paid 600 pinned 1")
        << "the guide pays the first quest and the pin moves to the next";
    ASSERT_EQ(allReported(group, {"guestA"}, "sold", kPatience * 3), "");
    int gained = 0, offered = 0, left = -1;
    ASSERT_EQ(std::sscanf(group.value("guestA", "sold").c_str(), "%d %d %d", &gained, &offered, &left), 3);
    EXPECT_GT(offered, 0);
    EXPECT_EQ(gained, offered) << "John pays what he offered";
    EXPECT_EQ(left, 0) << "every log went";
    for (int day = 1; day <= kRestartAfter; ++day)
        ASSERT_EQ(morningAgreement(group, before, day), "") << "morning " << day;
    // Everyone quits: the guests to their titles, the host once it has saved.
    ASSERT_NO_FATAL_FAILURE(endPeers(group, before));

    // The host's game starts again from its slot, and the guests' games come back as their characters.
    ASSERT_NO_FATAL_FAILURE(startPeers(group, after, middle));
    EXPECT_EQ(group.value("secondHost", "loaded"), group.value("firstHost", "left"))
        << "the restarted host loads the island, day and weather it saved";
    for (std::size_t g = 1; g < after.size(); ++g)
        EXPECT_EQ(group.value(after[g], "joined"), group.value(before[g], "left"))
            << after[g] << " comes back with its own character, pockets and wallet";
    for (int day = kRestartAfter + 1; day <= kDays; ++day)
        ASSERT_EQ(morningAgreement(group, after, day), "") << "morning " << day;
    ASSERT_NO_FATAL_FAILURE(lateJoiner(group));
    ASSERT_NO_FATAL_FAILURE(endPeers(group, after));
}

} // namespace
} // namespace fm::test
