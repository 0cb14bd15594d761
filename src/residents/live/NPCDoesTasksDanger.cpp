// NPCDoesTasks and creatures: which hunting creature a resident runs from and where to, which creature
// fights the player it follows, the fight itself and catching a bug with the net. All on the host.
#include "animals/AnimalAI.h"
#include "animals/combat/AnimalAI_Attack.h"
#include "engine/math/Maths.h"
#include "engine/math/Random.h"
#include "engine/navigation/NavAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "items/catalogue/InventoryItem.h"
#include "player/CharMovement.h"
#include "residents/NPCAI.h"
#include "residents/live/NPCDoesTasks.h"
#include "residents/live/NPCHoldsItems.h"
#include "world/grid/WorldManager.h"

namespace fm {

namespace {

/// How far an escape point is looked for before running straight away.
constexpr int kEscapeTries = 500;
/// A creature fighting the followed player is taken on this close.
constexpr float kFollowerEnemyProbe = 6, kFollowerEnemyReach = 9;
/// The fight goes on while the creature stays this close.
constexpr float kFightReach = 2.5f;

// Unit vector from one point to the other across the ground, with height ignored: from (0, 5, 0)
// to (3, 0, 4) it gives (0.6, 0, 0.8). Points that coincide on the ground give a zero vector,
// because normalising a length of zero would yield NaN and spoil every position built from it.
vec3 flatDirection(vec3 from, vec3 to) {
    vec3 d = to - from;
    d.y = 0;
    return glm::length(d) > 1e-5f ? glm::normalize(d) : vec3(0);
}

/// The creature hunts characters: its prey layers hold the characters' layer.
bool huntsCharacters(const Object& creature) {
    const auto* attack = creature.getInParents<AnimalAI_Attack>();
    // A mask counts when it contains bit 256: 264 (256 + 8) passes, 8 alone does not. A creature
    // without an attack component hunts nobody.
    return attack && NPCDoesTasks::attacksCharacters(attack->myPrey);
}

/// The creature is fighting `player` or was last struck by it.
bool fightsWith(const AnimalAI& creature, const Object* player) {
    // Inactive and dead creatures are ruled out first, so an old lastAttackedBy cannot keep a
    // finished fight alive.
    if (!player || !creature.isActiveAndEnabled() || creature.getHealth() <= 0) return false;
    // A struck creature counts even when it is not fighting back or has no attack component at
    // all.
    if (creature.lastAttackedBy.get() == player) return true;
    const auto* attack = creature.object().get<AnimalAI_Attack>();
    return attack && attack->currentlyAttacking.get() == player;
}

} // namespace

// Nearest creature that hunts characters, or null. The search sphere sits a quarter of
// scaredDistance ahead, so the resident notices more in front than behind: with 26 and a multi of
// 1, it reaches 32.5 units forward and 19.5 back. Only the radius scales with multi; distances are
// still compared from the resident itself.
Object* NPCDoesTasks::returnClosestEnemy(float multi) {
    const vec3 here = object().position();
    const vec3 centre = here + object().forward() * (scaredDistance * 0.25f);
    const float radius = scaredDistance * multi;
    if (!Physics::checkSphere(centre, radius, myEnemies)) return nullptr;
    const WorldManager* world = WorldManager::instance();
    Object* closest = nullptr;
    float best = 2000;
    for (Collider* c : Physics::overlapSphere(centre, radius, myEnemies)) {
        Object& o = c->object();
        // Anything at or below height zero is passed over, as are water-only creatures below.
        if (o.position().y <= 0 || !huntsCharacters(o)) continue;
        const AnimalAI* creature = o.getInParents<AnimalAI>();
        if (!creature || creature->waterOnly) continue;
        // A creature on the other side of a fence is no reason to run.
        if (world && !world->isPositionInSameFencedArea(here, o.position())) continue;
        const float d = glm::distance(here, o.position());
        if (d < best) {
            best = d;
            // The root is handed back, not the collider's own object, which may be a child part.
            closest = o.root();
        }
    }
    return closest;
}

// Picks a point to flee to by drawing random candidates around a spot scaredDistance away on the
// far side of the creature. With 26 and the creature due west, candidates lie 0 to 52 units east
// and up to 26 north or south. The first one that checkDestination turns into somewhere other than
// the present position wins.
vec3 NPCDoesTasks::getSureRunPos(const Object& runningFrom) {
    const vec3 here = object().position();
    if (!myAi) return here;
    const WorldManager* world = WorldManager::instance();
    const vec3 away = flatDirection(vec3(runningFrom.position().x, here.y, runningFrom.position().z), here);
    for (int tries = 0; tries < kEscapeTries; ++tries) {
        const float rx = Random::range(-scaredDistance, scaredDistance);
        const float rz = Random::range(-scaredDistance, scaredDistance);
        vec3 candidate = here + away * scaredDistance + vec3(rx, 0, rz);
        // Tiles are two world units wide, hence the halving. Ties round to the even tile: x = 5
        // gives 2.5 and so tile 2.
        const int tx = math::roundHalfEven(candidate.x / 2), tz = math::roundHalfEven(candidate.z / 2);
        if (world && WorldManager::isPositionOnMap(tx, tz)) candidate.y = float(world->heightMap(tx, tz));
        const vec3 answer = myAi->checkDestination(candidate);
        // An answer equal to the present position counts as a refusal, and another candidate is
        // drawn.
        if (glm::distance(answer, here) > 1e-4f) return answer;
    }
    // Every try was refused, so the point is computed directly with a little scatter and does not
    // go through checkDestination. The creature's point borrows the resident's own height, which
    // leaves the result level with the resident.
    const float s1 = Random::range(-2.f, 2.f);
    const float s2 = Random::range(-2.f, 2.f);
    const float s3 = Random::range(-8.f, 8.f);
    const float s4 = Random::range(-8.f, 8.f);
    const vec3 from(runningFrom.position().x + s1, here.y, runningFrom.position().z + s2);
    return here + scaredDistance * (here - from) + vec3(s3, 0, s4);
}

// Nearest creature in a fight with the followed player, or null, also when nobody is followed. The
// sphere touches colliders within 6 units, while the distance is taken to the object's position;
// the limit of 9 lets in a large creature whose edge is near but whose centre is not.
Object* NPCDoesTasks::checkForEnemies() {
    const vec3 here = object().position();
    if (!following || !Physics::checkSphere(here, kFollowerEnemyProbe, myEnemies)) return nullptr;
    Object* closest = nullptr;
    float best = kFollowerEnemyReach;
    for (Collider* c : Physics::overlapSphere(here, kFollowerEnemyProbe, myEnemies)) {
        Object& o = c->object();
        const AnimalAI* creature = o.getInParents<AnimalAI>();
        if (o.position().y <= 0 || !creature || !fightsWith(*creature, &following->object())) continue;
        const float d = glm::distance(here, o.position());
        if (d < best) {
            best = d;
            // This is the object that carries AnimalAI, since followingRoutine reads that
            // component straight from it.
            closest = &creature->object();
        }
    }
    return closest;
}

// Fights wantsToAttack until it is dead, gone, inactive or out of reach. It clears hasTask but
// leaves wantsToAttack set: followingRoutine drops a dead creature, and one that merely stepped
// away still keeps the weapon as the answer to the player's next tool.
Routine NPCDoesTasks::attackEnemy() {
    if (!wantsToAttack) co_return;
    taskPosition = wantsToAttack->object().position();
    co_await faceCurrentTask();
    stopAgent(true);
    if (npcHolds) npcHolds->setTargetTile(taskTile());
    hold(myWeapon);
    if (npcHolds) npcHolds->setUsing(true);
    for (;;) {
        // The reference is read again on every pass, because the creature may vanish during the
        // waits below.
        AnimalAI* creature = wantsToAttack.get();
        if (!creature || !creature->isActiveAndEnabled() || creature->getHealth() <= 0 ||
            glm::distance(creature->object().position(), object().position()) > kFightReach)
            break;
        taskPosition = creature->object().position();
        co_await faceCurrentTask();
        co_await nextFrame();
    }
    if (npcHolds) npcHolds->setUsing(false);
    hasTask = false;
    stopAgent(false);
}

// Chases wantToCatch with the net already in use, then faces it once more and stops. A bug that is
// gone afterwards ends the task at once; one that is still there is given up after the pause.
Routine NPCDoesTasks::tryAndCatchTheBug() {
    if (!wantToCatch) co_return;
    taskPosition = wantToCatch->position();
    co_await faceCurrentTask();
    if (npcHolds) npcHolds->setTargetTile(taskTile());
    hold(myBugNet);
    if (npcHolds) npcHolds->setUsing(true);
    for (;;) {
        Object* bug = wantToCatch.get();
        if (!bug || !bug->activeInHierarchy()) break;
        const float d = glm::distance(bug->position(), object().position());
        // The chase ends either way: within 1.5 units the bug is close enough, beyond 3.5 it has
        // got away.
        if (d <= 1.5f || d > 3.5f) break;
        taskPosition = bug->position();
        if (agentReady()) myAi->myAgent->setDestination(bug->position());
        co_await nextFrame();
    }
    if (Object* bug = wantToCatch.get(); bug && bug->activeInHierarchy()) {
        taskPosition = bug->position();
        co_await faceCurrentTask();
        co_await nextFrame();
    }
    if (npcHolds) npcHolds->setUsing(false);
    const bool gone = !wantToCatch || !wantToCatch->activeInHierarchy();
    if (gone) hasTask = false;
    stopAgent(true);
    co_await seconds(taskGap);
    // When the item now in hand is a bug, the resident stands still for another 1.5 seconds before
    // walking on.
    if (npcHolds && npcHolds->currentlyHolding && npcHolds->currentlyHolding->bug) co_await seconds(1.5);
    stopAgent(false);
    if (wantToCatch && wantToCatch->activeInHierarchy()) {
        wantToCatch = {};
        hasTask = false;
    }
}

} // namespace fm
