#pragma once
// InventoryItem: the definition of one kind of item — everything a player can hold, store, drop,
// buy or sell. Definitions are authored rows of data/items/*.json; the catalogue (`Inventory`) holds
// them in id order, and slots, chests, drops, saves and messages carry only the id. The queries here
// need only the definition itself.
#include "engine/core/Fields.h"
#include "engine/math/Vec.h"
#include "items/catalogue/ItemParts.h"

#include <optional>
#include <string>
#include <vector>

namespace fm {

struct InventoryItem {
    enum class AnimType {
        ShovelAnimation = 0,
        Pickaxe,
        Axe,
        BugNet,
        FishingRod,
        Bat,
        Scyth,
        Spear,
        MetalDetector,
        Hammer,
        WateringCan,
        UpgradedWateringCan,
        UpgradedHoe,
        Knife,
        Glider,
        UpgradedScyth,
        Whip
    };
    enum class StaminaType { None = 0, Farming, Foraging, Mining, Fishing, BugCatching, Hunting };
    enum class Licence {
        None = 0,
        Mining,
        Logging,
        Fishing,
        Hunting,
        LandScaping,
        MetalDetecting,
        Vehicle,
        Commerce,
        AnimalHandling,
        Bridge,
        Farming,
        Cargo,
        DeepMining,
        ToolBelt,
        AnimalTrapping,
        Excavation,
        Irrigation,
        AgriculturalVehicle,
        SignWriting,
        WaterBed,
        Brewing,
        AnimalProccessing,
        FishFarming
    };

    int id = -1;
    std::string key;
    /// A reserved id with no item yet: no shop, loot draw, list or menu ever offers it.
    bool inert = false;
    std::string tag;
    std::string itemName;
    std::string itemDescription;
    int value = 0;
    /// Addresses under data/models/ of the held model and of the icon picture.
    std::string model, icon;
    std::string altDropModel;
    std::string changeToWhenUsed;
    bool changeToAndStillUseFuel = false;
    bool hideHighlighter = false;
    bool hasUseAnimationStance = true;
    bool useRightHandAnim = false;
    AnimType myAnimType = AnimType::ShovelAnimation;
    /// Key of the tile object the item places; empty for none.
    std::string placeable;
    bool burriedPlaceable = false;
    bool ignoreOnTileObject = false;
    std::vector<int> canBePlacedOntoTileType;
    int placeableTileType = -1;
    std::vector<std::string> canBePlacedOnToTileObject;
    int statusToChangeToWhenPlacedOnTop = 0;
    bool isStackable = true;
    int maxStack = -1;
    bool isATool = false, isPowerTool = false, isFurniture = false, canBePlacedInHouse = false,
         canBeUsedInShops = false, isRequestable = false, isUniqueItem = false, isOneOfKindUniqueItem = false,
         ignoreDurabilityBuff = false;
    StaminaType staminaTypeUse = StaminaType::None;
    bool hasFuel = false;
    int fuelMax = 0;
    int fuelOnUse = 5;
    vec4 customFuelColour{0, 0, 0, 0};
    float weaponDamage = 1, weaponKnockback = 2.5f;
    bool canBlock = false;
    float damagePerAttack = 1;
    bool damageWood = false, damageHardWood = false, damageMetal = false, damageStone = false, damageHardStone = false,
         damageSmallPlants = false;
    int changeToHeightTiles = 0;
    bool onlyChangeHeightPaths = true, anyHeight = false, grassGrowable = false;
    bool canDamagePath = false, canDamageDirt = false, canDamageStone = false, canDamageTilledDirt = false,
         canDamageWetTilledDirt = false, canDamageFertilizedSoil = false, canDamageWetFertilizedSoil = false;
    bool placeOnWaterOnly = false;
    std::vector<int> resultingTileType;
    bool ignoreTwoArmAnim = false, isDeed = false, hasColourVariation = false, isRepairable = false,
         canUseUnderWater = false;
    std::string spawnPlaceable;
    /// Name of a template held in the hand instead of the plain model, for items whose held object
    /// does something of its own (a kite that flies off, a glider that opens); empty for the model.
    std::string heldTemplate;
    Licence requiredToBuy = Licence::None;
    int requiredLicenceLevel = 1;
    /// Daily task numbers counted on use or burial and on sale; 0 for none.
    int assosiatedTask = 0, taskWhenSold = 0;

