// NPCDoesTasks, helping a followed player: the resident takes out its own tool to match what the
// player holds and works beside it (waters dry crops near it, digs up what the detector found, fights
// a creature fighting the player, strikes what the player strikes) and claps for a fresh catch. The
// host decides; the hits reach the world through the resident's held tool.
#include "animals/AnimalAI.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavAgent.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkIdentity.h"
#include "interaction/CharInteract.h"
#include "items/catalogue/Inventory.h"
#include "items/catalogue/InventoryItem.h"
#include "looks/equip/EquipItemToChar.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "presentation/effects/ParticleManager.h"
#include "residents/NPCAI.h"
#include "residents/live/NPCDoesTasks.h"
#include "residents/live/NPCHoldsItems.h"
#include "tools/MetalDetectorUse.h"
#include "town/TownManager.h"
#include "world/grid/WorldManager.h"
#include "world/objects/TileObjectView.h"

#include <algorithm>

namespace fm {

namespace {

using Task = NPCDoesTasks::typeOfTask;

/// A helping task is dropped when the player is further off than this.
constexpr float kKeepUp = 12;
// Digging starts from slightly further off than the other helping tasks.
constexpr float kReach = 2.5f, kDigReach = 3;
/// Crops watered beside a player holding a can, in tiles.
constexpr int kWaterTiles = 9;
/// A resident keeps striking this long after the player stops.
constexpr float kStrikeLinger = 0.9f;
/// A dig mound on a tile.
constexpr int kDigMound = 30;
constexpr int kAttackParticles = 35;

// Null for an empty hand (-1), for any id the catalogue does not know, and while there is no
// inventory.
const InventoryItem* catalogueItem(int id) {
    Inventory* inventory = Inventory::instance();
    return inventory && inventory->isRealItem(id) ? inventory->item(id) : nullptr;
}

// Pass a real item id only: a key missing from the catalogue resolves to -1 and would match an
// empty hand. The caller below has already checked that the item exists.
bool listed(const std::vector<std::string>& keys, int id) {
    return std::any_of(keys.begin(), keys.end(), [id](const std::string& k) { return NPCDoesTasks::idOf(k) == id; });
}

int playerHeld(const CharMovement& player) {
    return player.myEquip ? player.myEquip->currentlyHoldingItemId.get() : -1;
}

CharInteract* interactOf(const CharMovement& player) { return player.object().get<CharInteract>(); }

} // namespace

// Zero ends the following. Clearing hasTask makes followingRoutine choose afresh and lets digUp or
// attackTileForPlayer skip their work if they are still turning toward the target. Resetting
// watchPlayerHoldingId makes the item in the player's hand count as new.
void NPCDoesTasks::setFollowing(std::uint32_t newFollowing) {
    if (Network::isHost()) hasTask = false;
    if (newFollowing == 0) {
        following = {};
    } else if (NetworkIdentity* identity = Network::find(newFollowing)) {
        following = identity->object().get<CharMovement>();
    }
    watchPlayerHoldingId = -1;
    hasTask = false;
}

// Acts only when the player's held id has changed. The hands are emptied first, so an item that
// matches no list leaves the resident holding nothing.
void NPCDoesTasks::checkWhatPlayerIsHoldingAndChangeItem() {
    if (!following) return;
    const int held = playerHeld(*following);
    if (held == watchPlayerHoldingId) return;
    hold(-1);
    watchingDetector = {};
    const InventoryItem* item = catalogueItem(held);
    // Food and things to be placed call for no tool.
    if (item && !item->consumeable && item->placeable.empty()) {
        // The order of these cases matters: the detector brings out the shovel even during a
        // fight, while a fight overrides the axe, pickaxe and can.
        if (held == idOf(metalDetector)) {
            hold(myShovel);
            const EquipItemToChar* equip = following->myEquip.get();
            watchingDetector =
                equip && equip->holdingPrefab ? equip->holdingPrefab->getInChildren<MetalDetectorUse>(true) : nullptr;
        } else if (wantsToAttack) {
            hold(myWeapon);
        } else if (listed(playerAxes, held)) {
            hold(myAxe);
        } else if (listed(playerWeapons, held)) {
            hold(myWeapon);
        } else if (listed(playerPickaxes, held)) {
            hold(myPickaxe);
        } else if (listed(playerWateringCans, held)) {
            hold(myWaterCan);
        }
    }
    // Recorded even when nothing matched; otherwise the whole choice, including emptying the
    // hands, would run again every frame.
    watchPlayerHoldingId = held;
}

// Runs one step per frame while a player is followed. Without a task it matches the player's tool
// and looks for work suited to it; with one it walks there, dropping the task when it no longer
// makes sense, and hands over to the matching routine once within reach. It ends when following or
// myAi is gone.
Routine NPCDoesTasks::followingRoutine() {
    WorldManager* world = WorldManager::instance();
    float sinceRetarget = 0;
    for (;;) {
        // The wait comes first so that every continue below still gives up a frame; without it
        // those paths would spin forever.
        co_await nextFrame();
        if (!following || !myAi) co_return;
        CharMovement& player = *following;
        if (inWater) hold(-1);
        if (!hasTask) {
            // A fight is over once its creature is down or gone: the next tool the player takes out is
            // answered with the matching tool again, not the weapon.
            if (AnimalAI* foe = wantsToAttack.get(); foe && (!foe->isActiveAndEnabled() || foe->getHealth() <= 0))
                wantsToAttack = {};
            const int held = playerHeld(player);
            const InventoryItem* item = catalogueItem(held);
            // Must come before checkWhatPlayerIsHoldingAndChangeItem, which records the held id.
            // That record is what limits the clapping to once per catch taken in hand.
            if (held != watchPlayerHoldingId && item && (item->fish || item->bug)) {
                hold(-1);
                co_await clapForCharacter(Ref<Object>(&player.object()));
                // Following may have ended during the clapping, and the code below dereferences
                // both.
                if (!following || !myAi) co_return;
            }
            checkWhatPlayerIsHoldingAndChangeItem();
            const int mine = holdingId();
            // The test for zero or more is needed because an unknown key also resolves to -1 and
            // would equal an empty hand.
            if (mine >= 0 && mine == idOf(myShovel)) {
                if (playerHeld(player) != idOf(metalDetector)) {
                    currentTask = Task::None;
                    hasTask = false;
                } else if (watchingDetector && watchingDetector->foundSomething) {
                    currentTask = Task::FollowingAndDiggingTreasure;
                    taskPosition = watchingDetector->getLastCheckPositionForNPCFollow();
                    hasTask = true;
                }
            } else if (mine >= 0 && mine == idOf(myWaterCan)) {
                currentTask = Task::FollowingAndWatering;
                TownManager* town = TownManager::manage;
                const vec3 crop = world && town
                                      ? world->findClosestTileObjectAround(object().position(), town->allCropsTypes,
                                                                           kWaterTiles, true, false)
                                      : vec3(0);
                // A zero vector means no crop was found; the search is repeated next frame.
                if (crop != vec3(0)) {
                    taskPosition = crop;
                    hasTask = true;
                }
            } else if (Object* enemy = checkForEnemies()) {
                wantsToAttack = enemy->get<AnimalAI>();
                if (wantsToAttack) {
                    taskPosition = enemy->position();
                    hasTask = true;
                    hold(myWeapon);
                    currentTask = Task::FollowingAndAttacking;
                }
            } else if (const CharInteract* interact = interactOf(player); interact && world) {
                const vec2 at = interact->currentlyAttackingPos.get();
                const int tx = static_cast<int>(at.x), ty = static_cast<int>(at.y);
                const bool using_ = player.myEquip && player.myEquip->usingItem.get();
                // The player must be using its item at this moment, on a map tile that has
                // something on it.
                if (WorldManager::isPositionOnMap(tx, ty) && world->onTileMap(tx, ty) != -1 && using_) {
                    currentTask = Task::FollowingAndHarvesting;
                    // From tile to world: tile (10, 7) becomes x = 20, z = 14, at the ground's
                    // height there.
                    taskPosition = vec3(2.f * tx, float(world->heightMap(tx, ty)), 2.f * ty);
                    hasTask = true;
                }
            }
            continue;
        }
        // A resident left more than 12 units behind drops its task so that it can catch up. This
        // is checked only on the way; a routine already at work runs to its own end.
        if (glm::distance(player.object().position(), object().position()) > kKeepUp) {
            currentTask = Task::None;
            hasTask = false;
            continue;
        }
        const float d = glm::distance(object().position(), taskPosition);
        const bool arrived = d <= (currentTask == Task::FollowingAndDiggingTreasure ? kDigReach : kReach);
        if (arrived) {
            // waterPlant and digUp have their task cleared here, whereas attackEnemy and
            // attackTileForPlayer clear hasTask themselves.
            switch (currentTask) {
            case Task::FollowingAndWatering:
                co_await waterPlant();
                currentTask = Task::None;
                hasTask = false;
                break;
            case Task::FollowingAndAttacking:
                co_await attackEnemy();
                break;
            case Task::FollowingAndDiggingTreasure:
                co_await digUp();
                currentTask = Task::None;
                hasTask = false;
                break;
            case Task::FollowingAndHarvesting:
                co_await attackTileForPlayer();
                break;
            default:
                break;
            }
            continue;
        }
        // A tree or a rock stands off the walkable ground: the resident works it from beside it.
        const vec3 goal = myAi->getClosestPosOnNavMesh(taskPosition);
        // Every walking frame the target is checked again: the creature must still live, the
        // player must still hold the detector, and the tile must still have something on it.
        if (myAi->canStillReachTaskLocation(goal)) {
            if (currentTask == Task::FollowingAndAttacking) {
                AnimalAI* creature = wantsToAttack.get();
                if (creature && creature->isActiveAndEnabled() && creature->getHealth() > 0) {
                    hold(myWeapon);
                    // The creature moves, so the destination has to follow it.
                    taskPosition = creature->object().position();
                } else {
                    wantsToAttack = {};
                    currentTask = Task::None;
                    hasTask = false;
                }
            } else if (currentTask == Task::FollowingAndDiggingTreasure) {
                if (playerHeld(player) != idOf(metalDetector)) {
                    watchingDetector = {};
                    currentTask = Task::None;
                    hasTask = false;
                }
            } else if (world) {
                const ivec2 t = taskTile();
                const int on = WorldManager::isPositionOnMap(t.x, t.y) ? world->onTileMap(t.x, t.y) : -1;
                // For watering and harvesting: an empty tile or a dig mound means there is nothing
                // left to work on.
                if (on == -1 || on == kDigMound) {
                    currentTask = Task::None;
                    hasTask = false;
                }
            }
        } else {
            // A creature that cannot be reached is forgotten too; otherwise the weapon would stay
            // the answer to the next tool.
            if (currentTask == Task::FollowingAndAttacking) wantsToAttack = {};
            currentTask = Task::None;
            hasTask = false;
        }
        if (!isTalking()) {
            if (agentReady()) {
                // Another step (the push of a neighbour, the follow) may have sent it elsewhere: it is
                // put back on its way now and then, never every frame, which would stall it.
                NavAgent& agent = *myAi->myAgent;
                sinceRetarget += Time::delta();
                // An agent that has stopped is sent on at once. One still moving is redirected
                // only if its destination is over 1.5 units off and more than half a second has
                // passed since the last order: a goal that shifts by 2 units 0.3 seconds after an
                // order waits a little longer.
                if (agentArrived() || (glm::distance(agent.destination(), goal) > 1.5f && sinceRetarget > 0.5f)) {
                    agent.setDestination(goal);
                    sinceRetarget = 0;
                }
            } else {
                // With no usable agent the task is given up, not left waiting.
                hasTask = false;
            }
        }
    }
}

// Digs up a find and fills the hole again, in step with onToolDoesDamage: this routine turns the
// tool's use on and then waits for the hit to flip holeDug_. The agent's own turning is off
// meanwhile so that it does not work against facing the tile, and must be restored at the end.
Routine NPCDoesTasks::digUp() {
    stopAgent(true);
    if (myAi && myAi->myAgent) myAi->myAgent->updateRotation = false;
    co_await nextFrame();
    if (npcHolds) npcHolds->setTargetTile(taskTile());
    if (holdingId() != idOf(myShovel)) hold(myShovel);
    co_await faceCurrentTask();
    co_await seconds(taskGap);
    // Reset before the first swing, since onToolDoesDamage reads this flag to decide whether a hit
    // digs or fills.
    holeDug_ = false;
    if (hasTask && npcHolds) {
        // The first hit lowers the tile and turns up the find.
        npcHolds->setUsing(true);
        while (npcHolds && !holeDug_) co_await nextFrame();
        if (npcHolds) npcHolds->setUsing(false);
        co_await seconds(taskGap);
    }
    // The player picks the find up, unless it walks off first.
    const ivec2 t = taskTile();
    // Waits while drops lie on the tile and the player stays within 12 units. Filling the hole
    // comes only after that.
    while (following && myAi && glm::distance(following->object().position(), object().position()) <= kKeepUp &&
           WorldManager::instance() && !WorldManager::instance()->getAllDropsOnTile(t.x, t.y).empty())
        co_await nextFrame();
    co_await seconds(taskGap);
    // Skipped when no hole was dug, for instance because the task was cleared while the resident
    // was turning; a hit would otherwise start a new hole.
    if (holeDug_ && npcHolds) {
        // The next hit fills the hole again.
        npcHolds->setUsing(true);
        while (npcHolds && holeDug_) co_await nextFrame();
        if (npcHolds) npcHolds->setUsing(false);
        co_await seconds(taskGap);
    }
    if (myAi && myAi->myAgent) myAi->myAgent->updateRotation = true;
    stopAgent(false);
}

// Also -1 for a tile off the map, an invalid ground type or a key the catalogue does not know, so
// callers need only test for zero or more.
int NPCDoesTasks::filledShovelAt(int x, int y) {
    const WorldManager* world = WorldManager::instance();
    if (!world || !WorldManager::isPositionOnMap(x, y) || !world->validGroundId(world->tileTypeMap(x, y))) return -1;
    const std::string& key = world->tileTypes[static_cast<std::size_t>(world->tileTypeMap(x, y))].uniqueShovel;
    return key.empty() ? -1 : idOf(key);
}

// Use is switched off and a frame passes before the item changes, so the swap does not happen in
// mid-swing. It runs as a routine of its own because onToolDoesDamage cannot wait.
Routine NPCDoesTasks::swapShovel(int newShovelId) {
    if (npcHolds) npcHolds->setUsing(false);
    co_await nextFrame();
    hold(newShovelId);
}

// Strikes the tile the player is striking until it is empty, becomes a dig mound, or the player
// has been idle for the linger time.
Routine NPCDoesTasks::attackTileForPlayer() {
    stopAgent(true);
    if (npcHolds) npcHolds->setTargetTile(taskTile());
    co_await faceCurrentTask();
    // The task may have been cleared during the turn, and the agent must be let go on this way out
    // as well.
    if (!hasTask || !npcHolds) {
        stopAgent(false);
        co_return;
    }
    npcHolds->setUsing(true);
    WorldManager* world = WorldManager::instance();
    for (float attackTimer = kStrikeLinger; attackTimer > 0;) {
        const ivec2 t = taskTile();
        const int on = world && WorldManager::isPositionOnMap(t.x, t.y) ? world->onTileMap(t.x, t.y) : -1;
        if (on < 0 || on == kDigMound) break;
        co_await faceCurrentTask();
        const bool playerUsing = following && following->myEquip && following->myEquip->usingItem.get();
        // Each frame of the player's use refills the timer to 0.9; otherwise it runs down. With
        // frames of 0.25 seconds it goes 0.65, 0.4, 0.15 and then below zero, so striking stops
        // after four idle frames. A player no longer followed counts as idle.
        attackTimer = playerUsing ? kStrikeLinger : attackTimer - Time::delta();
        co_await nextFrame();
    }
    if (npcHolds) npcHolds->setUsing(false);
    hasTask = false;
    stopAgent(false);
}

// Turns one hit into its effect by the held tool: the can wets the ground, a shovel digs or fills,
// and anything else damages the object on the tile through a call to all peers. The tile is the
// one held by npcHolds, not taskPosition.
void NPCDoesTasks::onToolDoesDamage() {
    WorldManager* world = WorldManager::instance();
    NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    if (!world || !sharer || !npcHolds) return;
    const vec2 at = npcHolds->currentlyTargetingPos.get();
    const int tx = static_cast<int>(at.x), ty = static_cast<int>(at.y);
    if (!WorldManager::isPositionOnMap(tx, ty)) return;
    const InventoryItem* item = npcHolds->currentlyHolding;
    const int held = holdingId();
    // The item must exist as well, because an empty hand and an unknown can key are both -1.
    if (item && held == idOf(myWaterCan)) {
        const int wet = item->getResultingPlaceableTileType(world->tileTypeMap(tx, ty));
        // Zero means this ground has no watered form, and the tile is left as it is.
        if (wet != 0) sharer->RpcUpdateTileType(wet, tx, ty);
        return;
    }
    if (item && item->myAnimType == InventoryItem::AnimType::ShovelAnimation) {
        // Hits that land after use was switched off are ignored; one of them would otherwise undo
        // the dig or start another.
        if (!npcHolds->usingItem.get()) return;
        const ConnectionId con = following && following->identity() ? following->identity()->owner() : kNoConnection;
        const int clean = idOf(myShovel);
        // Both conditions are needed. On a tile at height 3, the first hit lowers it to 2 and sets
        // holeDug_; the next raises it to 3 again, whether the shovel came up filled or, on ground
        // without a filled shovel, stayed clean.
        if (held == clean && !holeDug_) {
            // The clean shovel digs a step down and comes up full of that ground; a ground with no
            // filled shovel leaves it clean, and the next hit puts the ground back all the same.
            sharer->changeTileHeight(-1, tx, ty, con);
            holeDug_ = true;
            if (const int filled = filledShovelAt(tx, ty); filled >= 0) startRoutine(swapShovel(filled), "swapShovel");
        } else {
            sharer->changeTileHeight(1, tx, ty, con);
            holeDug_ = false;
            if (held != clean) startRoutine(swapShovel(clean), "swapShovel");
        }
        return;
    }
    RpcNpcDoesDamageToTileObject();
}

// Runs on every peer, each applying the hit to its own view of the tile object. It fetches
// NPCHoldsItems itself because npcHolds is part of the host's task state.
void NPCDoesTasks::onNpcDoesDamageToTileObject() {
    WorldManager* world = WorldManager::instance();
    const NPCHoldsItems* holds = get<NPCHoldsItems>();
    if (!world || !holds) return;
    const vec2 at = holds->currentlyTargetingPos.get();
    const int tx = static_cast<int>(at.x), ty = static_cast<int>(at.y);
    if (!WorldManager::isPositionOnMap(tx, ty)) return;
    TileObjectView* view = world->findTileObjectInUse(tx, ty);
    CharInteract* interact = following ? interactOf(*following) : nullptr;
    // The followed player's own CheckIfCanDamage decides whether the hit counts, so nothing is
    // damaged once nobody is followed.
    if (!view || !interact || !interact->CheckIfCanDamage({tx, ty})) return;
    view->damage(true, true);
    // An empty hand takes off 1. With health 3 and damagePerAttack 2, the first hit leaves 1 and
    // the second -1, hence the test below for zero or less.
    view->health -= holds->currentlyHolding ? holds->currentlyHolding->damagePerAttack : 1;
    if (ParticleManager* particles = ParticleManager::manage)
        particles->emitAttackParticle(view->object().position(), kAttackParticles);
    // The end of the object is passed to the followed player's component, not handled by the
    // resident.
    if (view->health <= 0) interact->FollowingNPCKillsItem(tx, ty, *view);
}

} // namespace fm
