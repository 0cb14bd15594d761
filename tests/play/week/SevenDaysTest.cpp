// A host and a guest play a week by real input. Each tills, sows and waters a plot and sleeps in its own
// bed every night; on the second day both ride the lift down to the mine, the guest breaks a rock there,
// and both ride back up. After the third night the guest leaves for the title, the host saves from the
// journal and leaves too, and its process ends; a new process loads the slot and hosts it again, and the
// guest rejoins with its own character. Both crops are picked on the fourth day, and the week runs to its
// seventh night. Every morning both peers hold the same date, weather and guest's field, and count the
// same chunks as changed, alike in every one the guest has asked for; the island the second host
// loaded is the one the first left; no peer reports a fault.
#include "../days/Farmer.h"
#include "../levels/LevelStage.h"
#include "../saves/SaveStage.h"
#include "WeekStage.h"

#include "engine/input/Input.h"
#include "engine/net/Network.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "residents/ConversationManager.h"
#include "residents/conversation/ConversationObject.h"
#include "save/SaveLoad.h"
#include "support/FaultWatch.h"
#include "support/PeerGroup.h"
#include "support/TempFolder.h"
#include "time/RealWorldTimeLight.h"
#include "world/levels/MineControls.h"
#include "world/levels/MineEnterExit.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <sstream>
#include <utility>