    std::optional<Equipable> equipable;
    std::optional<Recipe> craftable;
    std::optional<Consumeable> consumeable;
    std::optional<ItemChange> itemChange;
    std::optional<BugIdentity> bug;
    std::optional<FishIdentity> fish;
    std::optional<UnderWaterCreature> underwaterCreature;
    std::optional<Relic> relic;
    /// Taming parts, one per wild kind the item tames; empty for an item that tames nothing.
    std::vector<PlaceOnAnimal> placeOnAnimal;
    std::optional<PaintCan> paintCan;

    // More fields than one FIELDS list takes: the same visit, in two runs, keeps rows flat.
    void fields(::fm::FieldVisitor& visitor) {
        FM_FOR_EACH(FM_VISIT_ONE_FIELD, id, key, inert, tag, itemName, itemDescription, value, model, icon,
                    altDropModel, changeToWhenUsed, changeToAndStillUseFuel, hideHighlighter, hasUseAnimationStance,
                    useRightHandAnim, myAnimType, placeable, burriedPlaceable, ignoreOnTileObject,
                    canBePlacedOntoTileType, placeableTileType, canBePlacedOnToTileObject,
                    statusToChangeToWhenPlacedOnTop, isStackable, maxStack, isATool, isPowerTool, isFurniture,
                    canBePlacedInHouse, canBeUsedInShops, isRequestable, isUniqueItem, isOneOfKindUniqueItem,
                    ignoreDurabilityBuff, staminaTypeUse, hasFuel, fuelMax, fuelOnUse, customFuelColour, weaponDamage,
                    weaponKnockback, canBlock, damagePerAttack, damageWood, damageHardWood, damageMetal, damageStone,
                    damageHardStone, damageSmallPlants, changeToHeightTiles, onlyChangeHeightPaths, anyHeight,
                    grassGrowable, canDamagePath, canDamageDirt, canDamageStone, canDamageTilledDirt,
                    canDamageWetTilledDirt, canDamageFertilizedSoil, canDamageWetFertilizedSoil)
        FM_FOR_EACH(FM_VISIT_ONE_FIELD, placeOnWaterOnly, resultingTileType, ignoreTwoArmAnim, isDeed,
                    hasColourVariation, isRepairable, canUseUnderWater, spawnPlaceable, heldTemplate, requiredToBuy,
                    requiredLicenceLevel, assosiatedTask, taskWhenSold, equipable, craftable, consumeable, itemChange,
                    bug, fish, underwaterCreature, relic, placeOnAnimal, paintCan)
    }

    /// Derived at start, not authored: the entry of the equipment window's furniture or clothing icon
    /// table this item shows (-1: its own icon).
    int furnitureIcon = -1, clothingIcon = -1;

    /// The id; when still unset, the catalogue's search for this very definition (not stored).
    int getItemId() const;
    void setItemId(int setTo) { id = setTo; }
    /// Translated name or description, falling back to the English fields.
    std::string getInvItemName() const;
    std::string getItemDescription(int itemId) const;
    /// The address of the model the icon is drawn from.
    const std::string& getSprite() const { return icon; }
    /// Stacks when flagged so and it is not a tool, has no fuel and no colour variants.
    bool checkIfStackable() const { return isStackable && !isATool && !hasColourVariation && !hasFuel; }
    /// "" below level 2, else "LVL " and one "I" per level.
    std::string getLicenceLevelText() const;
    bool canDamageTileTypes() const { return canDamageStone || canDamagePath || canDamageDirt || canDamageTilledDirt; }
    /// The ground type that using the item on `placingOnToType` leaves.
    int getResultingPlaceableTileType(int placingOnToType) const;
    /// The licence needed to buy it is held at the needed level.
    bool checkIfCanBuy() const;
    /// Stamina one use charges, by the skill the item trains.
    float getStaminaCost() const;
    /// Reports the item's daily task once, when it has one.
    void checkForTask() const;
    void setFurnitureSprite(int newId) { furnitureIcon = newId; }
    void setClothingSprite(int newId) {
        if (!equipable || !equipable->useOwnSprite) clothingIcon = newId;
    }
    /// A creature part's season and time labels (fish, then bug, then sea creature), if any.
    const SeasonAndTime* creatureSeason() const;
};

} // namespace fm
