// The hungry creature's search, walk, turn and bites, and what every peer shows of a bite. Tiles here
// are taken by truncation (the whole part of the world x or z, halved).
#include "animals/AnimalAILookForFood.h"
#include "animals/farm/FarmAnimal.h"

#include "animals/AnimalAI.h"
#include "animals/AnimateAnimalAI.h"
#include "animals/combat/AnimalAI_Attack.h"
#include "animals/combat/Damageable.h"
#include "engine/core/Time.h"
#include "engine/math/Maths.h"
#include "engine/math/Random.h"
#include "engine/navigation/NavAgent.h"
#include "engine/scene/Registry.h"
#include "items/catalogue/Inventory.h"
#include "items/drops/DroppedItem.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "progression/tasks/DailyTaskGenerator.h"
#include "time/RealWorldTimeLight.h"
#include "town/TownManager.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"
#include "world/objects/TileObjectView.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace fm {
namespace {

/// How far (tiles) a hungry creature looks for what grows wild, and for the town's crops.
constexpr int kTileSearch = 15, kCropSearch = 5;
/// An owned animal keeps to its trough until the morning is under way.
constexpr int kFarmBreakfastHour = 8;

// The zero vector stands for no food, both in food_ and in what the searches return.
bool none(vec3 v) { return glm::dot(v, v) < 1e-10f; }
// Differs from the rounding used for speeds and heights: x = 7.9 becomes 7 and then tile 3, where
// rounding would give 4.
ivec2 tileOf(vec3 p) { return {math::truncate(p.x) / 2, math::truncate(p.z) / 2}; }

// True for an object that is switched rather than removed when eaten. An empty tile's negative id,
// or one without settings, gives false.
bool hasOnOff(int id) {
    const WorldManager& world = *WorldManager::instance();
    const TileObjectSettings* rules = id >= 0 ? world.settingsOf(id) : nullptr;
    return rules && rules->hasOnOff;
}

// Degrees around the upright axis: 0 along +z, 90 along +x.
float yawOf(vec3 direction) { return glm::degrees(std::atan2(direction.x, direction.z)); }

} // namespace

// May be called as often as needed. The components are looked for until found, but the keys are
// turned into ids just once, as a second run would add each id again. Keys without an id are left
// out.
void AnimalAILookForFood::lookUp() {
    if (!myAi) myAi = Ref<AnimalAI>(get<AnimalAI>());
    if (!myDamageable) myDamageable = Ref<Damageable>(get<Damageable>());
    if (resolved_) return;
    resolved_ = true;
    for (const std::string& key : eatsTiles)
        if (const int id = ObjectTables::objectId(key); id >= 0) tileIds_.push_back(id);
    if (Inventory* items = Inventory::instance())
        for (const std::string& key : eatsDrops)
            if (const int id = items->idOfKey(key); id >= 0) dropIds_.push_back(id);
}

void AnimalAILookForFood::onStartServer() {
    lookUp();
    // A wild hunter that hunts only when hungry is mostly fed when it comes to life: one in ten is not.
    const AnimalAI_Attack* hunter = get<AnimalAI_Attack>();
    // Owned animals, and creatures that do not hunt or hunt whether hungry or not, start out
    // hungry.
    isHungry = get<FarmAnimal>() || !hunter || !hunter->huntsWhenHungry || Random::range(0, 10) == 1;
    isEatingADrop = false;
    food_ = vec3(0);
}

bool AnimalAILookForFood::enemyNear() const { return myAi && myAi->returnClosestEnemy(1) != nullptr; }

// Looks for drops first, then for the kind's own tile objects, and for the town's crops only when
// both gave nothing. It also sets isEatingADrop, which tells isWhatIWantStillThere and EatFood how
// to treat the place found, so the two must be used together.
vec3 AnimalAILookForFood::lookForFood() {
    const WorldManager& world = *WorldManager::instance();
    const vec3 own = object().position();
    vec3 found(0);
    isEatingADrop = false;
    if (!dropIds_.empty()) {
        found = world.findDroppedObjectAround(own, dropIds_, dropCheckDistance, false);
        isEatingADrop = !none(found);
    }
    if (!tileIds_.empty() && !isEatingADrop)
        found = world.findClosestTileObjectToPosition(own, tileIds_, kTileSearch, true);
    if (animalEatsCrops && !isEatingADrop && none(found))
        if (const TownManager* town = TownManager::manage; town && !town->allCropsTypes.empty())
            found = world.findClosestTileObjectToPosition(own, town->allCropsTypes, kCropSearch, true);
    return found;
}

