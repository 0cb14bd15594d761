#pragma once
// ItemParts: the optional kind parts an item definition may carry. Each part's rules belong to the
// system that uses it (wearing, crafting, eating, machines, creatures, relics); the catalogue only
// holds the authored facts, so every system reads them from the one definition.
#include "engine/core/Fields.h"
#include "engine/math/Vec.h"
#include "trade/crafting/Recipe.h"

#include <string>
#include <vector>

namespace fm {

/// When and where a creature or relic is found: seasons (0 all, 1 summer, 2 autumn, 3 winter,
/// 4 spring), times of day (0 all, 1 morning, 2 day, 3 night), rarity (0 common .. 4 super rare), and
/// for a creature the lands a bug lives on and the waters a fish or sea creature lives in. The catch
/// tables are built from these places.
struct SeasonAndTime {
    enum class Season { All = 0, Summer = 1, Autum = 2, Winter = 3, Spring = 4 };
    enum class TimeOfDay { All = 0, Morning = 1, Day = 2, Night = 3 };
    enum class Rarity { Common = 0, Uncommon = 1, Rare = 2, VeryRare = 3, SuperRare = 4 };
    /// All stands for the five surface lands, never the mine or the visiting island.
    enum class LandLocation {
        All = 0,
        Bushland = 1,
        Tropics = 2,
        Pines = 3,
        Plains = 4,
        Desert = 5,
        Underground = 6,
        ReefIsland = 7
    };
    enum class WaterLocation {
        NorthOcean = 0,
        SouthOcean = 1,
        Rivers = 2,
        Mangroves = 3,
        Billabongs = 4,
        UndergroundLake = 5,
        ReefIsland = 6
    };
    std::vector<Season> mySeasons;
    std::vector<TimeOfDay> myTimeOfDay;
    Rarity myRarity = Rarity::Common;
    std::vector<LandLocation> myLandLocation;
    std::vector<WaterLocation> myWaterLocation;
    FIELDS(mySeasons, myTimeOfDay, myRarity, myLandLocation, myWaterLocation)
};

/// Something worn, or a wall or floor covering: which body slot it fills, the worn model and colour,
/// how hair sits under it, and what a worn idol adds to movement. The appearance code reads it.
struct Equipable {
    bool cloths = false, hat = false, face = false, shirt = false, dress = false, pants = false, shoes = false,
         idol = false;
    bool flooring = false, wallpaper = false;
    bool useOwnSprite = false;
    /// Address of the model worn on the head or face (hats and face items).
    std::string hatPrefab;
    /// The cloth colour (palette name or hex), the shirt's own worn model, and the other worn model of
    /// trousers or shoes; empty for none.
    std::string pathMaterial, pathShirtMesh, pathUseAltMesh;
    /// Under a head item: hair style 0 instead of the own one, no hair at all, or the own hair unchanged.
    bool useHelmetHair = false, hideHair = false, useRegularHair = false;
    /// What a worn idol adds to the wearer's jump, swim speed and run speed.
    float jumpDif = 0, swimSpeedDif = 0, runSpeedDif = 0;
    int healthSoak = 0;
    float staminaSoak = 0;
    FIELDS(cloths, hat, face, shirt, dress, pants, shoes, idol, flooring, wallpaper, useOwnSprite, hatPrefab,
           pathMaterial, pathShirtMesh, pathUseAltMesh, useHelmetHair, hideHair, useRegularHair, jumpDif, swimSpeedDif,
           runSpeedDif, healthSoak, staminaSoak)
    /// True when an item may go into a slot of these kinds: the empty hand (-1) always, an item that
    /// is not worn never, otherwise when slot and item share a kind (face, idol, hat, shirt, pants, shoes).
    bool canEquipInThisSlot(int inventoryId) const;
};

/// A buff a food gives: its type (0 health regeneration, 1 stamina regeneration ...), level and length.
struct GivesBuff {
    int myType = 0, myLevel = 1, seconds = 0;
    FIELDS(myType, myLevel, seconds)
};

/// Food or drink: what eating it restores, for how long, and which buffs it gives.
struct Consumeable {
    static constexpr int healthRegen = 0, staminaRegen = 1;
    int durationSeconds = 0;
    float staminaGain = 0;
    int healthGain = 0;
    bool givesTempPoints = false;
    float tempStaminaGain = 0;
    int tempHealthGain = 0;
    std::vector<GivesBuff> myBuffs;
    bool isMeat = false, isFruit = false, isVegitable = false, isAnimalProduct = false;
    /// A special food: eating it widens the stomach by one for good, up to two in all.
    bool specialSnag = false;
    FIELDS(durationSeconds, staminaGain, healthGain, givesTempPoints, tempStaminaGain, tempHealthGain, myBuffs, isMeat,
           isFruit, isVegitable, isAnimalProduct, specialSnag)
};

/// Processing by a machine: the machine's tile object key, what comes out, how many and how long.
/// A deposit of `amountNeeded` runs `cycles` cycles; each waits `daysToComplete` nights, then
/// `secondsToComplete` real seconds, and ejects one result: `changesInto`, or a fresh draw from the
/// loot table `changesWhenCompleteTable` when one is named.
struct ItemChangeRule {
    std::string machine;
    std::string changesInto;
    int amountNeeded = 1, amountGiven = 1, daysToComplete = 0, secondsToComplete = 5;
    int cycles = 1;
    std::string changesWhenCompleteTable;
    /// The daily task a deposit counts toward (0 none), and the skill it trains when `givesXp`.
    int taskType = 0;
    bool givesXp = false;
    int xPType = 0;
    FIELDS(machine, changesInto, amountNeeded, amountGiven, daysToComplete, secondsToComplete, cycles,
           changesWhenCompleteTable, taskType, givesXp, xPType)
};

struct ItemChange {
    std::vector<ItemChangeRule> changesAndTheirChanger;
    FIELDS(changesAndTheirChanger)
};

/// A fish kept as an item: where and when it bites, its picture and line in the field guide, and its
/// size, the scale the swimming fish and its held and shown models take.
struct FishIdentity {
    SeasonAndTime mySeason;
    std::string pediaImage;
    std::string pediaDesc;
    vec3 fishScale{1};
    FIELDS(mySeason, pediaImage, pediaDesc, fishScale)
};

/// A bug kept as an item: the model it is built from, how it moves, sounds and behaves, and where and
/// when it is about. A stinging bug (`attacksWhenClose`) hurts a player who comes close; with
/// `poisonOnAttack` the sting also poisons.
struct BugIdentity {
    std::string insectType;
    std::string buyAnimType;
    float bugBaseSpeed = 1;
    bool isFlyingBug = false;
    /// Sound names: the bug's own call and the sound of its wings or legs; empty for none.
    std::string bugSounds, bugMovementSound;
    bool glows = false, attacksWhenClose = false, poisonOnAttack = false;
    /// Model addresses replacing the template's body and its wings or legs; empty keeps them.
    std::string altBody, altWingsOrLegs;
    std::string control;
    SeasonAndTime mySeason;
    std::string bugPediaPhoto;
    FIELDS(insectType, buyAnimType, bugBaseSpeed, isFlyingBug, bugSounds, bugMovementSound, glows, attacksWhenClose,
           poisonOnAttack, altBody, altWingsOrLegs, control, mySeason, bugPediaPhoto)
};

/// A creature of the sea floor or river bed, caught by a diver: its model, speed and places. Held or
/// shown, it is turned a quarter round unless `turn90DegreesInHand` is cleared.
struct UnderWaterCreature {
    std::string creatureModel;
    float baseSpeed = 1;
    bool glows = false;
    std::string altBody;
    std::string control;
    SeasonAndTime mySeason;
    std::string pediaPhoto;
    bool turn90DegreesInHand = true;
    FIELDS(creatureModel, baseSpeed, glows, altBody, control, mySeason, pediaPhoto, turn90DegreesInHand)
};

/// What a taming item does to one wild kind: used on a creature whose template is `toPlaceOn`, it
/// becomes an owned animal of the template `becomePet`, named `defaultName`, with the look
/// `specialVariation` (-1 keeps the wild creature's own). An item may carry one part per kind it
/// tames; a part with no `becomePet` only sends the creature away. `becomeVehicle` is read by rides.
struct PlaceOnAnimal {
    std::string toPlaceOn;
    std::string defaultName = "Doggo";
    std::string becomePet;
    int specialVariation = -1;
    std::string becomeVehicle;
    FIELDS(toPlaceOn, defaultName, becomePet, specialVariation, becomeVehicle)
};

/// A paint can: used on a paintable vehicle or a paintable tile object, it gives it colour `colourId`
/// (a row of the vehicle paint table, and the same index into every object's paint variants).
struct PaintCan {
    int colourId = 0;
    FIELDS(colourId)
};

/// A dug-up treasure for the museum.
struct Relic {
    SeasonAndTime myseason;
    FIELDS(myseason)
};

} // namespace fm
