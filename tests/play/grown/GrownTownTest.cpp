// A host and two guests grow a new island together by real input. The host starts the island from
// the title and plays its arrival through; both guests join it from their own titles as new
// characters. Every evening each player lies down in its own bed, and the night comes once all three
// sleep. Every morning the three peers hold the same date and weather, the same shared layers in
// every chunk a guest has asked for, the same contents in every container a guest has opened, and
// the same residents walking the island; no peer reports a fault.
#include "../days/Farmer.h"
#include "../levels/LevelStage.h"
#include "../saves/SaveStage.h"
#include "../week/WeekStage.h"

#include "engine/net/Network.h"
#include "generation/island/GenerateMap.h"
#include "items/containers/ContainerManager.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "residents/NPCAI.h"
#include "support/FaultWatch.h"
#include "support/PeerGroup.h"
#include "support/Print.h"
#include "support/TempFolder.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>

namespace fm::test {
namespace {

constexpr int kDays = 3;
const std::vector<std::string> kGuests{"guestA", "guestB"};
/// Rounds a peer waits for another's step (a join, a night, a morning): a few times the longest of them.
constexpr int kPatience = 4000;
/// Rounds the parent waits for the host to be hosting: a new island made through the creator, with its
/// arrival played through, takes about four thousand.
constexpr int kStartPatience = 12000;
/// Frames every player stands still after getting up, while the parent compares what the peers hold:
/// the morning reaches every peer within a few frames, and what a creature or resident changes in
/// between settles well inside this.
constexpr int kMorningStill = 360;
/// How often, in frames, each peer tells what it holds now.
constexpr int kReportEvery = 20;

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
            out += fmt::format("chunk {},{} {}{};", cx, cy, changed ? "c" : "g",
                               hex(sharedLayersPrint(cx, cy)));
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

/// The game a child plays from its own title, on its own home folder; every frame is one of the
/// parent's rounds, and every few frames it tells what it holds now.
GameOptions childGame(const std::string& home) {
    return {.home = home, .frame = [](bool drawn) {
                PeerChild& me = PeerChild::get();
                me.drawFrames(drawn);
                me.step();
                static int frames = 0;
                const NetworkMapSharer* sharer = NetworkMapSharer::Instance;
                if (++frames % kReportEvery == 0 && sharer && sharer->isSpawned() && sharer->localChar &&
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
        if (!upInTheMorning(farmer, day - firstDay + 1)) return giveUp(fmt::format("the morning after day {}", day)), false;
        me.report(fmt::format("morning{}", day));
        for (int i = 0; i < kMorningStill; ++i) farmer.frame();
    }
    return true;
}

void runHost() {
    PeerChild& me = PeerChild::get();
    Game game(childGame(peerSetting("HOME")));
    if (!startNewIsland(game, "Hollis", std::stoi(peerSetting("PORT")))) return giveUp("no island started");
    game.stepUnseen(60);
    const Frame frame = [&] { game.stepUnseen(); };
    Field field;
    const ivec2 dock = GenerateMap::instance()->landmarks.startingDockPosition;
    field.middle = findTile(dock + ivec2(0, 6), [](ivec2 c) { return openBox(c - ivec2(4), 9, 9); });
    if (field.middle == ivec2(-1)) return giveUp("no open field by the dock");
    for (const char* role : {"host", "guestA", "guestB"}) placeBed(field.bedOf(role));
    me.report("hosting", fmt::format("{} {}", Network::port(), tileText(field.middle)));
    if (!me.stepUntil([] { return othersConnected() == static_cast<int>(kGuests.size()); }, kPatience))
        return giveUp("the guests never came");
    Farmer host{frame, NetworkMapSharer::Instance->localChar.get()};
    if (!nightsFrom(host, field.bedOf("host"), 1, kDays)) return;
    // The guests leave first; then the host leaves for the title.
    if (!me.stepUntil([] { return othersConnected() == 0; }, kPatience)) return giveUp("the guests stayed");
    if (std::string stuck = leaveForTitle(frame); !stuck.empty()) return giveUp("leaving: " + stuck);
    me.finish();
}

void runGuest() {
    PeerChild& me = PeerChild::get();
    const std::string role = peerRole();
    Game game(childGame(peerSetting("HOME_" + role)));
    const Frame frame = [&] { game.stepUnseen(); };
    joinFromTitle(game, std::stoi(peerSetting("GAME_PORT")), role == "guestA" ? "Tamsin" : "Orrin");
    if (!me.stepUntil(onIslandAsJoined, kPatience)) return giveUp("never stood on the host's island");
    // The join sets the arriving player down on the dock over its first frames.
    for (int i = 0; i < 180; ++i) frame();
    {
        const vec3 at = NetworkMapSharer::Instance->localChar->object().position();
        me.report("joined", fmt::format("{:.1f},{:.1f}", at.x / 2, at.z / 2));
    }
    const Field field{parseTile(peerSetting("FIELD"))};
    Farmer guest{frame, NetworkMapSharer::Instance->localChar.get()};
    if (!nightsFrom(guest, field.bedOf(role), 1, kDays)) return;
    if (std::string stuck = leaveForTitle(frame); !stuck.empty()) return giveUp("leaving: " + stuck);
    me.finish();
}

/// The parent's check of a morning: once every peer has got up, what the guests hold comes to agree
/// with what the host holds while all stand still. Empty when it did; else where they parted.
std::string morningAgreement(PeerGroup& group, const std::string& hostRole, int day) {
    const std::string key = fmt::format("morning{}", day);
    std::vector<std::string> peers{hostRole};
    peers.insert(peers.end(), kGuests.begin(), kGuests.end());
    std::string failed;
    const bool up = group.runUntil(
        [&] {
            for (const std::string& peer : peers)
                if (group.reported(peer, "failed")) failed = peer + ": " + group.value(peer, "failed");
            return !failed.empty() || std::all_of(peers.begin(), peers.end(),
                                                  [&](const std::string& p) { return group.reported(p, key); });
        },
        kPatience * 3);
    if (!failed.empty()) return failed;
    if (!up) return "not every peer saw morning " + std::to_string(day);
    std::string parted;
    group.runUntil(
        [&] {
            parted.clear();
            for (const std::string& guest : kGuests)
                if (std::string d = disagreement(group.value(hostRole, "now"), group.value(guest, "now"));
                    !d.empty())
                    parted += guest + ":" + d + " ";
            return parted.empty();
        },
        kMorningStill - 2 * kReportEvery);
    return parted;
}

TEST(Grown, AHostAndTwoGuestsGrowANewIslandAndAgreeEveryMorning) {
    FaultWatch faults;
    if (peerRole() == "firstHost") return runHost();
    if (!peerRole().empty()) return runGuest();
    TempFolder hostHome, homeA, homeB;
    PeerGroup group([] {});
    group.setSetting("HOME", hostHome.path());
    group.setSetting("HOME_guestA", homeA.path());
    group.setSetting("HOME_guestB", homeB.path());
    group.setSetting("PORT", std::to_string(freeLoopbackPort()));
    group.start("firstHost");
    ASSERT_TRUE(group.runUntil(
        [&] { return group.reported("firstHost", "hosting") || group.reported("firstHost", "failed"); },
        kStartPatience));
    ASSERT_FALSE(group.reported("firstHost", "failed")) << group.value("firstHost", "failed");
    int port = 0;
    ivec2 middle{-1};
    ASSERT_EQ(std::sscanf(group.value("firstHost", "hosting").c_str(), "%d %d %d", &port, &middle.x, &middle.y), 3);
    group.setSetting("GAME_PORT", std::to_string(port));
    group.setSetting("FIELD", tileText(middle));
    for (const std::string& guest : kGuests) group.start(guest);

    for (int day = 1; day <= kDays; ++day)
        ASSERT_EQ(morningAgreement(group, "firstHost", day), "") << "morning " << day;

    for (const std::string& peer : {std::string("firstHost"), kGuests[0], kGuests[1]}) {
        EXPECT_FALSE(group.reported(peer, "failed")) << peer << ": " << group.value(peer, "failed");
        EXPECT_EQ(group.wait(peer, kPatience), 0) << peer;
    }
}

} // namespace
} // namespace fm::test
