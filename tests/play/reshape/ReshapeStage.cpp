/*
 * Searches the WorldManager map for tiles fit to work on, puts the local player beside them, and
 * drives held items and simulated input frame by frame until the map shows the result. Searches
 * run through findTile and report a miss as (-1, -1), so a caller tests for that before using the
 * tile. Waits have a frame limit, so a condition that fails to come about ends in a false result
 * or a later check, not a hang. A tile is 2 world units wide, with grid y lying along world z.
 * playedAsGuest runs a scenario's part in a guest process, and the print functions reduce the map
 * layers to numbers.
 */
#include "ReshapeStage.h"

#include "../together/SharedIsland.h"
#include "animals/AnimalAI.h"
#include "engine/input/Input.h"
#include "engine/math/Maths.h"
#include "engine/net/Network.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "interaction/CharInteract.h"
#include "items/catalogue/Inventory.h"
#include "items/drops/DroppedItem.h"
#include "items/pockets/InventorySlot.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "support/ChunkViews.h"
#include "support/IslandSpots.h"
#include "support/PeerGroup.h"
#include "support/Print.h"
#include "world/edits/TileEdits.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ClothingDisplay.h"
#include "world/objects/ObjectTables.h"
#include "world/objects/ShowObjectOnStatusChange.h"
#include "world/objects/TileObjectSettings.h"
#include "world/objects/TileObjectView.h"
#include "world/terrain/Chunk.h"
#include "world/terrain/ChunkLoader.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace fm::test {

namespace {
// The map check comes first because the layer reads after it index by position. The height must
// match exactly, so a step of one up or down already disqualifies a tile, as does anything but -1
// on it.
bool openLevel(const WorldManager& w, ivec2 at, int height) {
    return WorldManager::isPositionOnMap(at.x, at.y) && !w.waterMap(at.x, at.y) && w.heightMap(at.x, at.y) == height &&
           w.onTileMap(at.x, at.y) == -1;
}
} // namespace

// Looks no further than 300 from the start.
ivec2 findTile(ivec2 from, const std::function<bool(ivec2)>& fits) {
    return nearestWhere(from, 300,
                        [&](ivec2 t) {
                            // Accepts coordinates from 6 to mapSize - 6, which lets the callers'
                            // tests and edits look a few tiles to either side and still be on the
                            // map.
                            return t.x > 5 && t.y > 5 && t.x < WorldManager::mapSize - 5 &&
                                   t.y < WorldManager::mapSize - 5 && fits(t);
                        })
        .value_or(ivec2(-1));
}

// For an object at (20, 20) the tiles (19, 20), (18, 20), (19, 21) and (19, 19) must be empty, dry
// and at the object's own height. The player stands on the first of them, and the others keep its
// surroundings free.
ivec2 objectWithRoomWest(ivec2 from, const std::function<bool(int id)>& kind) {
    const WorldManager& w = *WorldManager::instance();
    return findTile(from, [&](ivec2 t) {
        const int id = w.onTileMap(t.x, t.y);
        const auto* rules = w.settingsOf(id);
        const int h = w.heightMap(t.x, t.y);
        // The order matters: kind runs only once settingsOf has given rules for the id, so a kind
        // may look the id up in the settings table itself.
        return rules && !rules->isMultiTileObject && kind(id) && h >= 1 && openLevel(w, t - ivec2(1, 0), h) &&
               openLevel(w, t - ivec2(2, 0), h) && openLevel(w, t + ivec2(-1, 1), h) &&
               openLevel(w, t + ivec2(-1, -1), h);
    });
}

ivec2 treeWithRoomWest(ivec2 from) {
    const WorldManager& w = *WorldManager::instance();
    return objectWithRoomWest(from, [&](int id) {
        const TileObjectSettings& rules = w.allObjectSettings[static_cast<std::size_t>(id)];
        return rules.isWood && rules.growthStages > 0;
    });
}

