/*
 * Moves a resident over the tile grid while it has no live body, and works out where a live one
 * should walk. A tick of movePosition first has npcDesire turn the hour's plan into a location, a
 * floor to enter and a target point; then it copies the live resident's position, asks for one to
 * be spawned, or steps the stored position itself. lastWalkedInto and wantToWalkInto are the state
 * most decisions share: while a resident is in one building and wants another, it must leave the
 * first before it heads for the second. A zero vector stands for no position, so results are
 * tested with sameSpot before use.
 */
#include "residents/map/NPCMapAgent.h"

#include "engine/math/Maths.h"
#include "engine/math/Random.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "player/CharMovement.h"
#include "residents/NPCAI.h"
#include "residents/NPCDetails.h"
#include "residents/NPCManager.h"
#include "residents/live/NPCBuildingDoors.h"
#include "residents/live/NPCJob.h"
#include "residents/schedule/NPCSchedual.h"
#include "time/RealWorldTimeLight.h"
#include "town/TownManager.h"
#include "townlife/events/TownEventManager.h"
#include "world/grid/WorldManager.h"

namespace fm {

namespace {

// A tile is 2 world units wide, so halving a coordinate gives its tile. This one takes the nearest
// tile, the next one cuts towards zero: x = 7.8 gives tile 4 here and tile 3 there, so the two are
// not interchangeable.
ivec2 roundedTile(vec3 p) { return {math::roundHalfEven(p.x * 0.5), math::roundHalfEven(p.z * 0.5)}; }
ivec2 truncatedTile(vec3 p) { return {math::truncate(p.x) / 2, math::truncate(p.z) / 2}; }

// Reads a map grid without risk of indexing outside it; off the map the answer is the fallback,
// which for heights and fences reads as level 0 and unfenced.
int gridAt(const Grid<std::int32_t>& grid, ivec2 t, int fallback = 0) {
    return WorldManager::isPositionOnMap(t.x, t.y) ? grid(t.x, t.y) : fallback;
}

bool waterAt(ivec2 t) {
    const WorldManager* world = WorldManager::instance();
    return world && WorldManager::isPositionOnMap(t.x, t.y) && world->waterMap(t.x, t.y);
}

} // namespace

// The desire keeps a raw pointer to this agent, so an agent that is copied or moved would leave
// its desire asking the old object for positions.
NPCMapAgent::NPCMapAgent(int npcNo, int startingX, int startingY) : npcId(npcNo), desire(npcNo, this) {
    const WorldManager* world = WorldManager::instance();
    const float height = world && WorldManager::isPositionOnMap(startingX, startingY)
                             ? float(world->heightMap(startingX, startingY))
                             : 0;
    // Tiles become world units by doubling: tile (50, 60) starts at x = 100, z = 120. A start off
    // the map gets height 0.
    currentPosition = vec3(2.f * startingX, height, 2.f * startingY);
}

void NPCMapAgent::movePosition() {
    // The target is refreshed before anything moves, because both stepping paths below read
    // currentlyMovingTo.
    getNewTarget();
    NetworkNavMesh* nav = NetworkNavMesh::nav;
    const WorldManager* world = WorldManager::instance();
    if (NPCAI* live = activeNPC.get()) {
        currentPosition = live->object().position();
    } else if (nav && world) {
        const ivec2 t = roundedTile(currentPosition);
        if (nav->doesPositionHaveNavChunk(t.x, t.y) && WorldManager::isPositionOnMap(t.x, t.y)) {
            // The probe takes its height from the grid, since the stored height may be stale after
            // the off-scene steps.
            const vec3 probe(currentPosition.x, float(world->heightMap(t.x, t.y)), currentPosition.z);
            const vec3 found = NPCManager::checkPositionIsOnNavmesh(probe);
            if (!sameSpot(found, vec3(0))) {
                currentPosition = found;
                nav->SpawnAnNPCAtPosition(npcId, found);
            } else {
                // The area is covered but there is no mesh at this spot, so the agent steps at
                // once instead of waiting for its timer, and another spot is probed next tick.
                moveTowardsDesiredPos();
            }
        }
    }
    // Tested afresh and not as an else, so that a live resident attached during the spawn call
    // above is not stepped as well.
    if (!activeNPC) {
        // The timer runs 0, 1, 2, 3 and fires on finding 3, which makes one step in four ticks.
        if (mapMoveTimer > 2) {
            mapMoveTimer = 0;
            moveTowardsDesiredPos();
        } else {
            mapMoveTimer += 1;
        }
    }
}

void NPCMapAgent::getNewTarget() {
    desire.checkDesire(activeNPC.get());
    currentlyMovingTo = desire.desiredPos;
    // With no place to go, the target becomes the agent's own position; moveTowardsDesiredPos
    // reads that as a wish to roam. Someone being followed takes precedence and stays the target.
    if (desire.desiredLocation == Locations::Wonder && !desire.following) currentlyMovingTo = currentPosition;
}

void NPCMapAgent::moveTowardsDesiredPos() {
    if (sameSpot(currentlyMovingTo, vec3(0)) || sameSpot(currentlyMovingTo, currentPosition))
        roam();
    else
        headForTarget();
}

void NPCMapAgent::roam() {
    const WorldManager* world = WorldManager::instance();
    // One chance in twenty, so an idle resident shifts now and then and not on each step.
    if (!world || Random::range(0, 20) != 2) return;
    // The offsets are world units from -4 to 4, so a roam covers at most two tiles along each
    // axis.
    const int dx = Random::range(-4, 5);
    const int dz = Random::range(-4, 5);
    const ivec2 own = truncatedTile(currentPosition);
    const vec3 target =
        getWalkableTileForMapNpc(currentPosition + vec3(float(dx), 0, float(dz)), gridAt(world->fencedOffMap, own));
    currentlyMovingTo = target;
    if (sameSpot(target, vec3(0)) || waterAt(own)) return;
    // Height levels more than 1 apart count as a cliff: from level 1 the agent may go to 0 or 2,
    // but not to 3. The grid is read on both sides because the stored height need not match the
    // tile.
    if (std::abs(gridAt(world->heightMap, own) - gridAt(world->heightMap, truncatedTile(target))) > 1) return;
    currentPosition = target;
}

void NPCMapAgent::headForTarget() {
    const WorldManager* world = WorldManager::instance();
    if (!world) return;
    const float d = glm::distance(currentPosition, currentlyMovingTo);
    // Within 16 units the agent lands right on the target, with no check of the tile. This also
    // keeps the division below away from zero. A target 30 units off on level ground takes two
    // steps of 8, leaving 14, and the third step arrives.
    if (d <= 16) {
        currentPosition = currentlyMovingTo;
        return;
    }
    const vec3 dir = (currentlyMovingTo - currentPosition) / d;
    vec3 next(currentPosition.x + 8 * dir.x, 0, currentPosition.z + 8 * dir.z);
    // The height comes from the tile stepped onto, not from the line to the target, which may pass
    // above or below the ground.
    next.y = float(gridAt(world->heightMap, roundedTile(next)));
    const vec3 landed = getWalkableTileForMapNpc(next, gridAt(world->fencedOffMap, truncatedTile(currentPosition)));
    // No standable tile near the step leaves the agent where it is, to try again on a later step.
    if (!sameSpot(landed, vec3(0))) currentPosition = landed;
}

// Returns checkPos itself when its tile can be stood on, otherwise the first tile that can in a
// ten by ten block around it, or zero when there is none. The scan starts at the lowest x and y,
// so the result is not the nearest: around tile (50, 50) it tries (45, 45) first and (54, 54)
// last.
vec3 NPCMapAgent::getWalkableTileForMapNpc(vec3 checkPos, int currentFencePos) {
    const WorldManager* world = WorldManager::instance();
    const ivec2 t = roundedTile(checkPos);
    if (!world || !WorldManager::isPositionOnMap(t.x, t.y)) return vec3(0);
    if (isSpaceStandable(t.x, t.y, currentFencePos)) return checkPos;
    for (int i = -5; i < 5; ++i)
        for (int j = -5; j < 5; ++j)
            if (isSpaceStandable(t.x + i, t.y + j, currentFencePos))
                return vec3(2.f * (t.x + i), float(world->heightMap(t.x + i, t.y + j)), 2.f * (t.y + j));
    return vec3(0);
}

bool NPCMapAgent::isSpaceStandable(int xPos, int yPos, int currentFencePos) {
    // Tile (0, 0) passes before the world is looked up, so it counts as standable even with no
    // world.
    if (xPos == 0 && yPos == 0) return true;
    const WorldManager* world = WorldManager::instance();
    if (!world || !WorldManager::isPositionOnMap(xPos, yPos)) return false;
    // An agent standing outside a fence may not enter a fenced tile; one already inside is not
    // held back by this rule and can walk out.
    if (currentFencePos < 1 && world->fencedOffMap(xPos, yPos) > 0) return false;
    // Water blocks only below height 0, so a tile marked as water at level 0 or higher can still
    // be crossed.
    if (world->waterMap(xPos, yPos) && world->heightMap(xPos, yPos) < 0) return false;
    const int id = world->onTileMap(xPos, yPos);
    // -1 is the free tile and other negative values block. From 0 up the number names an object,
    // whose settings decide.
    if (id == -1) return true;
    if (id < 0) return false;
    const TileObjectSettings* rules = world->settingsOf(id);
    return rules && rules->walkable;
}

// Picks the next point to walk to, with zero for nowhere in particular. The order of the tests
// matters: following, then leaving a building, then roaming, then entering or working. A resident
// in the Bank whose plan says Museum is first sent to the Bank's inner door, and to the Museum's
// outer door once lastWalkedInto is cleared.
vec3 NPCMapAgent::getPositionForLiveAgent() {
    desire.setWantToWalkInto();
    NPCBuildingDoors* last = desire.lastWalkedInto.get();
    NPCBuildingDoors* wanted = desire.wantToWalkInto.get();
    if (!activeNPC && desire.following) return desire.following->position();
    if (desire.desiredLocation == Locations::Exit) return last && last->inside ? last->inside->position() : vec3(0);
    // Past this line the resident is either in no building or in the one it wants, which the tests
    // below rely on.
    if (last && last != wanted) return last->inside ? last->inside->position() : vec3(0);
    if (desire.desiredLocation == Locations::Wonder) {
        const bool movedIn = NPCManager::hasMovedIn(npcId);
        // On a festival day the residents who live here make for the band stand and gather round it;
        // visitors keep to where they are.
        const TownEventManager* events = TownEventManager::manage;
        if (events && events->specialEventLocation == Locations::BandStand) {
            const NPCBuildingDoors* stand = TownManager::shopFloor(index(Locations::BandStand));
            // The spots handed out lie at most 12 units off along each axis, about 17 in a
            // straight line. That is inside this radius of 25, so a resident that has reached its
            // spot is not sent to another.
            if (!movedIn || !stand || !stand->outside ||
                glm::distance(stand->outside->position(), currentPosition) <= 25.f)
                return vec3(0);
            const float x = Random::range(-12.f, 12.f);
            const float z = Random::range(-12.f, 12.f);
            return stand->outside->position() + vec3(x, 0, z);
        }
        // Four chances in 150 a call to head home when far from it.
        if (Random::range(0, 150) > 3) return vec3(0);
        // A fresh limit between 40 and 80 units for each call, so residents do not all turn back
        // at the same distance.
        const float radius = Random::range(40.f, 80.f);
        const NPCSchedual* plan = NPCSchedual::of(npcId);
        Locations homeAt = Locations::Wonder;
        if (movedIn && plan)
            homeAt = plan->todaysSchedual[6];
        else if (NPCManager::manage)
            homeAt = NPCManager::manage->visitingSchedual[6];
        const NPCBuildingDoors* home = TownManager::shopFloor(index(homeAt));
        if (home && home->outside && glm::distance(home->outside->position(), currentPosition) > radius) {
            const float x = Random::range(-8.f, 8.f);
            const float z = Random::range(-5.f, 5.f);
            return home->outside->position() + vec3(x, 0, z);
        }
        return vec3(0);
    }
    if (wanted) {
        // Here a mismatch can only mean that the resident is in no building, so it makes for the
        // entrance.
        if (last != wanted) return wanted->outside ? wanted->outside->position() : vec3(0);
        if (wanted->workPos && activeNPC && activeNPC->isAtWork()) return wanted->workPos->position();
    }
    return vec3(0);
}

// Detaches the live body but keeps its last position, from which the off-scene steps carry on.
void NPCMapAgent::saveNpcToMap(vec3 currentPos) {
    activeNPC = {};
    currentPosition = currentPos;
}

// Links both sides: the agent reads its position from the live resident, which in turn finds its
// agent through myManager.
void NPCMapAgent::pullNpcFromMap(NPCAI& myNPC) {
    activeNPC = &myNPC;
    myNPC.myManager = this;
}

void NPCMapAgent::removeSelf() {
    if (NPCAI* live = activeNPC.get(); live && NPCManager::manage) NPCManager::manage->giveBackNpcDontSave(*live);
}

void NPCMapAgent::setNewDayDesire(bool useTomorrowsDate) {
    // The building state is cleared before planning; a leftover lastWalkedInto would make the new
    // target the way out of yesterday's building.
    desire.following = {};
    desire.wantToWalkInto = {};
    desire.lastWalkedInto = {};
    desire.desiredLocation = Locations::Wonder;
    const WorldManager* world = WorldManager::instance();
    const int weekday = useTomorrowsDate ? RealWorldTimeLight::getTomorrowsDay() : world ? world->day : 1;
    // Plans for hour 6 whatever the clock says, so a day can be prepared before it begins.
    desire.checkDesire(activeNPC.get(), 6, weekday);
    getPositionForLiveAgent();
}

// Puts the resident straight into the building it wants. It uses wantToWalkInto as last planned,
// so the desire has to be set first; with no such building a live resident merely stands up.
void NPCMapAgent::warpNpcInside() {
    if (NPCAI* live = activeNPC.get()) live->StandUpAtEndOfDay();
    NPCBuildingDoors* wanted = desire.wantToWalkInto.get();
    if (!wanted) return;
    if (NPCAI* live = activeNPC.get()) {
        desire.warpNpcToDesiredPos(live);
    } else {
        // With no body to walk through the door, the agent is marked as inside by hand, so that
        // the position logic treats the building as entered.
        desire.lastWalkedInto = wanted;
        if (NetworkNavMesh::nav && wanted->inside)
            NetworkNavMesh::nav->SpawnAnNPCFromMapToPlaceInBuilding(npcId, wanted->inside->position());
    }
}

// Gives 0 when nothing is followed or when the followed object does not belong to a player.
std::uint32_t NPCMapAgent::getFollowingId() const {
    const Object* followed = desire.following.get();
    const CharMovement* player = followed ? followed->getInParents<CharMovement>() : nullptr;
    return player ? player->netId() : 0;
}

bool NPCMapAgent::isAtWork() const {
    const NPCBuildingDoors* last = desire.lastWalkedInto.get();
    const NPCDetails* d = NPCDetails::get(npcId);
    // Goes by the building last entered, not by the hour. The market place counts as work for any
    // resident with details.
    return last && d && (last->myLocation == Locations::Market_place || last->myLocation == d->workLocation);
}

bool NPCMapAgent::hasDesiredRotation() const {
    const NPCBuildingDoors* wanted = desire.wantToWalkInto.get();
    return wanted && wanted->workPos && activeNPC && activeNPC->isAtWork() &&
           desire.lastWalkedInto.get() == TownManager::shopFloor(index(desire.desiredLocation));
}

quat NPCMapAgent::getDesiredRotation() const {
    // hasDesiredRotation has already established that the building and its work position exist, so
    // neither is checked again here.
    if (hasDesiredRotation()) return desire.wantToWalkInto->workPos->rotation();
    return activeNPC ? activeNPC->object().rotation() : quat(1, 0, 0, 0);
}

void NPCMapAgent::moveOffNavMesh(vec3 positionToMoveTo) {
    NPCAI* live = activeNPC.get();
    if (!live) return;
    if (Object* agent = live->agentObject()) agent->setPosition(positionToMoveTo);
    live->object().setPosition(positionToMoveTo);
    if (NetworkNavMesh::nav) NetworkNavMesh::nav->UnSpawnNPCOnTile(*live);
}

bool NPCMapAgent::checkIfNPCHasJustExited() const {
    // Covers minutes 0 to 5 of an hour whose plan is Exit.
    return RealWorldTimeLight::time && RealWorldTimeLight::time->currentMinute < 6 &&
           desire.desiredLocation == Locations::Exit;
}

NPCBuildingDoors* NPCMapAgent::getBuildingCurrentlyInside() const { return desire.lastWalkedInto.get(); }

void NPCMapAgent::setBuildingCurrentlyIn(Locations locationToSet) {
    desire.lastWalkedInto = TownManager::shopFloor(index(locationToSet));
}

void NPCMapAgent::clearLastWalkedIntoAndWantToWalkInto(const NPCBuildingDoors* location) {
    // Does nothing when the resident has since gone into another building, so a late call cannot
    // wipe newer state. The wanted building is filled in again by the next checkDesire.
    if (desire.lastWalkedInto.get() != location) return;
    desire.lastWalkedInto = {};
    desire.wantToWalkInto = {};
}

bool NPCMapAgent::isInsideABuilding() const {
    const NPCBuildingDoors* last = desire.lastWalkedInto.get();
    const NPCDetails* d = NPCDetails::get(npcId);
    if (!last) return false;
    // A resident about to leave for another building no longer counts as inside, since its wanted
    // floor differs.
    return d && desire.desiredLocation != d->workLocation && desire.wantToWalkInto.get() == last;
}

bool NPCMapAgent::checkIfNPCIsFree() const {
    if (activeNPC && activeNPC->followingNetId != 0) return true;
    const NPCBuildingDoors* last = desire.lastWalkedInto.get();
    const NPCBuildingDoors* wanted = desire.wantToWalkInto.get();
    // On the way from one building to another, so not free.
    if (last && wanted && last != wanted) return false;
    switch (desire.desiredLocation) {
    case Locations::Wonder:
        return true;
    case Locations::Exit:
        return !wanted && !last;
    case Locations::Market_place:
        return false;
    default: {
        const NPCDetails* d = NPCDetails::get(npcId);
        // Free when it has arrived, or when the location has no registered floor and the resident
        // is in no building, as both pointers are then null.
        return d && desire.desiredLocation != d->workLocation && wanted == last;
    }
    }
}

// --- The desire

void npcDesire::checkDesire(NPCAI* npc) {
    int hour = RealWorldTimeLight::time ? RealWorldTimeLight::time->currentHour.get() : 0;
    // An hour of 24 or more is planned as hour 0, as the plans hold entries 0 to 23.
    if (hour > 23) hour = 0;
    const WorldManager* world = WorldManager::instance();
    checkDesire(npc, hour, world ? world->day : 1);
}

// The steps build on each other: the location selects the floor, and the position is worked out
// from both.
void npcDesire::checkDesire(NPCAI* npc, int hour, int dayToCheck) {
    const NPCSchedual* plan = NPCSchedual::of(npcId);
    desiredLocation = plan ? plan->getDesiredLocation(npcId, hour, dayToCheck) : Locations::Wonder;
    setWantToWalkInto();
    desiredPos = myMapAgent ? myMapAgent->getPositionForLiveAgent() : vec3(0);
    checkIfComplete(npc);
}

void npcDesire::setWantToWalkInto() { wantToWalkInto = TownManager::shopFloor(index(desiredLocation)); }

} // namespace fm