namespace fm::test {
namespace {

constexpr int kDays = 7;
/// The last night the first host's process plays before it saves and ends.
constexpr int kRestartAfter = 3;
/// Rounds a peer waits for another's step (a ride, a rock broken, a morning, a leave-taking): a few
/// times the longest of them, which takes under a thousand. Every frame of every process is one of the
/// parent's rounds, so how loaded the machine is never changes these counts.
constexpr int kPatience = 3000;

/// The field's tiles about its middle: the host's plot, the guest's plot and the two beds.
struct Field {
    ivec2 middle{-1};
    ivec2 hostPlot() const { return middle + ivec2(-2, -2); }
    ivec2 guestPlot() const { return middle + ivec2(-2, 2); }
    ivec2 hostBed() const { return middle + ivec2(1, -1); }
    ivec2 guestBed() const { return middle + ivec2(1, 3); }
};

/// The chunk of the guest's plot: both peers see it alike each morning. Written out tile by tile, so
/// that a difference shows where it lies. The beds are left out, since whether a sleeper has got up yet
/// in the morning is a matter of a few frames, and so is the host's plot, which may share the chunk: the
/// host waters it straight after its morning, while the guest may still be reading its own.
std::string guestFieldPrint(const Field& f) {
    const WorldManager& w = *WorldManager::instance();
    const ivec2 corner = f.guestPlot() / 10 * 10;
    std::string out;
    for (int y = corner.y; y < corner.y + 10; ++y)
        for (int x = corner.x; x < corner.x + 10; ++x)
            if (ivec2(x, y) != f.hostBed() && ivec2(x, y) != f.guestBed() && ivec2(x, y) != f.hostPlot())
                out += fmt::format("{},{},{},{},{},{};", x - corner.x, y - corner.y, w.heightMap(x, y),
                                   w.tileTypeMap(x, y), w.onTileMap(x, y), w.onTileStatusMap(x, y));
    return out;
}

/// Every chunk this peer counts as changed, with a print of its shared layers: the night's pass walks
/// exactly these chunks, so two peers that list different ones, or print one differently, grow apart.
/// Statuses count only where the object grows; the host's plot and the beds are left out, since the
/// host works them while the guest still reads its morning.
using ChunkPrints = std::map<std::pair<int, int>, std::uint64_t>;
ChunkPrints changedChunkPrints(const Field& f) {
    ChunkPrints out;
    // While the host leaves for the title its island is taken down under the frames still counted.
    const WorldManager* world = WorldManager::instance();
    if (!world || world->chunkChangedMap.empty()) return out;
    const WorldManager& w = *world;
    for (int cy = 0; cy < WorldManager::chunksPerSide; ++cy)
        for (int cx = 0; cx < WorldManager::chunksPerSide; ++cx)
            if (w.chunkChangedMap(cx, cy))
                out[{cx, cy}] = sharedLayersPrint(cx, cy, [&](ivec2 t) {
                    return t == f.hostPlot() ? 2 : t == f.hostBed() || t == f.guestBed() ? 1 : 0;
                });
    return out;
}

std::string changedChunksText(const Field& f) {
    std::string out;
    for (const auto& [chunk, print] : changedChunkPrints(f))
        out += fmt::format("{},{}:{:x} ", chunk.first, chunk.second, print);
    return out;
}

/// Where the guest's changed chunks part from the host's list, among the chunks the guest has asked for
/// (the others it shows as generated until it asks); empty when they agree.
std::string changedChunksDisagreement(const Field& f, const std::string& hostList) {
    const WorldManager& w = *WorldManager::instance();
    ChunkPrints host;
    std::istringstream in(hostList);
    for (std::string item; in >> item;) {
        int cx = 0, cy = 0;
        unsigned long long print = 0;
        if (std::sscanf(item.c_str(), "%d,%d:%llx", &cx, &cy, &print) == 3) host[{cx, cy}] = print;
    }
    const auto guest = changedChunkPrints(f);
    std::string out;
    for (int cy = 0; cy < WorldManager::chunksPerSide; ++cy)
        for (int cx = 0; cx < WorldManager::chunksPerSide; ++cx) {
            if (!w.clientRequestedMap(cx, cy)) continue;
            const auto h = host.find({cx, cy});
            const auto g = guest.find({cx, cy});
            if (h == host.end() && g == guest.end()) continue;
            if (h == host.end() || g == guest.end())
                out += fmt::format(" chunk {},{} changed on the {} only;", cx, cy, h == host.end() ? "guest" : "host");
            else if (h->second != g->second)
                out += fmt::format(" chunk {},{} differs;", cx, cy);
        }
    return out;
}

/// A teleport by the stage may land while the ground there is still on its way: a few tries.
bool within(int tries, const std::function<bool()>& attempt) {
    for (int i = 0; i < tries; ++i)
        if (attempt()) return true;
    return false;
}

/// Where a player stands, for a stage step that could not set it down.
std::string standing(const std::string& step, const CharMovement& player, ivec2 origin) {
    const vec3 at = player.object().position();
    return fmt::format("{} (the player at {:.2f},{:.2f},{:.2f}, the lift at tile {},{})", step, at.x, at.y, at.z,
                       origin.x, origin.y);
}

/// What a ride that never arrived left behind on this peer.
std::string ride(const std::string& step) {
    const NetworkMapSharer& sharer = *NetworkMapSharer::Instance;
    const RealWorldTimeLight* clock = RealWorldTimeLight::time;
    const MineEnterExit* entrance = MineEnterExit::mineEntrance;
    return fmt::format("{} (trip under way {}, below {}, lift controls {}, level rebuilt {}, chunks awaited {}, "
                       "island lift shown {})",
                       step, sharer.tripUnderWay, clock && clock->underGround, sharer.canUseMineControls,
                       sharer.levelRebuilt, sharer.chunkRequested.size(), entrance && entrance->activeInScene());
}

/// What the host sees at a lift's panel: what the panel would say, the controls, the talk on screen,
/// and every player against the lift's box.
std::string atThePanel(const CharMovement& host, const MineEnterExit& lift) {
    const NetworkMapSharer& sharer = *NetworkMapSharer::Instance;
    const MineControls* panel = MineControls::ahead(host.object());
    const ConversationManager* talk = ConversationManager::manage;
    const bool talking = ConversationManager::IsConversationActive() && talk && talk->conversationToReadThrough;
    std::string out = fmt::format("panel {}, controls {}, under way {}, free to move {}, talk {}",
                                  panel ? panel->conversationNow() : "none", sharer.canUseMineControls,
                                  sharer.tripUnderWay, Inventory::instance()->CanMoveCharacter(),
                                  talking ? talk->conversationToReadThrough->name : "none");
    if (const NetworkNavMesh* nav = NetworkNavMesh::nav)
        for (const Ref<Object>& character : nav->charsConnected)
            if (character) {
                const vec3 at = character->position();
                out += fmt::format(", a player at {:.2f},{:.2f},{:.2f} {}", at.x, at.y, at.z,
                                   lift.holds(at) ? "inside" : "outside");
            }
    return out;
}

/// Works a lift's panel as a player would: once every player stands in the lift it answers the panel's
/// first option and waits for the ride to set off. When the lift stays (the sign says someone has
/// stepped out, say), the host looks round, stands at the panel again and asks once more. Empty once
/// the lift has gone and arrived on `level`; else what the host saw at each try.
std::string rideFrom(const Frame& frame, CharMovement& host, ivec2 origin, bool fromIsland, int level) {
    const NetworkMapSharer& sharer = *NetworkMapSharer::Instance;
    std::string seen;
    for (int tries = 0; tries < 3; ++tries) {
        const MineEnterExit* lift = fromIsland ? MineEnterExit::mineEntrance : MineEnterExit::mineExit;
        if (!lift) return "no lift shown" + seen;
        const bool inLift = lift->holds(host.object().position() + vec3(0, 0.5f, 0));
        if (!inLift && !within(3, [&] { return standInside(frame, host, origin); }))
            return standing("standing in the lift", host, origin) + seen;
        if (!stepUntil(
                frame, [&] { return lift->checkIfAllPlayersAreInElevator(); }, kPatience))
            return "waiting for the guest in the lift: " + atThePanel(host, *lift) + seen;
        // The guest stepping in beside may have turned the host from the panel: it stands and faces it again.
        const bool answered = answerFirstOption(frame) ||
                              (within(3, [&] { return standInside(frame, host, origin); }) && answerFirstOption(frame));
        std::string said;
        const bool off = answered && stepUntil(
                                         frame,
                                         [&] {
                                             const ConversationManager* talk = ConversationManager::manage;
                                             if (ConversationManager::IsConversationActive() && talk &&
                                                 talk->conversationToReadThrough &&
                                                 said.find(talk->conversationToReadThrough->name) == std::string::npos)
                                                 said += " " + talk->conversationToReadThrough->name;
                                             return sharer.tripUnderWay;
                                         },
                                         600);
        if (off)
            return stepUntil(
                       frame, [level] { return arrivedOn(level); }, kPatience)
                       ? ""
                       : ride("riding") + seen;
        seen += fmt::format(" [{}: {}; the sign said{}]", answered ? "answered" : "no answer", atThePanel(host, *lift),
                            said.empty() ? " nothing" : said);
        fmt::print("The lift did not set off, another try:{}\n", seen);
        // Whatever the sign said is read to its end before the next try.
        readToTheEnd(frame);
    }
    return "the lift would not go:" + seen;
}

/// The ride down, mining and the ride up, as the host lives them: it works the lift's panel once every
/// player stands in the lift, and rides back once the guest has broken the rock nearest the mine's lift.
std::string hostTrip(const Frame& frame, CharMovement& host, ivec2 lift) {
    if (!within(3, [&] { return standInside(frame, host, lift); })) return standing("standing in the lift", host, lift);
    PeerChild::get().report("inTheLift");
    givePockets("minePass", 1);
    if (std::string failed = rideFrom(frame, host, lift, true, 1); !failed.empty()) return "riding down: " + failed;
    const ivec2 mineLift = findObject("mineLift");
    const ivec2 rock = nearestRock(mineLift);
    if (rock == ivec2(-1)) return "finding a rock";
    WorldManager& w = *WorldManager::instance();
    const int rockId = w.onTileMap(rock.x, rock.y);
    if (!stepUntil(
            frame, [&] { return w.onTileMap(rock.x, rock.y) != rockId; }, kPatience))
        return "waiting for the guest to break the rock";
    // The ride set the players down in the mine's lift; the host waits there.
    if (std::string failed = rideFrom(frame, host, mineLift, false, 0); !failed.empty()) return "riding up: " + failed;
    return "";
}

/// The same trip as the guest lives it. The guest steps into the lift once the host stands at its
/// panel: a player set down where the other is already arriving is pushed out of the lift.
std::string guestTrip(const Frame& frame, CharMovement& guest, ivec2 lift, const std::function<bool()>& hostInLift) {
    if (!stepUntil(frame, hostInLift, kPatience)) return "waiting for the host in the lift";
    if (!within(3, [&] { return standInsideBeside(frame, guest, lift); }))
        return standing("standing in the lift", guest, lift);
    if (!stepUntil(
            frame, [] { return arrivedOn(1); }, kPatience))
        return ride("riding down");
    const ivec2 mineLift = findObject("mineLift");
    const ivec2 rock = nearestRock(mineLift);
    if (rock == ivec2(-1) || !within(3, [&] { return standWestOf(frame, guest, rock); })) return "standing by a rock";
    holdItem("ironPickaxe");
    WorldManager& w = *WorldManager::instance();
    const int rockId = w.onTileMap(rock.x, rock.y);
    if (!swingUntil(
            frame, [&] { return w.onTileMap(rock.x, rock.y) != rockId; }, 4000))
        return "breaking the rock";
    if (!within(3, [&] { return standInsideBeside(frame, guest, mineLift); }))
        return standing("standing in the mine's lift", guest, mineLift);
    return stepUntil(
               frame, [] { return arrivedOn(0); }, kPatience)
               ? ""
               : ride("riding up");
}

/// Both host processes: the first starts a new island and plays up to the restart, the second loads the
/// slot and plays the rest of the week.
void runHost() {
    PeerChild& me = PeerChild::get();
    const bool first = peerRole() == "firstHost";
    Game game(firstRunGame());
    ASSERT_TRUE(openHostIsland(game, first, "Hollis", first ? std::stoi(peerSetting("PORT")) : 0));
    // The island's landmarks are laid over the first frames of the game.
    ASSERT_TRUE(game.waitForUnseen([] { return findObject("mineEntrance") != ivec2(-1); }, 1200))
        << "the island has a mine entrance";
    game.stepUnseen(60);
    Field field;
    int stepped = 0;
    const Frame frame = [&] {
        me.step();
        // Every half second the host also tells its changed chunks as they stand now, so that the guest
        // can see the two lists settle alike whatever a creature or resident changed in between.
        if (field.middle.x >= 0 && ++stepped % 30 == 0) me.report("chunksNow", changedChunksText(field));
    };
    Farmer host{frame, NetworkMapSharer::Instance->localChar.get()};
    const ivec2 lift = findObject("mineEntrance");
    if (first) {
        field.middle = fieldByTheLanding();
        ASSERT_NE(field.middle, ivec2(-1));
        WorldManager& w = *WorldManager::instance();
        for (ivec2 t : {field.hostPlot(), field.guestPlot()}) {
            w.tileTypeMap(t.x, t.y) = 1;
            w.tileTypeChunkHasChanged(t.x, t.y);
            w.addToChunksToRefreshList(t.x, t.y);
        }
        placeBed(field.hostBed());
        placeBed(field.guestBed());
    } else {
        field.middle = parseTile(peerSetting("FIELD"));
        me.report("loaded", hex(printAround(field.middle, 1)) + " " + dayText());
    }
    me.report("hosting", fmt::format("{} {} {}", Network::port(), tileText(field.middle), tileText(lift)));

    for (int day = first ? 1 : kRestartAfter + 1; day <= (first ? kRestartAfter : kDays); ++day) {
        if (day == 1) {
            ASSERT_TRUE(host.till(field.hostPlot()));
            ASSERT_TRUE(host.sow(field.hostPlot(), "sunpodSeeds", "sunpodCrop"));
        }
        if (day == 2) {
            ASSERT_EQ(hostTrip(frame, *host.player, lift), "") << "the trip to the mine";
        }
        if (day == kRestartAfter + 1) {
            ASSERT_TRUE(host.pick(field.hostPlot(), "sunpod", 3)) << "the host's crop is ripe";
            me.report("hostPicked", std::to_string(carried("sunpod")));
        }
        ASSERT_TRUE(host.water(field.hostPlot())) << "day " << day;
        ASSERT_TRUE(host.goToBed(field.hostBed())) << "day " << day;
        ASSERT_TRUE(upInTheMorning(host, first ? day : day - kRestartAfter)) << "night " << day;
        me.report(fmt::format("morning{}", day), dayText() + " " + guestFieldPrint(field));
        me.report(fmt::format("chunks{}", day), changedChunksText(field));
    }

    // The guest leaves first; then the host saves from its journal and leaves for the title.
    ASSERT_TRUE(me.stepUntil([] { return othersConnected() == 0; }, kPatience));
    if (first) {
        ASSERT_EQ(throughJournalOptions(frame, {"SaveGame"}), "");
        ASSERT_TRUE(me.stepUntil([] { return !SaveLoad::savingInProgress(); }, kPatience));
    }
    me.report("left", hex(printAround(field.middle, 1)) + " " + dayText());
    ASSERT_EQ(leaveForTitle(frame), "");
    me.finish();
}

TEST(Week, AHostAndAGuestPlaySevenDaysWithASaveARestartARejoinAndATripToTheMine) {
    FaultWatch faults;
    if (!peerRole().empty()) return runHost();
    TempFolder guestHome, hostHome;
    Game game({.home = guestHome.path()});
    PeerGroup group([&] { game.stepUnseen(); });
    const Frame frame = [&] { group.round(); };
    group.setSetting("HOME", hostHome.path());
    group.setSetting("PORT", std::to_string(freeLoopbackPort()));
    group.start("firstHost");
    ASSERT_TRUE(group.runUntil([&] { return group.reported("firstHost", "hosting"); }, kStartPatience));
    int port = 0;
    ivec2 middle{-1}, lift{-1};
    std::sscanf(group.value("firstHost", "hosting").c_str(), "%d %d %d %d %d", &port, &middle.x, &middle.y, &lift.x,
                &lift.y);
    Field field{middle};
    ASSERT_NE(lift, ivec2(-1)) << "the island has a mine entrance";

    joinFromTitle(game, port, "Tamsin");
    ASSERT_TRUE(group.runUntil(onIslandAsJoined, kPatience));
    // The join sets the arriving player down on the dock over its first frames.
    for (int i = 0; i < 180; ++i) frame();
    Farmer guest{frame, NetworkMapSharer::Instance->localChar.get()};
    std::string pocketsWhenLeaving;

    for (int day = 1; day <= kDays; ++day) {
        const std::string hostRole = day <= kRestartAfter ? "firstHost" : "secondHost";
        if (day == 1) {
            ASSERT_TRUE(guest.till(field.guestPlot()));
            ASSERT_TRUE(guest.sow(field.guestPlot(), "sunpodSeeds", "sunpodCrop"));
        }
        if (day == 2) {
            ASSERT_EQ(guestTrip(frame, *guest.player, lift, [&] { return group.reported("firstHost", "inTheLift"); }),
                      "")
                << "the trip to the mine";
        }
        if (day == kRestartAfter + 1) {
            EXPECT_TRUE(guest.pick(field.guestPlot(), "sunpod", 3)) << "the guest's crop is ripe";
            EXPECT_EQ(carried("sunpod"), 3);
        }
        ASSERT_TRUE(guest.water(field.guestPlot())) << "day " << day;
        ASSERT_TRUE(guest.goToBed(field.guestBed())) << "day " << day;
        ASSERT_TRUE(upInTheMorning(guest, day <= kRestartAfter ? day : day - kRestartAfter)) << "night " << day;
        const std::string key = fmt::format("morning{}", day);
        ASSERT_TRUE(group.runUntil([&] { return group.reported(hostRole, key); }, kPatience));
        EXPECT_EQ(group.value(hostRole, key), dayText() + " " + guestFieldPrint(field)) << "morning " << day;
        ASSERT_TRUE(group.runUntil([&] { return group.reported(hostRole, fmt::format("chunks{}", day)); }, kPatience));
        // The host's list is taken at its own morning; a grazer eating a tuft or a resident watering a crop
        // in the rounds before the guest reads it changes a chunk on both peers a moment apart. The lists
        // must then settle alike within a few seconds of the host's fresh reports.
        std::string disagreement =
            changedChunksDisagreement(field, group.value(hostRole, fmt::format("chunks{}", day)));
        if (!disagreement.empty())
            group.runUntil(
                [&] {
                    disagreement = changedChunksDisagreement(field, group.value(hostRole, "chunksNow"));
                    return disagreement.empty();
                },
                600);
        EXPECT_EQ(disagreement, "") << "morning " << day;

        if (day == kRestartAfter) {
            // The guest leaves for the title, its records going into its own slot; the host saves and ends.
            pocketsWhenLeaving = pocketsText();
            ASSERT_EQ(leaveForTitle(frame), "");
            ASSERT_TRUE(group.runUntil([&] { return group.reported("firstHost", "left"); }, kPatience));
            ASSERT_EQ(group.wait("firstHost", kPatience), 0);

            group.setSetting("FIELD", tileText(field.middle));
            group.start("secondHost");
            ASSERT_TRUE(group.runUntil([&] { return group.reported("secondHost", "hosting"); }, kStartPatience));
            EXPECT_EQ(group.value("secondHost", "loaded"), group.value("firstHost", "left"))
                << "the restarted host loads the island, day and weather it saved";
            std::sscanf(group.value("secondHost", "hosting").c_str(), "%d", &port);
            joinFromTitle(game, port, "");
            ASSERT_TRUE(group.runUntil(onIslandAsJoined, kPatience));
            for (int i = 0; i < 180; ++i) frame();
            guest.player = NetworkMapSharer::Instance->localChar.get();
            EXPECT_EQ(pocketsText(), pocketsWhenLeaving) << "the guest comes back with its own character";
        }
    }
    ASSERT_TRUE(group.runUntil([&] { return group.reported("secondHost", "hostPicked"); }, kPatience));
    EXPECT_EQ(group.value("secondHost", "hostPicked"), "3");

    // At rest, the field and the lift look alike on both peers; then the guest leaves and the host ends.
    for (int i = 0; i < 240; ++i) frame();
    const std::string atRest = hex(printAround(field.middle, 1));
    ASSERT_EQ(leaveForTitle(frame), "");
    ASSERT_TRUE(group.runUntil([&] { return group.reported("secondHost", "left"); }, kPatience));
    EXPECT_EQ(group.value("secondHost", "left").substr(0, atRest.size()), atRest);
    EXPECT_EQ(group.wait("secondHost", kPatience), 0);
}

} // namespace
} // namespace fm::test