// Unlike objectWithRoomWest, the tile itself must be empty too.
ivec2 grassWithRoomWest(ivec2 from, const std::vector<ivec2>& avoid) {
    const WorldManager& w = *WorldManager::instance();
    return findTile(from, [&](ivec2 t) {
        // Only exact matches are left out. A neighbour of an avoided tile can still be returned,
        // so two results may lie side by side.
        if (std::find(avoid.begin(), avoid.end(), t) != avoid.end()) return false;
        const int h = w.heightMap(t.x, t.y);
        return h >= 1 && w.tileTypeMap(t.x, t.y) == 1 && openLevel(w, t, h) && openLevel(w, t - ivec2(1, 0), h) &&
               openLevel(w, t - ivec2(2, 0), h) && openLevel(w, t + ivec2(-1, 1), h) &&
               openLevel(w, t + ivec2(-1, -1), h);
    });
}

bool openBox(ivec2 at, int wide, int high) {
    const WorldManager& w = *WorldManager::instance();
    if (!WorldManager::isPositionOnMap(at.x, at.y)) return false;
    // The lowest corner sets the height that the rest of the box has to match. Tiles of the box
    // that run off the map fail in openLevel.
    const int h = w.heightMap(at.x, at.y);
    if (h < 1) return false;
    for (int dx = 0; dx < wide; ++dx)
        for (int dy = 0; dy < high; ++dy)
            if (!openLevel(w, at + ivec2(dx, dy), h)) return false;
    return true;
}

// The returned tile is the reference point, not the box's corner. With corner (-1, -1) and a 3 x 3
// yard, a result of (50, 50) means the box covers 49 to 51 on both axes.
ivec2 openYard(ivec2 from, ivec2 corner, int wide, int high) {
    WorldManager& w = *WorldManager::instance();
    const ivec2 found = findTile(from, [&](ivec2 t) { return openBox(t + corner, wide, high); });
    if (found != ivec2(-1)) return found;
    // No such yard near here on this island: one is levelled and cleared, before any guest joins.
    const ivec2 site = findTile(from, [&](ivec2 t) { return w.heightMap(t.x, t.y) >= 1 && !w.waterMap(t.x, t.y); });
    if (site == ivec2(-1)) return site;
    // The site's own height levels the yard, and it is read before the loop writes to the map.
    const int h = w.heightMap(site.x, site.y);
    for (int dx = 0; dx < wide; ++dx)
        for (int dy = 0; dy < high; ++dy) {
            // These writes have no map check of their own. They rely on findTile's margin, so the
            // box may reach at most 6 tiles below the site and 5 above it on either axis.
            const int x = site.x + corner.x + dx, y = site.y + corner.y + dy;
            w.heightMap(x, y) = h;
            w.onTileMap(x, y) = -1;
            w.waterMap(x, y) = false;
            w.placeFenceInChunk(x, y);
            // The layers are written directly, so the chunk is marked as changed for height, water
            // and objects one by one, and the tile is queued for refresh.
            w.heightChunkHasChanged(x, y);
            w.waterChunkHasChanged(x, y);
            w.onTileChunkHasChanged(x, y);
            w.addToChunksToRefreshList(x, y);
        }
    return site;
}

// "12 7" gives (12, 7). A number that can't be read leaves its coordinate at -1, so text without
// numbers gives the same (-1, -1) as a failed search.
ivec2 tileFromSetting(const std::string& text) {
    ivec2 t{-1};
    std::sscanf(text.c_str(), "%d %d", &t.x, &t.y);
    return t;
}

// Overwrites whatever the selected slot held. The slot is filled before equipping, so that the
// equip step finds the new item in it. The slots must exist already, which joinAsGuest sees to for
// guests.
void holdItem(const std::string& key, int stack) {
    Inventory& pockets = *Inventory::instance();
    const int id = pockets.idOfKey(key);
    auto& slot = pockets.invSlots[static_cast<std::size_t>(pockets.selectedSlot)];
    slot.updateSlotContentsAndRefresh(id, stack);
    pockets.equipNewSelectedSlot();
}

