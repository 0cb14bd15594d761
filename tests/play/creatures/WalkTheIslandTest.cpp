// A host and a guest walk the island together by the movement keys, from the dock through each of its
// biomes, down the lift into the mine and by airship to the visiting island. At every stop each screen
// is photographed, and the guest's creatures are checked against the host's: the same ones (by network
// id) in the same places and looks. Each biome shows kinds of its own table, and on the way the players
// meet grazers, swimmers and fliers. Back home a guest who joins late sees the creatures round it.
#include "CreatureStage.h"

#include "../together/SharedIsland.h"
#include "animals/AnimalManager.h"
#include "engine/core/SourceDir.h"
#include "engine/input/Input.h"
#include "engine/navigation/NavAgent.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/render/Renderer.h"
#include "engine/storage/Files.h"
#include "generation/island/GenerateMap.h"
#include "interaction/CharPickUp.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "presentation/camera/CameraController.h"
#include "support/FaultWatch.h"
#include "support/IslandSpots.h"
#include "support/PeerGroup.h"
#include "time/RealWorldTimeLight.h"
#include "world/grid/WorldManager.h"
#include "world/levels/AirportEntranceExit.h"
#include "world/levels/MineEnterExit.h"
#include "world/objects/TileObjectSettings.h"
#include "world/objects/TileObjectView.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <queue>
#include <set>
#include <sstream>

#include <glm/geometric.hpp>

