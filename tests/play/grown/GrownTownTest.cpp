// A host and two guests grow a new island together by real input. The host starts the island from
// the title and plays its arrival through; both guests join it from their own titles as new
// characters. On the first day the host sets the market tent up by the landing and one guest sells
// John, its first visitor, a morning's logs through his talk and the give window; the host puts the base
// tent's deed down, the other guest gives its site the first material through the site's box and the host
// the second, and the night raises the tent. The host takes a hen by the landing on the first day, and
// from the second that guest pats her every day; she grows a day older every night, the restart
// included. On the third day a bug settles by the field and the host nets it, then buys John's copper
// tool at his market stand with the first quest's pay. Every evening each player lies down in its own bed, and the
// night comes once all three sleep. Every morning the three peers hold the same date and weather, the same shared
// layers in every chunk a guest has asked for, the same contents in every container a guest has opened, and the same
// residents walking the island. After the third night everyone quits: the guests leave for their titles, the host saves
// from its journal and leaves, and every process ends. The host's game starts again from its slot, the guests' games
// come back and rejoin as their own characters, and the days go on; no peer reports a fault.
#include "../days/Farmer.h"
#include "../farm/FarmStage.h"
#include "../fishing/BugStage.h"
#include "../levels/LevelStage.h"
#include "../saves/SaveStage.h"
#include "../talk/TalkStage.h"
#include "../town/DeedStage.h"
#include "../trade/MarketStage.h"
#include "../trade/TradeSteps.h"
#include "../week/WeekStage.h"

#include "animals/farm/FarmAnimal.h"
#include "animals/farm/FarmAnimalManager.h"
#include "engine/net/Network.h"
#include "generation/island/GenerateMap.h"
#include "items/containers/ContainerManager.h"
#include "looks/equip/EquipItemToChar.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "progression/quests/QuestManager.h"
#include "progression/quests/QuestTracker.h"
#include "residents/NPCAI.h"
#include "save/SaveLoad.h"
#include "support/FaultWatch.h"
#include "support/PeerGroup.h"
#include "support/Print.h"
#include "support/TempFolder.h"
#include "town/deeds/DeedManager.h"
#include "ui/journal/MenuButtonsTop.h"
#include "world/objects/ObjectTables.h"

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
/// Frames every player stands still after getting up, while the parent compares what the peers hold:
/// the morning reaches every peer within a few frames, and what a creature or resident changes in
/// between settles well inside this.
constexpr int kMorningStill = 40;
/// How often, in frames, each peer tells what it holds now.
constexpr int kReportEvery = 5;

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

/// What a player does in the day before its evening: empty when it went so, else what did not.
using DayWork = std::function<std::string(int day)>;

/// A player's days: its day's work, then the evening: it lies down in its bed, sleeps through the night
/// once every player sleeps, gets up and stands still for the morning's comparison. False, with the
/// failure told, when a step failed.
bool daysFrom(Farmer& farmer, ivec2 bed, int firstDay, int lastDay, const DayWork& work) {
    PeerChild& me = PeerChild::get();
    for (int day = firstDay; day <= lastDay; ++day) {
        if (std::string stuck = work(day); !stuck.empty()) return giveUp(fmt::format("day {}: {}", day, stuck)), false;
        // Set down where another player is arriving, it is eased off the spot: it stands again.
        bool stood = false;
        for (int tries = 0; tries < 3 && !stood; ++tries) stood = standWestOf(farmer.frame, *farmer.player, bed);
        const vec3 stoodAt = farmer.player->object().position();
        if (!stood || !farmer.lieDown()) {
            const vec3 at = farmer.player->object().position();
            const CharPickUp& seat = *farmer.player->get<CharPickUp>();
            giveUp(fmt::format("lying down on day {}: stood {} at {:.1f},{:.1f}, bed {} holds {}, the player at tile "
                               "{:.1f},{:.1f}, talking {}, sitting {} {} {}, ahead {}, can move {}, menu closed {}",
                               day, stood, stoodAt.x / 2, stoodAt.z / 2, tileText(bed),
                               WorldManager::instance()->onTileMap(bed.x, bed.y), at.x / 2, at.z / 2,
                               ConversationManager::IsConversationActive(), seat.sitting, seat.justSat,
                               seat.sittingLayingOrStanding, tileText(seat.seatAhead()),
                               Inventory::instance()->CanMoveCharacter(), MenuButtonsTop::menu->closed));
            return false;
        }
        if (!upInTheMorning(farmer, day - firstDay + 1))
            return giveUp(fmt::format("the morning after day {}", day)), false;
        me.report(fmt::format("morning{}", day));
        for (int i = 0; i < kMorningStill; ++i) farmer.frame();
    }
    return true;
}