// Tests before each frame and once more after the last, so a condition that already holds costs no
// frame, and one met by the final frame still counts. A condition may do work of its own, as it is
// called again each frame.
bool stepUntil(const Frame& frame, const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        frame();
    }
    return done();
}

bool standWestOf(const Frame& frame, CharMovement& player, ivec2 tile) {
    // For tile (10, 7) the player goes to tile (9, 7), which is world (18, 0, 14). The 0 is a
    // placeholder, as standFacingEast takes the height from the map.
    const ivec2 at = tile - ivec2(1, 0);
    return standFacingEast(frame, player, {at.x * 2.0f, 0, at.y * 2.0f});
}

bool standFacingEast(const Frame& frame, CharMovement& player, vec3 spot) {
    const WorldManager& w = *WorldManager::instance();
    const ivec2 at = WorldManager::tileOf(spot);
    // One unit over the ground, so the player drops onto it and does not start inside it.
    const vec3 above{spot.x, static_cast<float>(w.heightMap(at.x, at.y)) + 1.0f, spot.z};
    // A tree or rock on the very tile would ease the player off it again: the host clears the spot
    // first. A guest's map is the host's copy and must stay one (a trip's level is built from it), and
    // a thing of several tiles is a landmark the scenario means to stand by: neither is touched.
    if (const TileObjectSettings* rules = w.settingsOf(w.onTileMap(at.x, at.y));
        rules && edits::actsAsHost() && !rules->isMultiTileObject && TileObjectView::solidSize(*rules) != vec3(0)) {
        WorldManager& world = *WorldManager::instance();
        world.onTileMap(at.x, at.y) = -1;
        world.onTileChunkHasChanged(at.x, at.y);
        world.addToChunksToRefreshList(at.x, at.y);
    }
    // The player stays locked from before the move until the ground is found or the wait runs out,
    // so it can't fall through ground that isn't solid yet.
    player.lockClientOnLoad();
    player.object().setPositionAndRotation(above, math::euler({0, 90, 0}));
    // The rigidbody is moved along with the object so that the two agree on where the player is.
    if (auto* body = player.MyRigidBody.get()) body->teleport(above);
    // The ground under the new place is shown (and solid) only once the chunk views have come round.
    const bool solid = stepUntil(
        frame,
        [&] {
            // Repeated on each test, so the chunk views keep being asked for while the wait goes
            // on. The ray starts 2 units over the ground and reaches 8 units below it.
            showChunksAt(above);
            return Physics::raycast(above + vec3(0, 1, 0), -kUp, 10, player.jumpLayers);
        },
        240);
    ;
    player.unlockClientOnLoad();
    // These frames let the player land and let anything that would push it aside do so before the
    // position is read.
    for (int i = 0; i < 40; ++i) frame();
    const vec3 p = player.object().position();
    // Compares x and z only, since the player ends lower than where it was put. A drift of 0.6 or
    // more on either axis counts as failure, even on solid ground.
    return solid && std::abs(p.x - above.x) < 0.6f && std::abs(p.z - above.z) < 0.6f;
}

bool standSouthOf(const Frame& frame, CharMovement& player, ivec2 tile) {
    // standWestOf takes one off x, so the target is shifted to make up for it: for tile (10, 7) it
    // gets (11, 6) and stands the player on (10, 6). The turn north must come afterwards, because
    // standing there leaves the player facing east.
    if (!standWestOf(frame, player, tile + ivec2(1, -1))) return false;
    player.object().setRotation(math::euler({0, 0, 0}));
    for (int i = 0; i < 10; ++i) frame();
    return true;
}

