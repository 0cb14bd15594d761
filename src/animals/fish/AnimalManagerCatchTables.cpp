// The catch tables: every fish, bug and sea creature of the catalogue sorted by the places its
// season-and-time record names, into seven fish waters, seven bug lands and three sea-creature waters.
// The swimming fish and flying bugs draw their species from them, and the field guide, letters and
// residents' requests read their place and time texts from them.
#include "animals/AnimalManager.h"

#include "engine/math/Maths.h"
#include "engine/math/Random.h"
#include "generation/island/GenerateMap.h"
#include "input/phone/TransLoader.h"
#include "items/catalogue/Inventory.h"
#include "progression/pedia/PediaManager.h"
#include "time/RealWorldTimeLight.h"
#include "world/grid/WorldManager.h"

#include <array>
#include <cctype>

namespace fm {

namespace {

using Land = SeasonAndTime::LandLocation;
using Water = SeasonAndTime::WaterLocation;

// Tile type numbers compared with `groundAt`, which gives -1 when it has no answer, so an unknown
// tile matches neither.
constexpr int kMangroveGround = 14, kSandGround = 3;
/// World z at which the shallows' fish turn from the southern to the northern ocean's.
constexpr int kNorthernShallowsZ = 1002;

/// The list indices of `catchTables()`.
enum List {
    // The order must match the pointers returned by `catchTables()`: list i is handed to table i
    // with no other check, so a place added to one has to be added at the same index in the other.
    Tropics,
    Bushland,
    Pines,
    Desert,
    Plains,
    UndergroundBugs,
    ReefBugs,
    NorthOcean,
    SouthOcean,
    Rivers,
    Mangroves,
    Billabongs,
    UndergroundLake,
    ReefFish,
    SeaCreatures,
    RiverCreatures,
    ReefCreatures,
    ListCount
};

using Lists = std::array<std::vector<int>, ListCount>;

// A water without a case gives -1, which `addTo` drops, so an unhandled place adds nothing.
int fishList(Water place) {
    switch (place) {
    case Water::NorthOcean:
        return NorthOcean;
    case Water::SouthOcean:
        return SouthOcean;
    case Water::Rivers:
        return Rivers;
    case Water::Mangroves:
        return Mangroves;
    case Water::Billabongs:
        return Billabongs;
    case Water::UndergroundLake:
        return UndergroundLake;
    case Water::ReefIsland:
        return ReefFish;
    }
    return -1;
}

// Folds the seven waters into three lists: both oceans share one, the reef has its own, and all
// inland waters, the underground lake included, count as river.
int creatureList(Water place) {
    switch (place) {
    case Water::NorthOcean:
    case Water::SouthOcean:
        return SeaCreatures;
    case Water::Rivers:
    case Water::Mangroves:
    case Water::Billabongs:
    case Water::UndergroundLake:
        return RiverCreatures;
    case Water::ReefIsland:
        return ReefCreatures;
    }
    return -1;
}

// `All` means the five surface lands only. A bug of the mine or the reef island has to name that
// place itself.
void addToLists(Lists& lists, Land place, int id) {
    static constexpr int surface[] = {Bushland, Tropics, Pines, Plains, Desert};
    switch (place) {
    case Land::All:
        for (int list : surface) lists[static_cast<std::size_t>(list)].push_back(id);
        return;
    case Land::Bushland:
        lists[Bushland].push_back(id);
        return;
    case Land::Tropics:
        lists[Tropics].push_back(id);
        return;
    case Land::Pines:
        lists[Pines].push_back(id);
        return;
    case Land::Plains:
        lists[Plains].push_back(id);
        return;
    case Land::Desert:
        lists[Desert].push_back(id);
        return;
    case Land::Underground:
        lists[UndergroundBugs].push_back(id);
        return;
    case Land::ReefIsland:
        lists[ReefBugs].push_back(id);
        return;
    }
}

// Ids are appended without looking for duplicates: a creature naming both Rivers and Mangroves
// enters the river creature list twice.
void addTo(Lists& lists, int list, int id) {
    if (list >= 0) lists[static_cast<std::size_t>(list)].push_back(id);
}

/// A machine gives back as many results as the fish is worth in them, and at least one.
void setFishChangeCycles(InventoryItem& fish, const Inventory& catalogue) {
    if (!fish.itemChange) return;
    for (ItemChangeRule& rule : fish.itemChange->changesAndTheirChanger) {
        const int into = catalogue.idOfKey(rule.changesInto);
        const InventoryItem* result = catalogue.isRealItem(into) ? catalogue.item(into) : nullptr;
        // The quotient is rounded down and one is added: a fish worth 1000 turned into an item
        // worth 300 gives 3 + 1 = 4. A missing or worthless result gives 1, which also keeps the
        // division away from zero.
        rule.cycles = result && result->value > 0 ? fish.value / result->value + 1 : 1;
    }
}

bool holds(const LootTimeWeatherMaster& table, int id) { return table.isBugOrFishInTable(id); }

// The order of the arguments decides when several tables hold the id: the earliest wins. Null
// means none does.
const LootTimeWeatherMaster* firstHolder(std::initializer_list<const LootTimeWeatherMaster*> tables, int id) {
    for (const LootTimeWeatherMaster* table : tables)
        if (holds(*table, id)) return table;
    return nullptr;
}

ivec2 truncatedTile(vec3 position) { return {math::truncate(position.x) / 2, math::truncate(position.z) / 2}; }

// Without a map everything counts as bushland, which leads the lookups below to their default
// tables.
int biomeAt(ivec2 tile) {
    const GenerateMap* map = GenerateMap::instance();
    return map ? map->checkBiomType(tile.x, tile.y) : GenerateMap::Bushland;
}

int groundAt(ivec2 tile) {
    const WorldManager* world = WorldManager::instance();
    return world ? world->tileTypeMap.get(tile.x, tile.y, -1) : -1;
}

// A missing clock counts as neither in the mine nor away, so the lookups fall back to the ground
// and biome.
bool inMine() { return RealWorldTimeLight::time && RealWorldTimeLight::time->underGround.get(); }
bool onVisitingIsland() { return RealWorldTimeLight::time && RealWorldTimeLight::time->offIsland.get(); }

} // namespace

// The pointers lead to this manager's own members, so filling through them changes the manager,
// and they must not outlive it. Their order is that of the `List` indices.
std::vector<LootTimeWeatherMaster*> AnimalManager::catchTables() {
    return {&topicalBugs,
            &bushlandBugs,
            &pineLandBugs,
            &desertBugs,
            &plainsBugs,
            &underGroundBugs,
            &reefIslandBugs,
            &northernOceanFish,
            &southernOceanFish,
            &riverFish,
            &mangroveFish,
            &billabongFish,
            &undergroundFish,
            &reefIslandFish,
            &underWaterOceanCreatures,
            &underWaterRiverCreatures,
            &offIslandUnderWaterCreatures};
}

// Works in two passes: the whole catalogue is first sorted into fresh local lists, then each table
// is filled once from its finished list, even when that list is empty. Without a catalogue the
// tables are left untouched.
void AnimalManager::populateFishingTables() {
    Inventory* catalogue = Inventory::instance();
    if (!catalogue) return;
    Lists lists;
    for (InventoryItem& item : catalogue->allItems) {
        const int id = item.getItemId();
        // The kinds exclude one another in this order: an item with a fish record is sorted as a
        // fish whatever else it carries. The cycles are written into the catalogue's item itself,
        // which is why the loop takes it by non-const reference.
        if (item.fish) {
            setFishChangeCycles(item, *catalogue);
            for (Water place : item.fish->mySeason.myWaterLocation) addTo(lists, fishList(place), id);
        } else if (item.bug) {
            for (Land place : item.bug->mySeason.myLandLocation) addToLists(lists, place, id);
        } else if (item.underwaterCreature) {
            for (Water place : item.underwaterCreature->mySeason.myWaterLocation) addTo(lists, creatureList(place), id);
        }
    }
    const std::vector<LootTimeWeatherMaster*> tables = catchTables();
    for (std::size_t i = 0; i < tables.size(); ++i) tables[i]->populateTable(lists[i], *catalogue);
}

// Names one place only. A fish of both the northern and southern oceans gets the northern name,
// since that table is asked first; `pediaPlaces` is the one that joins several.
std::string AnimalManager::fillAnimalLocation(const InventoryItem& item) const {
    const int id = item.getItemId();
    if (item.fish)
        if (const auto* table =
                firstHolder({&northernOceanFish, &southernOceanFish, &riverFish, &mangroveFish, &undergroundFish}, id))
            return table->locationName;
    if (item.bug)
        if (const auto* table = firstHolder({&bushlandBugs, &desertBugs, &pineLandBugs, &plainsBugs, &topicalBugs,
                                             &underGroundBugs, &reefIslandBugs},
                                            id))
            return table->locationName;
    return "unknown location";
}

// The hours come from the first table holding the item. A bug living only underground or on the
// reef island is in none of the tables asked and reads "all day".
std::string AnimalManager::fillAnimalTimeOfDay(const InventoryItem& item) const {
    const int id = item.getItemId();
    if (item.fish)
        if (const auto* table = firstHolder({&northernOceanFish, &southernOceanFish, &riverFish, &mangroveFish}, id))
            return table->getTimeOfDayFound(id);
    if (item.bug)
        if (const auto* table = firstHolder({&bushlandBugs, &desertBugs, &pineLandBugs, &plainsBugs, &topicalBugs}, id))
            return table->getTimeOfDayFound(id);
    return "all day";
}

// Looks at the five surface lands only. A bug in all five gives the single word for everywhere,
// one in two gives both names joined by " & ", and one in none gives an empty text, which
// `pediaPlaces` uses as its sign to try the mine and the reef.
std::string AnimalManager::bugPediaPlaces(const InventoryItem& item) const {
    const int id = item.getItemId();
    const LootTimeWeatherMaster* lands[] = {&topicalBugs, &desertBugs, &bushlandBugs, &pineLandBugs, &plainsBugs};
    bool everywhere = true;
    for (const LootTimeWeatherMaster* land : lands) everywhere = everywhere && holds(*land, id);
    if (everywhere) return capitaliseFirstLetter("everywhere");
    std::string text;
    for (const LootTimeWeatherMaster* land : lands) {
        if (!holds(*land, id)) continue;
        if (!text.empty()) text += " & ";
        text += capitaliseFirstLetter(land->locationName);
    }
    return text;
}

void AnimalManager::fillBugPediaEntry(const InventoryItem& item) const {
    PediaManager* pedia = PediaManager::manage;
    if (pedia && pedia->locationText) pedia->locationText->setText(bugPediaPlaces(item));
}

std::string AnimalManager::pediaPlaces(const InventoryItem& item) const {
    const int id = item.getItemId();
    // An item with both records is treated as a fish, matching how `populateFishingTables` sorts
    // it.
    if (item.bug && !item.fish) {
        std::string lands = bugPediaPlaces(item);
        if (!lands.empty()) return lands;
        if (const auto* table = firstHolder({&underGroundBugs, &reefIslandBugs}, id))
            return capitaliseFirstLetter(table->locationName);
        return {};
    }
    // Whatever is not a fish is looked up among the underwater creatures, so an item that is no
    // catch at all ends with an empty text.
    const std::vector<const LootTimeWeatherMaster*> waters =
        item.fish ? std::vector<const LootTimeWeatherMaster*>{&northernOceanFish, &southernOceanFish, &riverFish,
                                                              &mangroveFish,      &billabongFish,     &undergroundFish,
                                                              &reefIslandFish}
                  : std::vector<const LootTimeWeatherMaster*>{&underWaterOceanCreatures, &underWaterRiverCreatures,
                                                              &offIslandUnderWaterCreatures};
    std::string text;
    for (const LootTimeWeatherMaster* water : waters) {
        if (!holds(*water, id)) continue;
        if (!text.empty()) text += " & ";
        text += capitaliseFirstLetter(water->locationName);
    }
    return text;
}

// A found translation is returned exactly as it stands. Otherwise whatever the lookup left in
// `translated` is used with its first character raised, and an empty text stays empty. The cast to
// unsigned char is needed because `toupper` is undefined for negative values.
std::string AnimalManager::capitaliseFirstLetter(const std::string& text) {
    std::string translated;
    if (TransLoaderHalper::TryToTrans(text, translated)) return translated;
    if (!translated.empty()) translated[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(translated[0])));
    return translated;
}