/// The deed the host puts down on the first day: the base tent's site.
constexpr const char* kSite = "baseTentSite";
/// The hen the host takes on the first day, and her kind.
constexpr const char* kHen = "Clover";
constexpr int kHenKind = 10;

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
    if (!openHostIsland(game, first, "Hollis", first ? std::stoi(peerSetting("PORT")) : 0))
        return giveUp("no island started");
    game.stepUnseen(60);
    const Frame frame = [&] { game.stepUnseen(); };
    Field field;
    ivec2 market{-1}, site{-1};
    if (first) {
        const ivec2 dock = GenerateMap::instance()->landmarks.startingDockPosition;
        field.middle = fieldByTheLanding();
        if (field.middle == ivec2(-1)) return giveUp("no open field by the dock");
        for (const char* role : {"host", "guestA", "guestB"}) placeBed(field.bedOf(role));
        // The base tent's site on open ground clear of the field, its deed taken and put down.
        site = findTile(dock + ivec2(8, 6), [&](ivec2 c) {
            const bool clear = std::abs(c.x - field.middle.x) > 8 || std::abs(c.y - field.middle.y) > 10;
            return clear && openBox(c - ivec2(1, 2), 5, 6);
        });
        if (site == ivec2(-1)) return giveUp("no open ground for the base tent");
        NetworkMapSharer::Instance->RpcPlaceMultiTiledObject(ObjectTables::objectId(kSite), site.x, site.y, 1);
        if (!stepUntil(
                frame,
                [&] { return WorldManager::instance()->onTileMap(site.x, site.y) == ObjectTables::objectId(kSite); },
                120))
            return giveUp(fmt::format("the site would not go down at {}", tileText(site)));
        // The market tent's door on open ground clear of the field and the site, where John comes to trade.
        market = findTile(dock + ivec2(-8, 6), [&](ivec2 c) {
            const bool clear = (std::abs(c.x - field.middle.x) > 7 || std::abs(c.y - field.middle.y) > 9) &&
                               (std::abs(c.x - site.x) > 5 || std::abs(c.y - site.y) > 6);
            return clear && openBox(c - ivec2(1, 0), 3, 5);
        });
        if (market == ivec2(-1) || !openMarketTent(market)) return giveUp("no market tent by the dock");
    } else {
        field.middle = parseTile(peerSetting("FIELD"));
        market = parseTile(peerSetting("MARKET"));
        site = parseTile(peerSetting("SITE"));
        me.report("loaded", hex(printAround(field.middle, 1)) + " " + dayText());
    }
    me.report("hosting",
              fmt::format("{} {} {} {}", Network::port(), tileText(field.middle), tileText(market), tileText(site)));
    // The first quest's talks on the landing while the guests come.
    if (first) me.report("firstQuest", firstQuest(frame));
    if (!me.stepUntil([] { return othersConnected() == static_cast<int>(kGuests.size()); }, kPatience))
        return giveUp("the guests never came");
    Farmer host{frame, NetworkMapSharer::Instance->localChar.get()};
    const DayWork work = [&](int day) -> std::string {
        if (day == 1) {
            // The host gives the site's second material once guestB's gift of the first has come in.
            const auto amounts = DeedManager::getRequiredAmountForDeed(site.x, site.y);
            if (!me.stepUntil([&] { return DeedManager::getItemsAlreadyGivenForDeed(site.x, site.y)[0] == amounts[0]; },
                              kPatience))
                return "guestB's materials never reached the site";
            game.stepUnseen(120);
            Inventory::instance()->addItemToInventory(DeedManager::getRequiredItemsForDeed(site.x, site.y)[1],
                                                      amounts[1], false);
            if (std::string stuck = giveMaterialsAtSite(game, *host.player, site, ObjectTables::objectId(kSite));
                !stuck.empty())
                return "giving the site its materials: " + stuck;
            if (!clickUntil(
                    game, [] { return talkName() == "ConstructionBoxLastMaterials"; }, 300) ||
                !readThrough(frame))
                return "the box did not thank for the last materials: " + talkName();
            me.report("siteGiven", fmt::format("{}", DeedManager::checkIfDeedMaterialsComplete(site.x, site.y)));
        }
        // The hen comes on the first day and stays near the landing; each morning the host tells her age.
        if (day == 1 && !makeOwnedAnimal(kHenKind, kHen, 3)) return "no hen by the landing";
        if (FarmAnimal* hen = farmAnimalNamed(kHen)) holdStill(*hen);
        const int record = recordNamed(kHen);
        me.report(fmt::format("hen{}", day),
                  record < 0 ? "none"
                             : fmt::format("{} {}", FarmAnimalManager::manage->farmAnimalDetails[record].animalAge,
                                           FarmAnimalManager::manage->farmAnimalDetails[record].hasBeenPatted));
        // On the third day a bug settles by the field and the host nets it.
        if (day == 3) {
            const ivec2 spot = field.middle + ivec2(3, -3);
            if (!standWestOf(frame, *host.player, spot)) return "could not stand by the bug's flower";
            const int species = calmFlier();
            const vec3 at{2.0f * spot.x, static_cast<float>(WorldManager::instance()->heightMap(spot.x, spot.y)),
                          2.0f * spot.y};
            BugTypes* bug = species < 0 ? nullptr : letOut(species, at);
            if (!bug) return "no bug let out";
            bug->myAi->isSkiddish = false;
            holdItem("bugNet", 1);
            // Held still where it settled, as a bug resting on a flower.
            const Frame resting = [&] {
                if (bug->isSpawned()) {
                    bug->myAi->holdStill(true);
                    bug->object().setPosition(at);
                }
                frame();
            };
            EquipItemToChar& equip = *host.player->myEquip;
            if (!swingUntil(
                    resting, [&] { return equip.bugInHandPlaying; }, 900))
                return "the bug was not netted";
            // The catch has its moment; the use button puts it away, and the bug into the pockets.
            stepUntil(
                frame, [] { return false; }, 90);
            pressUse(frame);
            stepUntil(
                frame, [&] { return !equip.bugInHandPlaying; }, 600);
            me.report("netted", fmt::format("{}", Inventory::instance()->getAmountOfItemInAllSlots(species)));
        }
        // Then the host buys the copper tool at John's market stand with the first quest's pay, and goes to
        // bed from the tent.
        if (day == 3) {
            if (!walkIntoTent(frame, *host.player, market)) return "could not walk into the market tent";
            if (!stepUntil(
                    frame, [] { return toolStand() && toolStand()->myItemId >= 0; }, 600))
                return "John's stand shows no tool";
            const int tool = toolStand()->myItemId, price = toolStand()->getSellPrice();
            const int walletBefore = Inventory::instance()->wallet;
            const std::string read = buyAt(frame, *host.player, *toolStand());
            me.report("bought", fmt::format("{} {} {}", has(read, "BuyHasEnoughMoney"),
                                            Inventory::instance()->getAmountOfItemInAllSlots(tool),
                                            walletBefore - Inventory::instance()->wallet == price));
        }
        if (day == 2)
            me.report("built", fmt::format("{}", WorldManager::instance()->onTileMap(site.x, site.y) ==
                                                     ObjectTables::objectId("baseTent")));
        return "";
    };
    if (!daysFrom(host, field.bedOf("host"), first ? 1 : kRestartAfter + 1, first ? kRestartAfter : kDays, work))
        return;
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
    const DayWork work = [&](int day) -> std::string {
        // On the first day one guest sells John the logs of a morning's felling.
        if (day == 1 && player == "guestA") {
            givePockets("softLog", 5);
            int gained = 0, offer = 0;
            if (std::string stuck =
                    sellToJohn(me, frame, *guest.player, parseTile(peerSetting("MARKET")), "softLog", gained, offer);
                !stuck.empty())
                return "selling to John: " + stuck;
            me.report("sold", fmt::format("{} {} {}", gained, offer, held("softLog")));
        }
        // From the second day the other guest walks over to the landing and pats the host's hen.
        if (day >= 2 && player == "guestB") {
            standWestOf(frame, *guest.player, GenerateMap::instance()->landmarks.startingDockPosition + ivec2(3, 0));
            FarmAnimal* hen = nullptr;
            if (!stepUntil(
                    frame, [&] { return (hen = farmAnimalNamed(kHen)) != nullptr; }, 600))
                return "the hen is not about";
            if (!patByHand(frame, *guest.player, *hen)) return "the hen would not be patted";
            me.report(fmt::format("patted{}", day));
        }
        // The other gives the base tent's site the first of its materials.
        if (day == 1 && player == "guestB") {
            const ivec2 site = parseTile(peerSetting("SITE"));
            // Stood on the ground a step south of the site's box until the site has come from the host.
            const auto seen = [&] {
                standFacingEast(frame, *guest.player, frontOfSiteOnTheGround(site) - vec3(0, 0, 2));
                return seeSite(game, *guest.player, site, ObjectTables::objectId(kSite));
            };
            bool came = false;
            for (int tries = 0; tries < 3 && !came; ++tries) came = seen();
            if (!came) {
                const WorldManager& w = *WorldManager::instance();
                const vec3 at = guest.player->object().position();
                return fmt::format(
                    "the site never came: tile {},{} holds {}, chunk asked for {}, the player at "
                    "{:.1f},{:.1f}",
                    site.x, site.y, w.onTileMap(site.x, site.y),
                    w.clientRequestedMap(site.x / WorldManager::chunkSize, site.y / WorldManager::chunkSize), at.x / 2,
                    at.z / 2);
            }
            const auto needs = DeedManager::getRequiredItemsForDeed(site.x, site.y);
            Inventory::instance()->addItemToInventory(needs[0],
                                                      DeedManager::getRequiredAmountForDeed(site.x, site.y)[0], false);
            if (std::string stuck = giveMaterialsAtSite(game, *guest.player, site, ObjectTables::objectId(kSite));
                !stuck.empty())
                return "giving the site its materials: " + stuck;
            if (!readThrough(frame)) return "the box's thanks never ended";
            me.report("siteGiven", fmt::format("{}", Inventory::instance()->getAmountOfItemInAllSlots(needs[0])));
        }
        return "";
    };
    if (!daysFrom(guest, field.bedOf(player), first ? 1 : kRestartAfter + 1, first ? kRestartAfter : kDays, work))
        return;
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
    ivec2 market{-1}, site{-1};
    ASSERT_EQ(std::sscanf(group.value(peers[0], "hosting").c_str(), "%d %d %d %d %d %d %d", &port, &middle.x, &middle.y,
                          &market.x, &market.y, &site.x, &site.y),
              7);
    group.setSetting("GAME_PORT", std::to_string(port));
    group.setSetting("FIELD", tileText(middle));
    group.setSetting("MARKET", tileText(market));
    group.setSetting("SITE", tileText(site));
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
    ASSERT_EQ(allReported(group, {"guestB", "firstHost"}, "siteGiven", kPatience * 3), "");
    EXPECT_EQ(group.value("guestB", "siteGiven"), "0") << "guestB gives all it brought";
    EXPECT_EQ(group.value("firstHost", "siteGiven"), "true") << "the host's gift completes the site";
    for (int day = 1; day <= kRestartAfter; ++day) {
        ASSERT_EQ(morningAgreement(group, before, day), "") << "morning " << day;
        if (day == 1) {
            ASSERT_EQ(allReported(group, {"firstHost"}, "built", kPatience), "");
            EXPECT_EQ(group.value("firstHost", "built"), "true") << "the night builds the base tent on its site";
        }
    }
    ASSERT_EQ(allReported(group, {"firstHost"}, "bought", kPatience), "");
    EXPECT_EQ(group.value("firstHost", "bought"), "true 1 true") << "the host pays John's price for his tool";
    ASSERT_EQ(allReported(group, {"firstHost"}, "netted", kPatience), "");
    EXPECT_EQ(group.value("firstHost", "netted"), "1") << "the host nets the bug on the third day";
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
    // The hen grows a day older every night, the restart included, and guestB pats her every day.
    for (int day = 1; day <= kDays; ++day) {
        const std::string host = day <= kRestartAfter ? "firstHost" : "secondHost";
        EXPECT_EQ(group.value(host, fmt::format("hen{}", day)).substr(0, 2), fmt::format("{} ", day - 1))
            << "the hen's age on day " << day;
        if (day >= 2)
            EXPECT_TRUE(group.reported(day <= kRestartAfter ? "guestB" : "guestB-back", fmt::format("patted{}", day)))
                << "day " << day;
    }
}

} // namespace
} // namespace fm::test