bool putByHand(const Frame& frame, CharMovement& player, ivec2 tile, const std::string& item,
               const std::string& placed) {
    if (!standSouthOf(frame, player, tile)) return false;
    holdItem(item, 1);
    pressUse(frame);
    const WorldManager& w = *WorldManager::instance();
    const int id = ObjectTables::objectId(placed);
    // Success is read from the map's object layer, not from the held stack. The 20 frames that
    // follow run in either case and don't alter the result.
    const bool done = stepUntil(
        frame, [&] { return w.onTileMap(tile.x, tile.y) == id; }, 120);
    for (int i = 0; i < 20; ++i) frame();
    return done;
}

bool holdUpTo(const Frame& frame, ivec2 tile, const std::string& item, int shows) {
    holdItem(item, 1);
    // The key is held for 30 frames, then released with a frame of its own so that the release is
    // taken in before the status is awaited.
    Input::simulate("<Keyboard>/f", 1);
    for (int i = 0; i < 30; ++i) frame();
    Input::simulate("<Keyboard>/f", 0);
    frame();
    const WorldManager& w = *WorldManager::instance();
    const bool done = stepUntil(
        frame, [&] { return w.onTileStatusMap(tile.x, tile.y) == shows; }, 120);
    for (int i = 0; i < 20; ++i) frame();
    return done;
}

void clearMaterials(ivec2 low, ivec2 high) {
    WorldManager& w = *WorldManager::instance();
    // Both corners must lie on the map, as the tiles are read without a check. A low beyond high
    // on either axis clears nothing.
    for (int y = low.y; y <= high.y; ++y)
        for (int x = low.x; x <= high.x; ++x) {
            const TileObjectSettings* rules = w.settingsOf(w.onTileMap(x, y));
            // Empty tiles have no rules and are passed over, as are objects that aren't materials,
            // so things put down by a scenario stay unless they count as such.
            if (!rules || !rules->isMaterial()) continue;
            w.onTileMap(x, y) = -1;
            w.onTileChunkHasChanged(x, y);
            w.addToChunksToRefreshList(x, y);
        }
}

// Moves in one jump with no check for obstacles or ground, then runs 10 frames so that physics and
// the aim can catch up.
void stepForward(const Frame& frame, CharMovement& player, float units) {
    const vec3 to = player.object().position() + player.object().forward() * units;
    player.object().setPosition(to);
    if (auto* body = player.MyRigidBody.get()) body->teleport(to);
    for (int i = 0; i < 10; ++i) frame();
}

bool swingUntil(const Frame& frame, const std::function<bool()>& done, int maxFrames) {
    // A notice or window that keeps the player still (a pick-up's, say) goes first.
    stepUntil(
        frame, [] { return Inventory::instance()->CanMoveCharacter(); }, 300);
    Input::simulate("<Mouse>/leftButton", 1);
    const bool ok = stepUntil(frame, done, maxFrames);
    // Released on a timeout as well, so a failed swing doesn't leave the button down for the steps
    // that follow.
    Input::simulate("<Mouse>/leftButton", 0);
    frame();
    frame();
    return ok;
}

void pressUse(const Frame& frame) {
    Input::simulate("<Mouse>/leftButton", 1);
    // Without a frame between press and release, the game would have no chance to see the button
    // down.
    frame();
    Input::simulate("<Mouse>/leftButton", 0);
    frame();
}

const char* yes(bool done) { return done ? "yes" : "no"; }

int heldStack() {
    const Inventory& pockets = *Inventory::instance();
    return pockets.invSlots[static_cast<std::size_t>(pockets.selectedSlot)].stack;
}

// Adds up stack sizes, not drops: stacks of 3 and 2 of the item give 5.
int amountLyingOn(ivec2 tile, int itemId) {
    int n = 0;
    for (DroppedItem* d : WorldManager::instance()->getAllDropsOnTile(tile.x, tile.y))
        if (d->myItemId.get() == itemId) n += d->stackAmount.get();
    return n;
}