// The tests run from the strongest to the weakest: mine, visited island, mangrove ground, then
// biome. Mangrove ground therefore wins over whatever biome lies under it, and any biome not
// listed counts as river.
LootTimeWeatherMaster& AnimalManager::fishTableAt(vec3 position) {
    if (inMine()) return undergroundFish;
    if (onVisitingIsland()) return reefIslandFish;
    const ivec2 tile = truncatedTile(position);
    if (groundAt(tile) == kMangroveGround) return mangroveFish;
    switch (biomeAt(tile)) {
    case GenerateMap::WarmOcean:
        return northernOceanFish;
    case GenerateMap::ColdOcean:
    case GenerateMap::RockyIsland:
        return southernOceanFish;
    case GenerateMap::BillabongWater:
        return billabongFish;
    case GenerateMap::OceanShallows:
        // z = 1001.9 is cut to 1001 and still gives the southern fish; from 1002 on it is the
        // northern ones.
        return math::truncate(position.z) < kNorthernShallowsZ ? southernOceanFish : northernOceanFish;
    default:
        return riverFish;
    }
}

// True just where `fishTableAt` would reach its shallows case. It repeats the same exclusions, so
// a change to the order or tests there has to be made here too.
bool AnimalManager::fishInShallows(vec3 position) const {
    if (inMine() || onVisitingIsland()) return false;
    const ivec2 tile = truncatedTile(position);
    return groundAt(tile) != kMangroveGround && biomeAt(tile) == GenerateMap::OceanShallows;
}

