// Drawing the day's three tasks. Every peer draws from a seed made of the mine seeds it holds, then
// keeps only tasks the local player can do today (licences, residents, shops, crops, weather).
#include "animals/AnimalManager.h"
#include "engine/math/Maths.h"
#include "engine/math/Random.h"
#include "input/phone/TransLoader.h"
#include "items/catalogue/Inventory.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "progression/licences/LicenceManager.h"
#include "progression/tasks/DailyTaskGenerator.h"
#include "residents/NPCManager.h"
#include "time/RealWorldTimeLight.h"
#include "town/TownManager.h"
#include "ui/hud/CurrencyWindows.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"
#include "world/objects/TileObjectSettings.h"

#include <algorithm>
#include <functional>

namespace fm {

namespace {
using G = DailyTaskGenerator;
using L = LicenceTypes;

// Resident numbers and work places the rules look at.
constexpr int kPlantKeeper = 0, kShopKeeper = 1, kTrader = 3, kTailor = 4;
constexpr int kClothShop = 6, kFurnitureShop = 10, kPlantShop = 11;

// Random::range leaves out its upper bound, so one is added here: drawInclusive(3, 5) can give 3,
// 4 or 5.
int drawInclusive(int a, int b) { return Random::range(a, b + 1); }

bool held(L kind) { return LicenceManager::currentLevel(static_cast<int>(kind)) >= 1; }

// Without a world the day counts as 1, the value for which selling() is false, so the sell kinds
// drop out as well.
int weekday() {
    const WorldManager* world = WorldManager::instance();
    return world ? world->day : 1;
}

bool off(int resident) { return NPCManager::isDayOff(resident, weekday()); }

// Day 1 rules out each kind that needs a sale, whatever the single residents' days off are.
// BuyItems and the shop purchases do not ask this.
bool selling() { return weekday() != 1; }

// Zero without a world keeps HarvestCrops and SellCrops from being drawn, as both need at least 4
// grown crops.
int grownCrops() {
    const WorldManager* world = WorldManager::instance();
    return world ? world->completedCropChecker : 0;
}

// No clock object counts as dry weather, so WaterCrops then depends on the Farming licence alone.
bool raining() { return RealWorldTimeLight::time && RealWorldTimeLight::time->rainOn(); }

// Gives an empty string when there is no inventory or no money item. The task text then carries
// the amount with no name after it, and the draw goes on.
std::string moneyName() {
    const Inventory* pockets = Inventory::instance();
    const InventoryItem* money = pockets ? pockets->item(pockets->moneyItem) : nullptr;
    return money ? TransLoaderHalper::ToTrans(money->itemName) : std::string();
}

/// A task text: the English pattern translated, then {0} the amount and {1} a name put in.
std::string say(const char* pattern, int n, const std::string& name = {}) {
    return TransLoaderHalper::ToTransFilled(pattern, {std::to_string(n), name});
}

/// One kind's rule: whether it may be drawn today, its amount range (and a factor on the drawn
/// amount), its text and its reward from the amount.
struct Rule {
    int kind;
    std::function<bool()> condition;
    // Both bounds can be drawn. The factor is applied after the draw: SellItems with 2, 5 and 1000
    // asks for 2000, 3000, 4000 or 5000, never a sum in between. A factor of 1000 also tells
    // generateTask to put the money's name into the text.
    int low, high, factor;
    const char* pattern;
    // Receives the amount after the factor, which is why the money rows divide by 1000 first: 3000
    // gives 3000 / 1000 * 100 = 300.
    std::function<int(int)> reward;
};

// The points are captured by value because the returned function lives on in the static table,
// long after this call has ended.
std::function<int(int)> per(int points) {
    return [points](int n) { return n * points; };
}
// For kinds whose reward does not grow with the amount: cooking 1 or 2 meat gives 20 either way.
std::function<int(int)> flat(int points) {
    return [points](int) { return points; };
}
// Copied into the table on the first call of rules(), so that call must come after this constant
// has been initialised.
const std::function<bool()> always = [] { return true; };

// Built once, on the first call. The conditions are stored as functions and not as results, so
// each draw asks for the licences, days off and weather of that moment. A row's position has no
// effect on its chance, since the kind number is drawn first and the row looked up afterwards. The
// bounds and the factor stand in the order low, high, factor.
const std::vector<Rule>& rules() {
    static const std::vector<Rule> table = {
        {G::TalkToPeople, [] { return NPCManager::movedInCount() >= 1; }, 1, 3, 1, "Chat with {0} residents", per(10)},
        {G::CollectShells, always, 5, 9, 1, "Collect {0} Shells", per(10)},
        {G::BuryFruit, always, 3, 4, 1, "Bury {0} Fruit", per(10)},
        {G::SellShells, [] { return selling() && !off(kTrader); }, 5, 9, 1, "Sell {0} Shells", per(10)},
        {G::SellFruit, [] { return selling() && !off(kTrader); }, 3, 4, 1, "Sell {0} Fruit", per(10)},
        {G::SoilMover, [] { return held(L::Excavation); }, 3, 4, 1, "Dig up dirt {0} times", per(10)},
        {G::PlantWildSeeds, always, 3, 4, 1, "Plant {0} Wild Seeds", per(10)},
        {G::DoAFavourSomeone, always, 1, 1, 1, "Do a job for someone", flat(100)},
        {G::CatchBugs, always, 3, 4, 1, "Catch {0} Bugs", per(20)},
        {G::SellBugs, [] { return selling() && !off(kTrader); }, 3, 4, 1, "Sell {0} Bugs", per(20)},
        {G::EatSomething, always, 1, 1, 1, "Eat something", flat(10)},
        {G::CraftAnything, always, 2, 3, 1, "Craft {0} Items", per(10)},
        {G::SellItems, [] { return selling() && !off(kShopKeeper); }, 2, 5, 1000, "Make {0} {1}",
         [](int n) { return n / 1000 * 100; }},
        {G::BuyItems, always, 1, 3, 1000, "Spend {0} {1}", [](int n) { return n / 1000 * 100; }},
        {G::CookMeat, always, 1, 2, 1, "Cook {0} meat", flat(20)},
        {G::PlantSeeds, [] { return held(L::Farming); }, 3, 6, 1, "Plant {0} crop seeds", per(45)},
        {G::CookSomeFruit, always, 1, 2, 1, "Cook {0} fruit", flat(20)},
        {G::CookAtCookingTable, always, 1, 1, 1, "Cook something at the Cooking table", flat(100)},
        {G::PlantTreeSeed, always, 1, 3, 1, "Plant {0} tree seeds", per(25)},
        {G::WaterCrops, [] { return held(L::Farming) && !raining(); }, 3, 6, 1, "Water {0} crops", per(25)},
        {G::SmashRocks, [] { return held(L::Mining); }, 3, 6, 1, "Smash {0} rocks", per(15)},
        {G::CollectOre, [] { return held(L::Mining); }, 3, 6, 1, "Smash {0} ore rocks", per(25)},
        {G::SmeltOre, [] { return held(L::Mining); }, 1, 2, 1, "Smelt some ore into a bar", per(50)},
        {G::GrindObjects, [] { return NPCManager::hasMovedIn(kShopKeeper) && held(L::Mining); }, 2, 3, 1,
         "Grind {0} stones", per(15)},
        {G::ChopDownTree, [] { return held(L::Logging); }, 2, 4, 1, "Cut down {0} trees", per(15)},
        {G::ChopDownStump, [] { return held(L::Logging); }, 2, 4, 1, "Clear {0} tree stumps", per(10)},
        {G::CutPlanks, [] { return held(L::Logging); }, 5, 8, 1, "Saw {0} planks", per(5)},
        {G::CatchFish, [] { return held(L::Fishing); }, 3, 4, 1, "Catch {0} Fish", per(35)},
        {G::SellFish, [] { return selling() && held(L::Fishing) && !off(kTrader); }, 3, 4, 1, "Sell {0} Fish", per(35)},
        {G::CutGrass, [] { return held(L::Logging); }, 8, 14, 1, "Clear {0} grass", flat(25)},
        {G::PetAnimals, [] { return AnimalManager::anyFarmAnimalActive(); }, 1, 1, 1, "Pet an animal", flat(10)},
        {G::BuyShirt, [] { return TownManager::hasShopFloor(kClothShop) && !off(kTailor); }, 1, 1, 1,
         "Buy some new clothes", flat(25)},
        {G::BuyFurniture, [] { return TownManager::hasShopFloor(kFurnitureShop) && !off(kTrader); }, 1, 1, 1,
         "Buy some new furniture", flat(25)},
        {G::BuyWallpaper, [] { return TownManager::hasShopFloor(kFurnitureShop) && !off(kTrader); }, 1, 1, 1,
         "Buy some new wallpaper", flat(25)},
        {G::BuyFlooring, [] { return TownManager::hasShopFloor(kFurnitureShop) && !off(kTrader); }, 1, 1, 1,
         "Buy some new flooring", flat(25)},
        {G::HarvestCrops, [] { return grownCrops() >= 4 && held(L::Farming); }, 4, 10, 1, "Harvest {0} crops", per(45)},
        {G::SellCrops, [] { return selling() && grownCrops() >= 4 && held(L::Farming); }, 4, 10, 1, "Sell {0} crops",
         per(25)},
        {G::BuySeeds, [] { return TownManager::hasShopFloor(kPlantShop) && !off(kPlantKeeper); }, 3, 6, 1,
         "Buy {0} seeds", per(5)},
        {G::CraftATool, always, 1, 1, 1, "Craft a new tool", flat(100)},
        {G::UseCompostBin, [] { return LicenceManager::currentLevel(static_cast<int>(L::Farming)) >= 2; }, 1, 1, 1,
         "Compost something", flat(25)},
        {G::TrapAnAnimal, [] { return held(L::AnimalTrapping); }, 1, 1, 1, "Trap an animal and deliver it", flat(100)},
        {G::HuntAnimals, [] { return held(L::Hunting); }, 2, 5, 1, "Hunt {0} animals", per(25)},
        {G::BuyATool, [] { return !off(kShopKeeper); }, 1, 1, 1, "Buy a new tool", flat(10)},
        {G::BreakATool, [] { return Inventory::instance() && Inventory::instance()->checkIfToolNearlyBroken(); }, 1, 1,
         1, "Break a tool", flat(25)},
        {G::DigUpTreasure, [] { return held(L::MetalDetecting); }, 1, 2, 1, "Find some burried treasure", per(30)},
    };
    return table;
}

// The first row with the kind wins, so a second row for the same kind would never be used. Harvest
// and the two travel kinds have no row because generateTask builds them itself; for other kinds
// without one, the null makes it draw again.
const Rule* ruleOf(int kind) {
    for (const Rule& rule : rules())
        if (rule.kind == kind) return &rule;
    return nullptr;
}

// Null when there is no world; callers test the result before they read from it.
const TileObjectSettings* objectSettings(int tileObjectId) {
    const WorldManager* world = WorldManager::instance();
    return world ? world->settingsOf(tileObjectId) : nullptr;
}

/// The item a harvest of the object gives, or none.
const InventoryItem* harvestDropOf(int tileObjectId) {
    const TileObjectSettings* settings = objectSettings(tileObjectId);
    const Inventory* pockets = Inventory::instance();
    if (!settings || !pockets || settings->growth.harvestDrop.empty()) return nullptr;
    return pockets->item(pockets->idOfKey(settings->growth.harvestDrop));
}

/// A Harvest task for the object: N of its drop, or the object itself when it has none.
void fillHarvest(Task& task, int n, int tileObjectId) {
    task.taskTypeId = G::Harvest;
    task.tileObjectToInteract = tileObjectId;
    task.requiredPoints = n;
    // Ten points for each item of the final amount, so 12 items give 120.
    task.reward = n * 10;
    if (const InventoryItem* drop = harvestDropOf(tileObjectId)) {
        task.missionText = say("Harvest {0} {1}", n, TransLoaderHalper::ToTrans(drop->itemName));
    } else {
        // With no drop to name, the text is the verb and the object's own name, and the amount is
        // not shown. The space after the verb belongs to the text that is translated, so changing
        // it changes the lookup.
        const TileObjectSettings* settings = objectSettings(tileObjectId);
        task.missionText =
            TransLoaderHalper::ToTrans("Harvest ") + (settings ? TransLoaderHalper::ToTrans(settings->name) : "");
    }
}
} // namespace

// Returns -1 for an empty list, which generateTask takes as a reason to draw again. The upper
// bound is left out of the range, so the index stays within the list.
int DailyTaskGenerator::generateRandomHarvestable() {
    if (harvestables.empty()) return -1;
    const int r = Random::range(0, static_cast<int>(harvestables.size()));
    return ObjectTables::objectId(harvestables[r]);
}

// Draws until a kind passes its rule and the check for doubles, starting each round with a fresh
// Task so nothing of a rejected one remains. The loop has no other way out; the rows marked
// `always` are what can still pass on a day when all other conditions fail. Rejected rounds use up
// random numbers too, so two peers with the same seed but different licences can end up with
// different tasks.
Task DailyTaskGenerator::generateTask(int taskIdMax) {
    for (;;) {
        Task task;
        // The upper bound is left out, so passing KindCount covers the kinds from 1 to KindCount -
        // 1. Kind 0 is never drawn.
        const int kind = Random::range(1, taskIdMax);
        task.taskTypeId = kind;
        task.missionText = "No mission set";
        if (kind == Harvest) {
            // The amount is drawn before the object. Swapping the two would change which tasks a
            // given seed leads to.
            int n = drawInclusive(3, 5);
            const int object = generateRandomHarvestable();
            if (object < 0) continue;
            const TileObjectSettings* settings = objectSettings(object);
            // Counts each harvest spot of the object: a draw of 4 with 3 spots asks for 12.
            // Missing settings or a spot count below 1 count as one spot, so the amount cannot
            // fall to zero.
            n *= std::max(settings ? settings->growth.harvestSpots : 1, 1);
            fillHarvest(task, n, object);
        } else if (kind == TravelDistance || kind == TravelDistanceOnVehicle) {
            if (kind == TravelDistanceOnVehicle && !held(L::Vehicle)) continue;
            // Two draws: the multiple of 500, then a divisor that is always 1.
            const int steps = drawInclusive(1, 2);
            const int divisor = drawInclusive(1, 1);
            // Gives 500 or 1000 metres; the reward is 50 for either.
            const int n = steps * 500 / divisor;
            task.requiredPoints = n;
            task.missionText = say(kind == TravelDistance ? "Travel {0}m on foot." : "Travel {0}m by vehicle", n);
            task.reward = 50;
        } else {
            const Rule* rule = ruleOf(kind);
            if (!rule || !rule->condition()) continue;
            // A row with equal bounds takes its amount without a draw and so uses no random
            // number. Widening such a row shifts the draws that follow it.
            int n = rule->low == rule->high ? rule->low : drawInclusive(rule->low, rule->high);
            // Never asks for more crops than are grown: with 6 grown, a draw of 9 becomes 6. The
            // rows' condition has already made sure of at least 4, so the cap cannot go below the
            // lower bound.
            if (kind == HarvestCrops || kind == SellCrops) n = std::min(n, grownCrops());
            // Must come before the text and the reward, as both expect the full amount.
            n *= rule->factor;
            task.requiredPoints = std::max(n, 1);
            task.missionText = say(rule->pattern, n, rule->factor == 1000 ? moneyName() : std::string());
            task.reward = rule->reward(n);
        }
        // Asked last, so a kind that failed its own condition never gets this far.
        if (checkIfTaskDoubled(task.taskTypeId)) continue;
        return task;
    }
}

// Fixed tasks without a random draw: 0 is a harvest, 1 is bugs, and other numbers give crafting.
// The rewards are set by hand and can be higher than the table's: 2 bugs give 50 here, where
// per(20) would give 40.
Task DailyTaskGenerator::firstDayTask(int firstDailyTaskNo) {
    Task task;
    switch (firstDailyTaskNo) {
    case 0:
        fillHarvest(task, 3, harvestables.empty() ? -1 : ObjectTables::objectId(harvestables.front()));
        task.reward = 30;
        break;
    case 1:
        task.taskTypeId = CatchBugs;
        task.requiredPoints = 2;
        task.missionText = say("Catch {0} Bugs", 2);
        task.reward = 50;
        break;
    default:
        task.taskTypeId = CraftAnything;
        task.requiredPoints = 1;
        task.missionText = say("Craft {0} Items", 1);
        task.reward = 25;
        break;
    }
    return task;
}

// The order matters: the seed is set before the first draw, the list of doubles is emptied so the
// last set does not block kinds, and the storage is created before tasks are written into it.
// Completion is loaded only when all three tasks exist.
void DailyTaskGenerator::drawSet() {
    const NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    // The sum wraps round on overflow, which plain signed addition does not guarantee, so large
    // seeds still give peers the same number. Without a sharer the seed is 0 and the draws start
    // from the same point each time.
    const std::int32_t seed = sharer ? math::wrapAdd(sharer->mineSeed.get(), sharer->tomorrowsMineSeed) : 0;
    Random::seed(seed);
    doublesCheck.clear();
    currentTasks.emplace();
    for (int i = 0; i < 3; ++i) {
        (*currentTasks)[i] = generateTask(KindCount);
        showTask(i);
    }
    if (CurrencyWindows::currency) CurrencyWindows::currency->closeJournal();
    loadDailyTaskCompletion();
}

} // namespace fm