bool joinAsGuest(PeerChild& me, int width, int height) {
    // The joining player is set on the rebuilt island's ground once; it stands still after that.
    if (!joinHostAsGuest(me, 180, width, height) || !me.stepUntil([] { return CharInteract::local() != nullptr; }))
        return false;
    // holdItem and heldStack index into the slots, so an empty list has to be filled before a
    // scenario's part runs.
    if (Inventory::instance()->invSlots.empty()) Inventory::instance()->createSlots();
    return true;
}

bool chunkHere(PeerChild& me, ivec2 tile) {
    const WorldManager& world = *WorldManager::instance();
    const NetworkMapSharer& sharer = *NetworkMapSharer::Instance;
    // Tiles map to chunks of 10, so tile (37, 52) asks about chunk (3, 5). The second condition
    // covers requests for other chunks too, so the wait lasts until none is outstanding.
    return me.stepUntil(
        [&] { return world.clientRequestedMap(tile.x / 10, tile.y / 10) && sharer.chunkRequested.empty(); }, 1200);
}

ivec2 settingTile(const std::string& name) { return tileFromSetting(peerSetting(name)); }

// Moves first and waits second. If the player could not be stood there, the chunk is not waited
// for.
bool Guest::standAt(ivec2 tile) { return standWestOf(frame, player, tile) && chunkHere(me, tile); }

void Guest::reportLocks() {
    // The wait's result is not needed: the count reported next is 0 when the locks went in time,
    // and otherwise shows how many were left after 120 steps.
    me.stepUntil([&] { return w.clientLock.empty(); }, 120);
    me.report("locks", std::to_string(w.clientLock.size()));
}

// The return value says which process this is, not whether the part succeeded. The caller goes on
// with the host's side only on false, so a guest that failed to join or failed its part still
// returns true.
bool playedAsGuest(const std::function<void(Guest&)>& part, int width, int height) {
    if (peerRole().empty()) return false;
    PeerChild& me = PeerChild::get();
    if (!joinAsGuest(me, width, height)) {
        ADD_FAILURE() << "the guest did not join";
        return true;
    }
    // Built only after joining, because it binds references to the local character and its
    // interaction, which must exist by then.
    Guest guest{me, [&me] { me.step(); }, *WorldManager::instance(), *NetworkMapSharer::Instance->localChar,
                *CharInteract::local()};
    part(guest);
    // A fatal failure inside part only leaves part itself, so it is tested for here, before the
    // guest reports that it has finished.
    if (testing::Test::HasFatalFailure()) return true;
    me.finish();
    endSharedIsland();
    return true;
}

// chunkX and chunkY are the tile coordinates of the chunk's lowest corner, not chunk numbers: with
// chunks of 10, the second one along x starts at 10.
std::uint64_t chunkPrint(int chunkX, int chunkY) {
    const auto& w = *WorldManager::instance();
    Print print;
    const auto fold = [&](std::uint64_t v) { print.fold(v); };
    for (int y = chunkY; y < chunkY + WorldManager::chunkSize; ++y)
        for (int x = chunkX; x < chunkX + WorldManager::chunkSize; ++x) {
            // Going through 32 bits turns -1 into 4294967295, not into a 64-bit value with all
            // upper bits set. Layer order and tile order are part of the print, so peers must fold
            // alike to compare.
            fold(static_cast<std::uint32_t>(w.heightMap(x, y)));
            fold(static_cast<std::uint32_t>(w.tileTypeMap(x, y)));
            fold(static_cast<std::uint32_t>(w.onTileMap(x, y)));
            fold(static_cast<std::uint32_t>(w.onTileStatusMap(x, y)));
            fold(w.waterMap(x, y));
        }
    return print.value();
}

std::uint64_t mapPrint() {
    std::uint64_t h = 0;
    // The factor 31 makes position count: chunks A then B give 31A + B, so swapping two differing
    // chunks changes the result. Overflow simply wraps, as the type is unsigned.
    for (int y = 0; y < WorldManager::mapSize; y += WorldManager::chunkSize)
        for (int x = 0; x < WorldManager::mapSize; x += WorldManager::chunkSize) h = h * 31 + chunkPrint(x, y);
    return h;
}