// Asked over and over while walking, turning and eating, since others may take the food in the
// meantime.
bool AnimalAILookForFood::isWhatIWantStillThere(vec3 position, int id) const {
    const WorldManager& world = *WorldManager::instance();
    const ivec2 tile = tileOf(position);
    if (!WorldManager::isPositionOnMap(tile.x, tile.y)) return false;
    if (isEatingADrop) {
        // Any edible drop on the tile will do, not just the one first found.
        for (DroppedItem* drop : world.getAllDropsOnTile(tile.x, tile.y))
            if (std::find(dropIds_.begin(), dropIds_.end(), drop->myItemId.get()) != dropIds_.end()) return true;
        return false;
    }
    // Only the object it went for counts: whatever stands there after it is gone is not that food.
    if (id < 0 || world.onTileMap(tile.x, tile.y) != id) return false;
    // A switched object is food only while its status is 1; EatFood sets it to 0 when the meal is
    // done.
    return !hasOnOff(id) || world.onTileStatusMap(tile.x, tile.y) == 1;
}

// One search from start to end: it picks the food, walks there, turns and eats, and returns once
// the creature is fed, finds nothing more, sees an enemy or may not go on. The behaviour loop
// waits for it all this time.
Routine AnimalAILookForFood::searchForFoodNearby() {
    lookUp();
    if (!myAi || !myAi->myAgent || !myDamageable) co_return;
    if (const RealWorldTimeLight* clock = RealWorldTimeLight::time;
        clock && get<FarmAnimal>() && clock->currentHour.get() < kFarmBreakfastHour)
        co_return;
    // Being hurt makes a creature hungry, as each meal gives health back.
    if (myDamageable->health.get() < myDamageable->maxHealth) isHungry = true;
    if (myDamageable->health.get() >= myDamageable->maxHealth && !isHungry) {
        co_await nextFrame();
        co_return;
    }
    // Only about one pass in fifteen goes on to the map searches. With the behaviour loop's tick
    // of 0.05 to 0.07 seconds, that is roughly one search a second.
    if (Random::range(0, 15) != 7) {
        co_await nextFrame();
        co_return;
    }
    food_ = lookForFood();
    if (none(food_)) co_return;
    const WorldManager& world = *WorldManager::instance();
    auto idAt = [&](vec3 p) {
        const ivec2 t = tileOf(p);
        return WorldManager::isPositionOnMap(t.x, t.y) ? world.onTileMap(t.x, t.y) : -1;
    };
    // Kept for the whole walk, so that another object put on the same tile is not taken for the
    // food. For a drop the id plays no part.
    int id = idAt(food_);
    NavAgent& agent = *myAi->myAgent;
    agent.setDestination(food_);
    for (;;) {
        if (!isHungry || none(food_) || enemyNear()) break;
        if (!isWhatIWantStillThere(food_, id)) {
            // The food went while the creature was on its way: it looks for another from where it
            // now stands, and gives up only if there is none.
            food_ = lookForFood();
            if (none(food_)) break;
            id = idAt(food_);
            if (myAi->agentRunning()) agent.setDestination(food_);
        } else if (myAi->checkIfHasArrivedAtDestination() && glm::distance(object().position(), food_) < 3) {
            // Arrival alone is not enough to get here, as a creature without a path counts as
            // arrived; it must also be within 3 units of the food.
            co_await faceFood(food_, id);
        }
        if (!myAi->checkIfShouldContinue()) break;
        co_await nextFrame();
    }
    food_ = vec3(0);
}

Routine AnimalAILookForFood::faceFood(vec3 position, int id) {
    NavAgent& agent = *myAi->myAgent;
    // The agent would otherwise turn the creature its own way against the turning done here. It
    // must be switched on again before this routine ends.
    agent.updateRotation = false;
    agent.setDestination(object().position());
    // The most it turns in one step, from 200 degrees a second: 4 degrees for a frame of 0.02
    // seconds.
    const float rate = 200 * Time::delta();
    const auto direction = [&] {
        vec3 d = position - object().position();
        d.y = 0;
        const float length = glm::length(d);
        return length < 1e-5f ? vec3(0) : d / length;
    };
    for (;;) {
        if (!myAi->agentRunning() || !isWhatIWantStillThere(position, id)) break;
        const vec3 want = direction();
        const vec3 facing = object().forward();
        // Within 5 degrees counts as facing the food, and so does standing right on it, where
        // there is no direction to turn to. The clamp keeps a product that rounding pushed just
        // past 1 from making acos return no number.
        if (none(want) ||
            glm::degrees(std::acos(std::clamp(glm::dot(vec3(facing.x, 0, facing.z), want), -1.0f, 1.0f))) <= 5)
            break;
        agent.setDestination(object().position());
        float step = yawOf(want) - yawOf(facing);
        // Takes the short way round: facing 170 and wanting -170 gives -340, which becomes 20, and
        // the clamp then cuts that to one frame's turn.
        step = std::remainder(step, 360.0f);
        step = std::clamp(step, -rate, rate);
        object().setRotation(glm::angleAxis(glm::radians(yawOf(facing) + step), vec3(0, 1, 0)));
        if (!myAi->checkIfShouldContinue()) break;
        co_await nextFrame();
    }
    // The turn may have ended because the food went or the creature was stopped. Clearing food_
    // then ends the search loop as well.
    if (myAi->checkIfShouldContinue() && isWhatIWantStillThere(position, id))
        co_await EatFood(position, id);
    else
        food_ = vec3(0);
    agent.updateRotation = true;
}