namespace fm::test {
namespace {

/// How near a player a creature must be to count as met at a stop: well inside the distance at
/// which the host sends it to a guest.
constexpr float kNear = 30;

/// The game seconds each frame of the walk runs, on both peers: the walk is long, and coarser frames
/// spend fewer rounds on the same game time.
constexpr float kFrameSeconds = 1.0f / 30;
constexpr int framesFor(float seconds) { return static_cast<int>(seconds / kFrameSeconds + 0.5f); }

/// Frames between a guest's two looks at a stop: longer than the host takes to tell a guest that a
/// creature has come near it or gone out of its sight (its observers are checked about once a second).
constexpr int kBetweenLooks = framesFor(1.5f);

/// The island's biomes with creature tables of their own, in the order the walk meets them.
const std::vector<std::pair<int, std::string>>& biomes() {
    static const std::vector<std::pair<int, std::string>> list{
        {GenerateMap::Bushland, "bushland"},      {GenerateMap::Tropical, "tropical"},
        {GenerateMap::PineForest, "pine_forest"}, {GenerateMap::Plains, "plains"},
        {GenerateMap::Desert, "desert"},          {GenerateMap::BillabongBank, "billabong"}};
    return list;
}

/// A trip away from the island and home: the stand it leaves from, the one it lands by, the level it
/// goes to and how far from the landing the stop there lies (the mine keeps the way in from its lift
/// quiet: its creatures live further in).
struct Trip {
    std::string stand, far, place;
    int level, away;
};

const std::vector<Trip>& trips() {
    static const std::vector<Trip> list{{"mineEntrance", "mineLift", "mine", 1, 60},
                                        {"airshipMast", "landedAirship", "visit", 2, 12}};
    return list;
}

/// The creature kinds a biome's table draws.
std::set<int> kindsOf(int biome) {
    const AnimalManager& m = *AnimalManager::manage;
    const std::map<int, const AnimalBiomeTable*> tables{
        {GenerateMap::Bushland, &m.bushlandAnimals},     {GenerateMap::Tropical, &m.tropicalAnimals},
        {GenerateMap::PineForest, &m.pineForestAnimals}, {GenerateMap::Plains, &m.plainsAnimals},
        {GenerateMap::Desert, &m.desertAnimals},         {GenerateMap::BillabongBank, &m.billabongAnimals}};
    std::set<int> kinds;
    for (const std::string& name : tables.at(biome)->animalsInBiome)
        if (const Object* t = name.empty() ? nullptr : Scene::current().findTemplate(name))
            if (const AnimalAI* a = t->get<AnimalAI>()) kinds.insert(a->animalId);
    return kinds;
}

vec3 middleOf(ivec2 t) { return {t.x * 2.0f, 0, t.y * 2.0f}; }

/// Ground a player walks over: on the map, dry, above the sea and clear of anything but grass.
bool walkable(const WorldManager& w, ivec2 t) {
    if (!WorldManager::isPositionOnMap(t.x, t.y) || w.waterMap(t.x, t.y) || w.heightMap(t.x, t.y) < 1) return false;
    const int id = w.onTileMap(t.x, t.y);
    if (id == -1) return true;
    const TileObjectSettings* rules = w.settingsOf(id);
    if (!rules || rules->isMultiTileObject || TileObjectView::solidSize(*rules) != vec3(0)) return false;
    // Grass is walked through; on the island a bush or a sapling may have no box and still catch a
    // player's legs, so the way keeps to grass there. The visiting island is overgrown all round the
    // airship: there the way goes through all that has no box.
    const RealWorldTimeLight* clock = RealWorldTimeLight::time;
    return rules->isGrass || (clock && clock->offIsland.get());
}

int tilesApart(ivec2 a, ivec2 b) { return std::max(std::abs(a.x - b.x), std::abs(a.y - b.y)); }

/// Where a walk goes: the tiles `near` to `far` steps from `centre` (in the eight directions).
struct Ring {
    ivec2 centre;
    int near = 0, far = 0;
    bool holds(ivec2 t) const { return tilesApart(t, centre) >= near && tilesApart(t, centre) <= far; }
    /// The fewest steps from `t` to the ring.
    int stepsTo(ivec2 t) const { return std::max(tilesApart(t, centre) - far, 0); }
};

/// A short walk (the shortest, or near it) from `from` to a tile for which `goal` holds, over
/// walkable tiles in the eight directions (no corner cut past something solid, no step up or down of
/// more than one), at most `reach` tiles out; empty when there is none. `estimate`, when given, is
/// never more than the steps left to a goal: the search heads that way first, instead of spreading out
/// evenly across the island. The first few steps may cross what the player stands in (a lift's
/// floor, the airship's deck).
std::vector<ivec2> pathTo(ivec2 from, const std::function<bool(ivec2)>& goal, int reach = 400,
                          const std::set<std::pair<int, int>>& blocked = {},
                          const std::function<int(ivec2)>& estimate = {}) {
    const WorldManager& w = *WorldManager::instance();
    const int side = 2 * reach + 1;
    std::vector<int> came(static_cast<std::size_t>(side * side), -1);
    const auto index = [&](ivec2 t) { return (t.y - from.y + reach) * side + (t.x - from.x + reach); };
    const auto passable = [&](ivec2 t) {
        if (blocked.count({t.x, t.y})) return false;
        const ivec2 d = glm::abs(t - from);
        if (std::max(d.x, d.y) <= 12)
            return WorldManager::isPositionOnMap(t.x, t.y) && !w.waterMap(t.x, t.y) && w.heightMap(t.x, t.y) >= 1;
        return walkable(w, t);
    };
    // The open tiles by steps taken plus the estimate left; among equals the one furthest along.
    struct Open {
        int total, steps;
        ivec2 t;
        bool operator<(const Open& o) const { return total != o.total ? total > o.total : steps < o.steps; }
    };
    const auto left = [&](ivec2 t) { return estimate ? estimate(t) : 0; };
    std::priority_queue<Open> open;
    open.push({left(from), 0, from});
    came[static_cast<std::size_t>(index(from))] = index(from);
    while (!open.empty()) {
        const auto [total, steps, t] = open.top();
        open.pop();
        if (goal(t) && walkable(w, t)) {
            std::vector<ivec2> path;
            for (ivec2 at = t; at != from;) {
                path.push_back(at);
                const int i = came[static_cast<std::size_t>(index(at))];
                at = ivec2(from.x - reach + i % side, from.y - reach + i / side);
            }
            std::reverse(path.begin(), path.end());
            return path;
        }
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const ivec2 n = t + ivec2(dx, dy);
                if ((dx == 0 && dy == 0) || std::abs(n.x - from.x) > reach || std::abs(n.y - from.y) > reach) continue;
                if (came[static_cast<std::size_t>(index(n))] != -1 || !passable(n)) continue;
                if (std::abs(w.heightMap(n.x, n.y) - w.heightMap(t.x, t.y)) > 1) continue;
                // A corner is cut only over level ground: across a step the body catches on its edge.
                if (dx != 0 && dy != 0 &&
                    (!passable(t + ivec2(dx, 0)) || !passable(t + ivec2(0, dy)) ||
                     w.heightMap(n.x, n.y) != w.heightMap(t.x, t.y) ||
                     w.heightMap(t.x + dx, t.y) != w.heightMap(t.x, t.y) ||
                     w.heightMap(t.x, t.y + dy) != w.heightMap(t.x, t.y)))
                    continue;
                came[static_cast<std::size_t>(index(n))] = index(t);
                open.push({steps + 1 + left(n), steps + 1, n});
            }
    }
    return {};
}

void setKeys(bool w, bool a, bool s, bool d) {
    Input::simulate("<Keyboard>/w", w ? 1.0f : 0.0f);
    Input::simulate("<Keyboard>/a", a ? 1.0f : 0.0f);
    Input::simulate("<Keyboard>/s", s ? 1.0f : 0.0f);
    Input::simulate("<Keyboard>/d", d ? 1.0f : 0.0f);
}

/// Holds the movement keys that point, as the camera sees the island, nearest the way `to` (flat).
void holdKeysToward(vec3 to) {
    const Object* rig = CameraController::control ? &CameraController::control->object() : nullptr;
    vec3 forward = rig ? rig->forward() : vec3(0, 0, 1), right = rig ? rig->right() : vec3(1, 0, 0);
    forward.y = right.y = 0;
    to = glm::normalize(to);
    const float ahead = glm::dot(to, glm::normalize(forward)), aside = glm::dot(to, glm::normalize(right));
    setKeys(ahead > 0.38f, aside < -0.38f, ahead<-0.38f, aside> 0.38f);
}

/// Walks the local player along a path as a player steers: each frame it holds the movement keys
/// that point, as the camera sees the island, nearest the middle of the next tile on the way, and
/// hops when it has stalled. True once it stands on the last tile; where it stays stalled, false with
/// the tile it could not reach in `blocked`.
bool walkPath(const Frame& frame, CharMovement& player, const std::vector<ivec2>& path, int maxFrames, ivec2& blocked) {
    std::size_t next = 0, bestNext = 0;
    float best = 1e9f;
    int stalledFor = 0, hops = 0;
    bool arrived = false;
    blocked = ivec2(-1);
    for (int i = 0; i < maxFrames && !arrived && !path.empty(); ++i) {
        const vec3 at = player.object().position();
        // Tiles already reached, or passed at arm's length, are left behind.
        const auto away = [&](ivec2 t) { return glm::length(vec2(middleOf(t).x - at.x, middleOf(t).z - at.z)); };
        while (next + 1 < path.size() && away(path[next]) < 1.2f) ++next;
        vec3 to = middleOf(path[next]) - at;
        to.y = 0;
        if (next + 1 == path.size() && glm::length(to) < 0.6f) {
            arrived = true;
            break;
        }
        holdKeysToward(to);
        // Getting no nearer the next tile (a creature or a lip of ground in the way, or sliding along
        // it): a hop, as a player would; what a few hops do not clear is walked round.
        if (next > bestNext || away(path[next]) < best - 0.3f) {
            bestNext = next;
            best = away(path[next]);
            stalledFor = hops = 0;
        } else if (++stalledFor % framesFor(0.7f) == framesFor(0.7f) - 1) {
            if (++hops > 2) {
                blocked = path[next];
                break;
            }
            Input::simulate(Input::keyPath("space"), 1);
            frame();
            Input::simulate(Input::keyPath("space"), 0);
        }
        frame();
    }
    setKeys(false, false, false, false);
    for (int i = 0; i < 20; ++i) frame();
    return arrived;
}

/// The last stretch of a way that is walked by the keys: the island is wide, and the miles between
/// its biomes are crossed the quick way (the player set down that far short of the end, on its own way
/// there) so that a run spends its frames where the creatures are met.
constexpr std::size_t kWalkedTiles = 14;

/// How the stretches of this peer's walk ended: walked to the end by the keys, or, where the player
/// stayed stalled however it went round, set down at the end (what stalled it is told).
struct Stretches {
    int walked = 0, setDown = 0;
    std::string stalls;
};
Stretches& stretches() {
    static Stretches counts;
    return counts;
}

/// Walks to the nearest walkable tile for which `goal` holds, round whatever stops it on the way; the
/// frames it may take are a few times those the way needs at a walk. A player that stays stalled (a
/// creature or a player standing in a narrow way, a lip of ground the body catches on) is set down at
/// the end, and the stretch counted as not walked; false only when there is no way there at all, or
/// when `must` is off and it stalled.
bool walkTo(const Frame& frame, CharMovement& player, const Ring& to, bool must = true) {
    const auto goal = [&](ivec2 t) { return to.holds(t); };
    const auto estimate = [&](ivec2 t) { return to.stepsTo(t); };
    const std::vector<ivec2> way = pathTo(WorldManager::tileOf(player.object().position()), goal, 500, {}, estimate);
    if (way.empty()) {
        if (!must) return false;
        ADD_FAILURE() << "no way on from " << tileText(WorldManager::tileOf(player.object().position()));
        return false;
    }
    // Set down on the first tile of the stretch that holds the player (a creature may stand on one).
    const auto setDown = [&](std::size_t from) {
        for (std::size_t i = from; i < way.size(); ++i)
            if (standWestOf(frame, player, way[i] + ivec2(1, 0))) {
                keepViewOnPlayer(frame);
                return true;
            }
        ADD_FAILURE() << "could not be set down short of " << tileText(way.back());
        return false;
    };
    if (way.size() > kWalkedTiles && !setDown(way.size() - kWalkedTiles)) return false;
    std::set<std::pair<int, int>> blocked;
    for (int tries = 0; tries < 3; ++tries) {
        const ivec2 from = WorldManager::tileOf(player.object().position());
        // Another player standing on the way is walked round, not into.
        for (CharMovement* other : Scene::current().findObjectsOfType<CharMovement>())
            if (other != &player) {
                const ivec2 t = WorldManager::tileOf(other->object().position());
                if (t != from) blocked.insert({t.x, t.y});
            }
        const std::vector<ivec2> path = pathTo(from, goal, 400, blocked, estimate);
        if (path.empty()) break;
        ivec2 stuck;
        if (walkPath(frame, player, path, 120 + static_cast<int>(path.size()) * 60, stuck)) {
            ++stretches().walked;
            return true;
        }
        if (stuck == ivec2(-1)) break;
        blocked.insert({stuck.x, stuck.y});
    }
    if (!must) return false;
    ++stretches().setDown;
    stretches().stalls += tileText(WorldManager::tileOf(player.object().position())) + "; ";
    return setDown(way.size() - 1);
}

/// Where a player stands at a stop: the host on the tile itself, the guest a couple of tiles off.
bool walkToStop(const Frame& frame, CharMovement& player, ivec2 stop, bool guest) {
    return walkTo(frame, player, guest ? Ring{stop, 2, 2} : Ring{stop, 0, 0});
}

/// The middle of the ride a trip leaves by: the airship, or the lift on the island or in the mine.
vec3 rideMiddle(bool byAir, bool home) {
    if (byAir) {
        const AirportEntranceExit* stand = home ? AirportEntranceExit::exit : AirportEntranceExit::entrance;
        return stand ? stand->boxCentre() : vec3(0);
    }
    const MineEnterExit* lift = home ? MineEnterExit::mineExit : MineEnterExit::mineEntrance;
    return lift ? lift->boxCentre() : vec3(0);
}

/// Boards a ride as a second player: set down inside it beside the first one's place, then a step
/// toward its middle by the keys, as a player settles in, so that the host sees it aboard.
bool boardBeside(const Frame& frame, CharMovement& player, ivec2 origin, vec3 middle) {
    if (!standInsideBeside(frame, player, origin)) return false;
    vec3 to = middle - player.object().position();
    to.y = 0;
    if (glm::length(to) > 0.5f) {
        holdKeysToward(to);
        for (int i = 0; i < 6; ++i) frame();
        setKeys(false, false, false, false);
    }
    for (int i = 0; i < 30; ++i) frame();
    return true;
}

/// A stop on another level, found alike on both peers from the same map: open ground `away` tiles or
/// more from where the trip put the players.
ivec2 stopAwayFrom(ivec2 arrival, int away) {
    const std::vector<ivec2> path = pathTo(
        arrival,
        [&](ivec2 t) {
            const WorldManager& w = *WorldManager::instance();
            if (tilesApart(t, arrival) < away) return false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (!walkable(w, t + ivec2(dx, dy))) return false;
            return true;
        },
        away + 40);
    return path.empty() ? arrival : path.back();
}

/// Before a picture the player steps to a few paces in front of the nearest creature, as the camera
/// looks, so that the picture has it in view: a grazer, a swimmer in the water or a flier over it.
void faceACreature(const Frame& frame, CharMovement& player) {
    const vec3 at = player.object().position();
    AnimalAI* nearest = nullptr;
    for (AnimalAI* a : creaturesNear(at, kNear))
        if (!nearest || glm::distance(a->object().position(), at) < glm::distance(nearest->object().position(), at))
            nearest = a;
    const Object* rig = CameraController::control ? &CameraController::control->object() : nullptr;
    if (!nearest || !rig) return;
    vec3 forward = rig->forward();
    forward.y = 0;
    const ivec2 spot = WorldManager::tileOf(nearest->object().position() - glm::normalize(forward) * 9.0f);
    walkTo(frame, player, Ring{spot, 0, 1}, false);
}

std::string shotsFolder() {
    const std::string folder = files::join(FENMOOR_SOURCE_DIR, "build/shots");
    files::makeFolder(folder);
    return folder;
}

/// The creatures round a player as a report: "id x z code" for each.
std::string seenText(vec3 at) {
    std::ostringstream seen;
    for (AnimalAI* a : creaturesNear(at, kNear)) {
        const vec3 p = a->object().position();
        seen << a->netId() << ' ' << p.x << ' ' << p.z << ' ' << a->creatureCode() << ' ';
    }
    return seen.str();
}

/// The guest, at a stop: once the host stands still close by and the creatures round have come to
/// it, a picture and a report of what it sees, in the round the host, arrived, waits for it.
void showStop(PeerChild& me, CharMovement& player, const std::string& name) {
    const auto theHost = [&]() -> const CharMovement* {
        for (CharMovement* c : Scene::current().findObjectsOfType<CharMovement>())
            if (c != &player) return c;
        return nullptr;
    };
    vec3 last(0);
    int still = 0;
    me.stepUntil(
        [&] {
            const CharMovement* host = theHost();
            if (!host) return false;
            const vec3 at = host->object().position();
            still = glm::distance(at, last) < 0.05f ? still + 1 : 0;
            last = at;
            return still >= framesFor(0.5f) && glm::distance(at, player.object().position()) < 12;
        },
        6000);
    me.stepUntil([&] { return creaturesNear(player.object().position(), kNear).size() >= 2; }, 900);
    me.report("seen " + name, seenText(player.object().position()));
    for (int i = 0; i < kBetweenLooks; ++i) me.step();
    me.report("seen again " + name, seenText(player.object().position()));
    faceACreature([&] { me.step(); }, player);
    Renderer::screenshot(files::join(shotsFolder(), fmt::format("walk_{}_guest.png", name)));
}

void walkGuest(Guest& guest) {
    auto& [me, frame, w, player, interact] = guest;
    me.frameSeconds(kFrameSeconds);
    me.report("joined");
    // The guest sets off on each stretch a little after the host, so that the two do not walk into
    // each other on the way.
    const auto trail = [&] {
        for (int i = 0; i < framesFor(1); ++i) me.step();
    };
    std::istringstream route(peerSetting("ROUTE"));
    ivec2 stop;
    for (const auto& [biome, name] : biomes()) {
        if (!(route >> stop.x >> stop.y) || stop.x < 0) continue;
        trail();
        me.report("walked " + name, yes(walkToStop(frame, player, stop, true)));
        showStop(me, player, name);
    }

    // The lift down and back, the airship out and home: each ridden with the host.
    for (const Trip& trip : trips()) {
        const ivec2 stand = findObject(trip.stand);
        // A ring further out than the host's, so that the two do not make for the same tile.
        trail();
        ASSERT_TRUE(walkTo(frame, player, Ring{stand, 6, 6}));
        ASSERT_TRUE(boardBeside(frame, player, stand, rideMiddle(trip.level == 2, false)));
        me.report("aboard " + trip.place);
        ASSERT_TRUE(me.stepUntil([&] { return arrivedOn(trip.level); }, 6000));
        const ivec2 there = findObject(trip.far);
        trail();
        me.report("walked " + trip.place,
                  yes(walkToStop(frame, player, stopAwayFrom(there + ivec2(2, 1), trip.away), true)));
        showStop(me, player, trip.place);
        trail();
        ASSERT_TRUE(walkTo(frame, player, Ring{there, 6, 6}));
        ASSERT_TRUE(boardBeside(frame, player, there, rideMiddle(trip.level == 2, true)));
        me.report("home " + trip.place,
                  fmt::format("{:.1f},{:.1f}", player.object().position().x, player.object().position().z));
        ASSERT_TRUE(me.stepUntil([] { return arrivedOn(0); }, 6000));
    }
    me.report("done", fmt::format("{} {} {}", stretches().walked, stretches().setDown, stretches().stalls));
}

void lateGuest(PeerChild& me) {
    CharMovement& player = *NetworkMapSharer::Instance->localChar;
    me.frameSeconds(kFrameSeconds);
    me.stepUntil([&] { return creaturesNear(player.object().position(), kNear).size() >= 3; }, 900);
    for (int i = 0; i < framesFor(1); ++i) me.step();
    Renderer::screenshot(files::join(shotsFolder(), "walk_late_joiner.png"));
    me.report("seen late", seenText(player.object().position()));
    for (int i = 0; i < kBetweenLooks; ++i) me.step();
    me.report("seen again late", seenText(player.object().position()));
}

/// What differs between what a guest saw and what the host runs there, by creature: one the guest
/// shows that the host does not run, in another place or look, and one the host runs close by the
/// guest that the guest does not show.
std::map<std::uint32_t, std::string> differences(const std::string& report, const CharMovement& guest) {
    std::istringstream seen(report);
    std::uint32_t id = 0;
    float x = 0, z = 0;
    int code = 0;
    std::set<std::uint32_t> shown;
    std::map<std::uint32_t, std::string> faults;
    while (seen >> id >> x >> z >> code) {
        shown.insert(id);
        NetworkIdentity* here = Network::find(id);
        const AnimalAI* a = here ? here->object().get<AnimalAI>() : nullptr;
        if (!a || !a->isSpawned()) {
            faults[id] = fmt::format("{} is not the host's", id);
            continue;
        }
        const vec3 at = a->object().position();
        // The guest's copy follows the host's transform a moment behind, easing in after a stop: a
        // creature running is further behind on the guest, and a flier swooping further still.
        const float speed = a->myAgent ? glm::length(a->myAgent->velocity()) : 0.0f;
        if (glm::length(vec2(at.x - x, at.z - z)) > 8 + speed * (a->flyingAnimal ? 3.0f : 1.5f))
            faults[id] = fmt::format("{} (kind {}) at {:.0f},{:.0f} on the guest, {:.0f},{:.0f} on the host", id,
                                     a->animalId, x, z, at.x, at.z);
        if (a->creatureCode() != code)
            faults[id] = fmt::format("{} looks {} on the guest, {} on the host", id, code, a->creatureCode());
    }
    for (AnimalAI* a : creaturesNear(guest.object().position(), kNear * 0.5f))
        if (!shown.count(a->netId()))
            faults[a->netId()] = fmt::format("{} (kind {}) unseen by the guest", a->netId(), a->animalId);
    return faults;
}

/// The differences found at both of two looks `kBetweenLooks` frames apart ("" when none): a creature
/// just come to life on the host, or just gone, is told to the guest a little later, and is not one.
std::string lastingDifferences(const std::map<std::uint32_t, std::string>& first,
                               const std::map<std::uint32_t, std::string>& second) {
    std::string out;
    for (const auto& [id, text] : second)
        if (first.count(id)) out += text + "; ";
    return out;
}

/// Where the players stand, for a ride that would not leave.
std::string whoIsOutside(vec3 ride) {
    std::string out = fmt::format("the ride at {:.1f},{:.1f}:", ride.x, ride.z);
    for (CharMovement* c : Scene::current().findObjectsOfType<CharMovement>())
        out += fmt::format(" a player at {:.1f},{:.1f}", c->object().position().x, c->object().position().z);
    return out;
}

TEST(WalkTheIsland, HostAndGuestMeetTheSameCreaturesInEveryBiomeTheMineAndTheVisitingIsland) {
    FaultWatch faults;
    if (peerRole() == "late") {
        playAsGuest(30, lateGuest);
        return;
    }
    if (playedAsGuest(walkGuest, 480, 270)) return;
    startMainScene(480, 270);
    ASSERT_TRUE(hostSharedIsland());
    runNavigationArea();
    NetworkMapSharer& sharer = *NetworkMapSharer::Instance;
    CharMovement& host = *sharer.localChar;
    const GenerateMap& map = *GenerateMap::instance();
    const WorldManager& world = *WorldManager::instance();

    // The stops: one inside each biome (ringed by its own ground), each the nearest such from the one
    // before along the way, starting from the dock.
    std::string route;
    std::vector<ivec2> stops;
    // The walk starts on land a little inland from the dock, where a new player first stands.
    const ivec2 start = inlandTile();
    if (TitleMenu::menu) TitleMenu::menu->object().setActive(false);
    if (CameraWonderOnMenu::wonder) CameraWonderOnMenu::wonder->setEnabled(false);
    ASSERT_TRUE(standWestOf(frame, host, start + ivec2(1, 0)));
    keepViewOnPlayer(frame);
    ivec2 from = WorldManager::tileOf(host.object().position());
    for (const auto& [biome, name] : biomes()) {
        const std::vector<ivec2> way = pathTo(
            from,
            [&, biome = biome](ivec2 t) {
                for (int dy = -3; dy <= 3; ++dy)
                    for (int dx = -3; dx <= 3; ++dx)
                        if (!WorldManager::isPositionOnMap(t.x + dx, t.y + dy) ||
                            map.checkBiomType(t.x + dx, t.y + dy) != biome)
                            return false;
                // Level open ground round it, where the guest finds room beside the host.
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        if (!walkable(world, t + ivec2(dx, dy)) ||
                            world.heightMap(t.x + dx, t.y + dy) != world.heightMap(t.x, t.y))
                            return false;
                return true;
            },
            500);
        const ivec2 stop = way.empty() ? ivec2(-1) : way.back();
        std::printf("stop %s at %d %d, %zu tiles\n", name.c_str(), stop.x, stop.y, way.size());
        stops.push_back(stop);
        route += fmt::format("{} {} ", stop.x, stop.y);
        if (!way.empty()) from = stop;
    }

    PeerGroup group([] { Engine::frame(kFrameSeconds); });
    const Frame round = [&] { group.round(); };
    group.setSetting("ROUTE", route);
    startGuest(group);
    // The walk sets off together, once the guest stands on the island.
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "joined"); }, 3000));

    const CharMovement* guest = nullptr;
    const auto theGuest = [&]() -> const CharMovement* {
        for (CharMovement* c : Scene::current().findObjectsOfType<CharMovement>())
            if (c != &host) return c;
        return nullptr;
    };
    std::set<int> allKinds;
    bool swimmer = false, flier = false;
    const auto atStop = [&](const std::string& name, const std::set<int>& ownKinds) {
        ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "seen " + name); }, 9000)) << name;
        guest = theGuest();
        ASSERT_TRUE(guest);
        const auto first = differences(group.value("guest", "seen " + name), *guest);
        ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "seen again " + name); }, 3 * kBetweenLooks))
            << name;
        EXPECT_EQ(group.value("guest", "walked " + name), "yes") << "the guest walked to " << name;
        EXPECT_EQ(lastingDifferences(first, differences(group.value("guest", "seen again " + name), *guest)), "")
            << name;
        const std::vector<AnimalAI*> here = creaturesNear(host.object().position(), kNear);
        // The mine and the visiting island are more thinly peopled than the island's biomes.
        EXPECT_GE(here.size(), ownKinds.empty() ? 2u : 3u) << name << ": " << kindsText(here);
        int own = 0;
        for (const AnimalAI* a : here) {
            allKinds.insert(a->animalId);
            own += ownKinds.count(a->animalId) > 0;
            swimmer = swimmer || a->waterOnly;
            flier = flier || a->flyingAnimal;
        }
        if (!ownKinds.empty()) {
            EXPECT_GT(own, 0) << name << " shows none of its own kinds: " << kindsText(here);
        }
        std::printf("%s: %s\n", name.c_str(), kindsText(here).c_str());
        faceACreature(round, host);
        Renderer::screenshot(files::join(shotsFolder(), fmt::format("walk_{}_host.png", name)));
    };

    for (std::size_t i = 0; i < biomes().size(); ++i) {
        const auto& [biome, name] = biomes()[i];
        if (stops[i].x < 0) continue;
        EXPECT_TRUE(walkToStop(round, host, stops[i], false)) << "the host walked to " << name;
        ASSERT_NO_FATAL_FAILURE(atStop(name, kindsOf(biome)));
    }

    // Down the lift to the mine and up again, then by airship to the visiting island and home.
    CharPickUp& hands = *host.get<CharPickUp>();
    for (const Trip& trip : trips()) {
        const bool byAir = trip.level == 2;
        const ivec2 stand = findObject(trip.stand);
        ASSERT_NE(stand, ivec2(-1)) << trip.stand;
        ASSERT_TRUE(walkTo(round, host, Ring{stand, 4, 4})) << trip.stand;
        ASSERT_TRUE(standInside(round, host, stand));
        ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "aboard " + trip.place); }, 9000));
        givePockets(byAir ? "boardingPass" : "minePass", 1);
        ASSERT_TRUE(group.runUntil(
            [&] {
                return byAir ? AirportEntranceExit::entrance->CheckIfAllPlayersAreInAirShip()
                             : MineEnterExit::mineEntrance->checkIfAllPlayersAreInElevator();
            },
            600));
        byAir ? hands.ConfirmUseAirshipTakeOff() : hands.ConfirmUseMineElevator();
        ASSERT_TRUE(group.runUntil([&] { return arrivedOn(trip.level); }, 6000)) << trip.place;
        const ivec2 there = findObject(trip.far);
        ASSERT_NE(there, ivec2(-1)) << trip.far;
        EXPECT_TRUE(walkToStop(round, host, stopAwayFrom(there + ivec2(2, 1), trip.away), false)) << trip.place;
        ASSERT_NO_FATAL_FAILURE(atStop(trip.place, {}));
        ASSERT_TRUE(walkTo(round, host, Ring{there, 4, 4}));
        // The guest boards first; the host then steps in clear of it (two set down on one spot would
        // push each other out).
        ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "home " + trip.place); }, 9000));
        // Where the guest says it stands: its own word, not this peer's copy of it, which may still be
        // on its way there.
        vec3 guestAt(-100, 0, -100);
        std::sscanf(group.value("guest", "home " + trip.place).c_str(), "%f,%f", &guestAt.x, &guestAt.z);
        if (!byAir && glm::distance(guestAt, middleOf(there + ivec2(1, 1))) < 1.5f) {
            const vec3 middle = rideMiddle(false, true);
            vec3 away = middle - guestAt;
            away.y = 0;
            away = glm::length(away) > 0.3f ? glm::normalize(away) : vec3(1, 0, 0);
            ASSERT_TRUE(standFacingEast(round, host, middle + away * 1.5f));
        } else {
            ASSERT_TRUE(standInside(round, host, there));
        }
        const vec3 stood = host.object().position();
        ASSERT_TRUE(group.runUntil(
            [&] {
                return byAir ? AirportEntranceExit::exit->CheckIfAllPlayersAreInAirShip()
                             : MineEnterExit::mineExit->checkIfAllPlayersAreInElevator();
            },
            600))
            << "the host stood at " << stood.x << "," << stood.z << ", the guest at "
            << group.value("guest", "home " + trip.place) << "; " << whoIsOutside(rideMiddle(byAir, true));
        byAir ? hands.ConfirmUseAirshipTakeOff() : hands.ConfirmUseMineElevator();
        ASSERT_TRUE(group.runUntil([] { return arrivedOn(0); }, 6000)) << "home from " << trip.place;
    }
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "done"); }, 3000));
    // Most of the way is walked by the keys on both peers; a stretch or two a creature or the other
    // player stood in may be crossed the quick way.
    int guestWalked = 0, guestSetDown = 0;
    std::sscanf(group.value("guest", "done").c_str(), "%d %d", &guestWalked, &guestSetDown);
    std::printf("walked %d stretches, set down after %d (%s); the guest %s\n", stretches().walked, stretches().setDown,
                stretches().stalls.c_str(), group.value("guest", "done").c_str());
    EXPECT_GE(stretches().walked, 2 * stretches().setDown) << stretches().stalls;
    EXPECT_GE(guestWalked, 2 * guestSetDown) << group.value("guest", "done");
    EXPECT_TRUE(swimmer) << "no swimmer met: " << allKinds.size() << " kinds";
    EXPECT_TRUE(flier) << "no flier met";

    // A guest who joins now, by the dock, sees the creatures the host runs round it.
    startGuest(group, {}, "late");
    ASSERT_TRUE(group.runUntil([&] { return group.reported("late", "seen late"); }, 9000));
    const CharMovement* late = nullptr;
    for (CharMovement* c : Scene::current().findObjectsOfType<CharMovement>())
        if (c != &host && c != guest) late = c;
    ASSERT_TRUE(late);
    const std::string seenLate = group.value("late", "seen late");
    const auto first = differences(seenLate, *late);
    ASSERT_TRUE(group.runUntil([&] { return group.reported("late", "seen again late"); }, 3 * kBetweenLooks));
    EXPECT_EQ(lastingDifferences(first, differences(group.value("late", "seen again late"), *late)), "");
    EXPECT_GE(std::count(seenLate.begin(), seenLate.end(), ' '), 12)
        << "the late guest sees fewer than three creatures";
    EXPECT_EQ(group.wait("late"), 0);
    EXPECT_EQ(group.wait("guest"), 0);
    endSharedIsland();
}

} // namespace
} // namespace fm::test