// Drops are held by Ref and tested again before use, since picking up one can make another vanish
// while the list is being worked through.
std::string gatherDropsNear(const Frame& frame, CharMovement& player, ivec2 around) {
    const auto dropsNear = [&] {
        std::vector<Ref<DroppedItem>> out;
        for (DroppedItem* drop : DroppedItem::allOnThisPeer()) {
            const ivec2 at = WorldManager::tileOf(drop->object().position());
            // Two tiles on each axis make a 5 x 5 square, corners included.
            if (drop->isSpawned() && std::abs(at.x - around.x) <= 2 && std::abs(at.y - around.y) <= 2)
                out.emplace_back(drop);
        }
        return out;
    };
    const auto atRest = [](const DroppedItem& drop) {
        return glm::distance(drop.object().position(), drop.desiredPos.get()) < 0.2f;
    };
    stepUntil(
        frame,
        [&] {
            const auto drops = dropsNear();
            // all_of holds for an empty list, so the emptiness test is what makes this wait for
            // something to fall at all. After 600 frames the gathering goes on with whatever is
            // there.
            return !drops.empty() && std::all_of(drops.begin(), drops.end(), [&](const auto& d) { return atRest(*d); });
        },
        600);
    const Inventory& pockets = *Inventory::instance();
    std::string seen;
    for (const Ref<DroppedItem>& drop : dropsNear()) {
        if (!drop) continue;
        const vec3 at = drop->object().position();
        // Measured from the tile's middle in world units: around (10, 7) has its middle at (20,
        // 14), so a drop at (20.5, 13.25) reads " (0.50 -0.75)". It is noted before the pick-up,
        // so drops that can't be reached are listed too.
        seen += fmt::format(" ({:.2f} {:.2f})", at.x - 2.0f * around.x, at.z - 2.0f * around.y);
        // The pick-up reaches about an arm's length in front of the player.
        if (!standFacingEast(frame, player, at - vec3(1.5f, 0, 0))) continue;
        Input::simulate("<Keyboard>/f", 1);
        stepUntil(
            frame, [&] { return !drop || !drop->collider() || !drop->collider()->enabled(); }, 300);
        // The key is let go even if the drop was not taken within 300 frames. The wait after it
        // lets a pick-up notice pass before the player is moved to the next drop.
        Input::simulate("<Keyboard>/f", 0);
        stepUntil(
            frame, [&] { return pockets.CanMoveCharacter(); }, 300);
    }
    return seen;
}

// Gives null when no view is in use on the tile, when the view lacks the status component, or when
// that component has no clothing display.
const ClothingDisplay* clothingDisplayAt(ivec2 tile) {
    TileObjectView* view = WorldManager::instance()->findTileObjectInUse(tile.x, tile.y);
    const auto* look = view ? view->object().get<ShowObjectOnStatusChange>() : nullptr;
    return look ? look->isClothing.get() : nullptr;
}

void sendCreaturesOffPlot(ivec2 t) {
    NetworkNavMesh* nav = NetworkNavMesh::nav;
    // Does nothing on a guest or before the nav mesh object exists, so a scenario can call it
    // without checking its role.
    if (!Network::isHost() || !nav) return;
    const vec3 plot(2.0f * t.x, 0, 2.0f * t.y);
    for (AnimalAI* a : Scene::current().findObjectsOfType<AnimalAI>()) {
        const vec3 d = a->object().position() - plot;
        // Compares squared distance over the ground, ignoring height: a creature 6 and 5 units off
        // gives 61, under 64, and goes, while one 6 and 6 off gives 72 and stays.
        if (a->isSpawned() && d.x * d.x + d.z * d.z < 8.0f * 8.0f) nav->UnSpawnAnAnimal(*a, false);
    }
}

} // namespace fm::test