Routine AnimalAILookForFood::EatFood(vec3 position, int id) {
    co_await seconds(0.25);
    const WorldManager& world = *WorldManager::instance();
    const TileObjectSettings* rules = !isEatingADrop && id >= 0 ? world.settingsOf(id) : nullptr;
    // A tile object lasts for its full health at 5 a bite: 12 goes to 7, 2 and -3, so three bites.
    // Without settings the first bite finishes it.
    int budget = rules ? static_cast<int>(rules->fullHealth) : 0;
    const ivec2 tile = tileOf(position);
    for (;;) {
        if (!myAi->checkIfShouldContinue() || !isWhatIWantStillThere(position, id)) co_return;
        // Finishing a tile object or biting a drop clears food_, so this is also how a meal ends,
        // one second after its last bite.
        if (none(food_) || enemyNear()) co_return;
        if (isEatingADrop) {
            biteADrop(tile);
        } else {
            budget -= 5;
            RpcEat(tile.x, tile.y);
            if (budget < 1) {
                if (NetworkMapSharer* sharer = NetworkMapSharer::Instance) {
                    // A switched object stays and is only set to 0; anything else is taken off the
                    // tile.
                    if (hasOnOff(id))
                        sharer->RpcOpenCloseTile(tile.x, tile.y, 0);
                    else
                        sharer->RpcUpdateOnTileObject(-1, tile.x, tile.y);
                }
                food_ = vec3(0);
                // For a tile object the health and the feeding count once for the whole meal, not
                // for each bite.
                checkIfStillHungry();
            }
        }
        if (!myAi->checkIfShouldContinue()) {
            co_await nextFrame();
            co_return;
        }
        co_await seconds(1);
    }
}

// Takes one piece from the first edible drop on the tile: one off a stack, or the drop itself when
// it is the last. Clearing food_ limits a visit to one bite, so a creature still hungry must
// search again.
void AnimalAILookForFood::biteADrop(ivec2 tile) {
    for (DroppedItem* drop : WorldManager::instance()->getAllDropsOnTile(tile.x, tile.y)) {
        if (std::find(dropIds_.begin(), dropIds_.end(), drop->myItemId.get()) == dropIds_.end()) continue;
        if (drop->stackAmount.get() > 1)
            drop->stackAmount = drop->stackAmount.get() - 1;
        else
            drop->bury();
        RpcEatADrop();
        food_ = vec3(0);
        break;
    }
    checkIfStillHungry();
}

void AnimalAILookForFood::checkIfStillHungry() {
    if (!myDamageable) return;
    const int health = myDamageable->health.get(), most = myDamageable->maxHealth;
    // A meal gives 20 health, up to the maximum, and only full health ends the hunger: with a
    // maximum of 100, 50 becomes 70 and it stays hungry, while 90 becomes 100 and it is fed.
    if (health < most) myDamageable->health = std::min(health + 20, most);
    if (myDamageable->health.get() >= most) isHungry = false;
    // An owned animal's meal counts toward the day's feeding, and spares its night's search.
    if (FarmAnimal* owned = get<FarmAnimal>()) {
        DailyTaskGenerator::doATask(DailyTaskGenerator::FeedAnimals, 1);
        owned->setEaten(true);
    }
}

void AnimalAILookForFood::onEat(std::int32_t x, std::int32_t y) {
    // Needed here too, as a peer that only shows the bite may not have run onStartServer or a
    // search.
    lookUp();
    if (myAi && myAi->myAnimation) myAi->myAnimation->eat();
    // A tile off the map shows nothing.
    if (WorldManager::isPositionOnMap(x, y)) startRoutine(showBite(x, y));
}

Routine AnimalAILookForFood::showBite(int x, int y) {
    // The tile's view is looked up only after the wait; if it has gone by then, nothing is shown.
    co_await seconds(0.5);
    if (WorldManager* world = WorldManager::instance())
        if (TileObjectView* view = world->findTileObjectInUse(x, y)) view->damage(true, true);
}

// A drop has no tile object to shake, so only the creature's eating is shown.
void AnimalAILookForFood::onEatADrop() {
    lookUp();
    if (myAi && myAi->myAnimation) myAi->myAnimation->eat();
}

REGISTER_BEHAVIOUR(AnimalAILookForFood)

} // namespace fm