// The visited island is asked before the mine, so with both flags set the reef bugs are drawn,
// whereas `fishTableAt` would give the mine's fish.
LootTimeWeatherMaster& AnimalManager::bugTableAt(vec3 position) {
    if (onVisitingIsland()) return reefIslandBugs;
    if (inMine()) return underGroundBugs;
    switch (biomeAt(truncatedTile(position))) {
    case GenerateMap::Tropical:
        return topicalBugs;
    case GenerateMap::Desert:
        return desertBugs;
    case GenerateMap::PineForest:
        return pineLandBugs;
    case GenerateMap::Plains:
        return plainsBugs;
    default:
        return bushlandBugs;
    }
}

LootTimeWeatherMaster& AnimalManager::underWaterTableAt(vec3 position) {
    if (onVisitingIsland()) return offIslandUnderWaterCreatures;
    const ivec2 tile = truncatedTile(position);
    switch (biomeAt(tile)) {
    case GenerateMap::RockyIsland:
    case GenerateMap::WarmOcean:
    case GenerateMap::ColdOcean:
    case GenerateMap::OceanShallows:
        return underWaterOceanCreatures;
    default:
        // Sand outside the ocean biomes still counts as sea, so the ground type is asked only
        // after the biome has failed to settle it.
        return groundAt(tile) == kSandGround ? underWaterOceanCreatures : underWaterRiverCreatures;
    }
}

// Each missing source is replaced on its own, so a draw works before the world or clock exists:
// month 1, hour 12 and sunset at 18. The table then chooses by month, hour and sunset.
int AnimalManager::drawSpecies(LootTimeWeatherMaster& table) {
    const WorldManager* world = WorldManager::instance();
    const RealWorldTimeLight* time = RealWorldTimeLight::time;
    const int month = world ? world->month : 1;
    const int hour = time ? time->currentHour.get() : 12;
    const int sunset = time ? time->getSunSetTime() : 18;
    return table.getInventoryItem(month, hour, sunset);
}

} // namespace fm
