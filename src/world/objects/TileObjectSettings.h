#pragma once
// TileObjectSettings: the rules of one kind of thing that stands on a tile (a tree, a rock, a crop, a
// fence, a dock), indexed by tile object id in `WorldManager::allObjectSettings`. The rules are data
// (data/objects/*.json) plus the operations that need only the data and the grids: the footprint of
// objects that cover several tiles, the placement tests and the writers that put such objects into
// the island's grids. The view's facts that rules and generation read without showing the object
// (growth stages, chest, bridge and other parts) are carried here too, so nothing is instantiated.
#include "engine/core/Fields.h"
#include "engine/core/Grid.h"
#include "engine/math/Vec.h"
#include "world/objects/GrowthRules.h"

#include <cstdint>
#include <string>
#include <vector>

namespace fm {

/// What a multi-tile object covers for a rotation: its extent along x and along y.
struct Footprint {
    int xExtent = 1, yExtent = 1;
};

/// How an object that joins its neighbours (a fence, a hedge, a boardwalk) is built: the piece it shows
/// toward each joined neighbour and the flags of its connecting part. Empty `piece`: it does not join.
struct ConnectRules {
    /// Model of the piece shown toward the neighbour at x - 1; it is turned to face the other three sides.
    std::string piece;
    /// Model shown instead of the four pieces when all four neighbours join ("" for none).
    std::string allConnectPiece;
    /// Keys of other kinds it joins besides its own.
    std::vector<std::string> canConnectTo;
    bool connectToNeighbours = true;
    bool matchHeight = false;
    bool inverted = false;
    bool specialWhenNoNeighbour = false;
    bool waterConnect = false;
    /// A ladder instead: the model of one height step, stacked up to `ladderSegments` steps to reach the
    /// top of the step in front of it.
    std::string ladderPiece;
    int ladderSegments = 8;
    FIELDS(piece, allConnectPiece, canConnectTo, connectToNeighbours, matchHeight, inverted, specialWhenNoNeighbour,
           waterConnect, ladderPiece, ladderSegments)

    /// The view gets a connecting part: it joins neighbours or it is a ladder.
    bool any() const { return !piece.empty() || !ladderPiece.empty(); }
};

/// How a piece of furniture is sat or lain on: a seat (chair, bench, sofa, toilet) or a bed, and the
/// points a body takes on it, relative to the tile's centre before the object's turn (+z is its back).
struct FurnitureRules {
    bool isSeat = true;
    bool isToilet = false;
    /// One or two points; a bench seats two side by side.
    std::vector<vec3> seatPoints;
    FIELDS(isSeat, isToilet, seatPoints)
};

/// A lamp that lights at night: its glowing part (a model drawn over the lamp's own, lit after dark), where
/// its point light sits and how it shines. Zero range: no lamp.
struct LampRules {
    std::string glass;
    vec3 lightAt{0, 1.5f, 0};
    /// The light's colour (hex) and the glow the glass takes at night.
    std::string lightColour = "ffc680", glowColour = "ffb85c";
    float range = 0;
    /// Full strength as the light budget shares it out (at most 1), and how bright full strength is.
    float intensity = 1;
    float brightness = 2;
    FIELDS(glass, lightAt, lightColour, glowColour, range, intensity, brightness)

    bool any() const { return range > 0; }
};

/// What unlocks an on/off object that is locked (a dungeon gate).
struct OnOffRules {
    /// The item, by key, whose use on the shut object unlocks it; "" for none. Such an object never
    /// answers the interact button, and once unlocked it stays open.
    std::string requiredToOpen;
    /// The task counted when a player unlocks it (0 none).
    int taskWhenUnlocked = 0;
    /// Set into a wall, the leaf turns to close the gap between the wall pieces on either side, whatever
    /// the rotation on the map (the dungeon gates, whose rooms run both ways).
    bool alignsWithWall = false;
    FIELDS(requiredToOpen, taskWhenUnlocked, alignsWithWall)
    bool needsKey() const { return !requiredToOpen.empty(); }
};

/// How an item changer (a furnace, a saw table) shows its work, in the object's own frame before its
/// turn (+z is its back): where results come out, where the processed item is shown, the loop it hums
/// while busy and the effect it puffs. `useWindMill` and `useSolar` make it work at double speed near
/// a wind or a solar source.
struct ChangerRules {
    vec3 ejectAt{0, 0.4f, -1.6f};
    vec3 itemAt{0, 1.1f, 0};
    std::string processingSound;
    float processingVolume = 0.25f;
    std::string workingEffect;
    vec3 effectAt{0, 1.4f, 0};
    int effectCount = 2;
    float effectEvery = 0.35f;
    bool useWindMill = false, useSolar = false;
    FIELDS(ejectAt, itemAt, processingSound, processingVolume, workingEffect, effectAt, effectCount, effectEvery,
           useWindMill, useSolar)
};

/// A sprinkler's, a water tank's or a silo's reach in tiles to each side along x and y. A tank only
/// supplies sprinklers; a silo fills the objects of `toFill` in its reach from the amount it holds,
/// and takes `itemCanPlaceIn` from a player, up to `capacity`.
struct SprinklerRules {
    int horizontalSize = 0, verticlSize = 0;
    bool isTank = false, isSilo = false;
    std::vector<std::string> toFill;
    std::string itemCanPlaceIn;
    int capacity = 200;
    FIELDS(horizontalSize, verticlSize, isTank, isSilo, toFill, itemCanPlaceIn, capacity)
};

/// How a bridge is built: the piece that meets each bank and the deck piece repeated over the span, each
/// one tile long along the view's -z, set `xDif` to the side of the origin tile (half the width).
struct BridgeRules {
    /// The bank piece at each end, the deck piece of the middle and the piece of the second row from
    /// each bank (the deck where it meets a landing); an empty second row takes the deck piece.
    std::string endPiece, deckPiece, secondPiece;
    float xDif = 0;
    FIELDS(endPiece, deckPiece, secondPiece, xDif)
};

/// A sound an object keeps up while it is shown (a ticking clock, a humming tank), heard from a point of
/// its own; with `whileStatus` set, only while its tile has that status (a music box playing while
/// open). Every few seconds it may add a sound by name and a burst of a named effect at that point
/// (bubbles rising in a tank).
struct LoopSoundRules {
    /// Any status: the sound plays whenever the object is shown.
    static constexpr int kAnyStatus = -99;
    std::string sound;
    float volume = 0.5f;
    vec3 at{0, 0.8f, 0};
    int whileStatus = kAnyStatus;
    std::string periodicSound, periodicEffect;
    float waitTimeMin = 2, waitTimeMax = 8;
    FIELDS(sound, volume, at, whileStatus, periodicSound, periodicEffect, waitTimeMin, waitTimeMax)
    bool any() const { return !sound.empty() || !periodicSound.empty() || !periodicEffect.empty(); }
};

/// A line drawn through points of an object's model (the part pivots named in `through`, in order),
/// such as a string between two posts; it follows those parts as they move.
struct LineRules {
    std::vector<std::string> through;
    float width = 0.03f;
    std::string colour = "cream";
    FIELDS(through, width, colour)
};

/// Parts of a view that only change how it looks or answers, set in the data.
struct ViewParts {
    /// A sign board that shows the item whose id is its status, set by a player holding that item.
    bool isItemSign = false;
    /// A bush or a clump of reeds shakes when someone or something brushes through it, with a sound of
    /// its own by name ("" for its usual hit sound) and its hit particles unless `wobbleParticles` is off.
    bool wobbleWhenTouched = false, wobbleParticles = true;
    std::string wobbleSound;
    LoopSoundRules loopSound;
    std::vector<LineRules> lines;
    /// Hit and death particles come from the model's parts named "particle0", "particle1", ... (a tree's
    /// leaves fall from its crown) instead of from the object's foot.
    bool particlePoints = false;
    /// Carries a text of its tile kept by the sign records: a notice board's words, a wheel's angle. The
    /// text goes with the object when the object leaves its tile.
    bool isWritableSign = false;
    /// A set trap: the templates of the creature kinds that spring it.
    std::vector<std::string> trapCatches;
    /// A crib or bin filled a few at a time through its talk: the item it takes ("" for none) and how
    /// many fill it, the status at which its "grow" part stands at full height.
    std::string fillsWith;
    int fillCapacity = 0;
    FIELDS(isItemSign, wobbleWhenTouched, wobbleParticles, wobbleSound, loopSound, lines, particlePoints,
           isWritableSign, trapCatches, fillsWith, fillCapacity)
};

/// A house's inside (a player's house stage or a guest house): the floor it offers at rotation 1, its
/// level among the house stages, and whether it is one of the player's own house stages.
struct HouseDisplayRules {
    int xSize = 7, ySize = 5;
    int houseLevel = 0;
    bool isPlayerHouse = false;
    /// The name shown for a house that is not the player's.
    std::string buildingName = "Guest House";
    /// The outside is drawn from the house's exterior record (its owner can restyle it).
    bool drawnExterior = false;
    FIELDS(xSize, ySize, houseLevel, isPlayerHouse, buildingName, drawnExterior)
};

/// A building with an inside of its own (a shop, the town hall): the interior template the host spawns
/// under the island for it, and what the town knows of it.
struct LoadInsideRules {
    /// The interior's template name ("" for none: the building has no inside).
    std::string shopFloor;
    /// The building's name on the map screen and its markers.
    std::string buildingName;
    bool isMarketPlace = false, isMoveable = false;
    FIELDS(shopFloor, buildingName, isMarketPlace, isMoveable)
    bool any() const { return !shopFloor.empty(); }
};

/// What a dying object leaves on the host, besides its loot table (data/drops) and its falling remains.
struct DeathRules {
    /// The item dropped at death (by key), "" for none.
    std::string dropsItemOnDeath;
    /// The status holds the id of the item it was made from, dropped back at death.
    bool dropsStatusNumberOnDeath = false;
    bool pickUpRequiresEmptyPocket = false;
    /// Drops only from its second-to-last stage on (with the harvest step back added).
    bool onlyDropWhenGrown = false;
    /// Points in the object's own frame where its drops fall, one drop each.
    std::vector<vec3> dropPositions;
    /// By growth stage, how many of the drop positions drop (a grown tree more than a sapling); empty: all.
    std::vector<int> dropsForStages;
    /// A loose carryable object left behind (by carryable id, -1 none), with a chance in 0..100.
    int spawnCarryableOnDeath = -1;
    float carryableChance = 0;
    /// Items an object holds by status (a flower in a pot), by key; status N holds entry N.
    std::vector<std::string> statusObjectsPickUpFirst;
    FIELDS(dropsItemOnDeath, dropsStatusNumberOnDeath, pickUpRequiresEmptyPocket, onlyDropWhenGrown, dropPositions,
           dropsForStages, spawnCarryableOnDeath, carryableChance, statusObjectsPickUpFirst)
};

/// A house for farm animals: the floor piece put inside it when it is placed, by template name ("" for
/// a house with no floor, which no animal can sleep in).
struct AnimalHouseRules {
    bool isAnimalHouse = false;
    std::string houseNavTileFloor;
    FIELDS(isAnimalHouse, houseNavTileFloor)
};

struct TileObjectSettings {
    int tileObjectId = 0;
    std::string key;
    /// A reserved number with no object yet: no shop, loot draw, list or menu ever offers it.
    bool inert = false;
    std::string name;
    /// Look: a model address and a base colour for the tile object view.
    std::string model;
    /// Base colour as hex ("2f7d4a").
    std::string colour = "ffffff";
    float height = 1;
    /// A tint for the beach look the view takes on sand (hex, "" for none).
    std::string beachTint;
    /// Seasonal looks by model name, summer (the plain look, "") then autumn, winter and spring; "" where
    /// a season keeps the plain look. Empty: the object looks the same all year.
    std::vector<std::string> seasonLooks;
    /// Chance in percent that one of these objects shows its season's look.
    float seasonChance = 50;
    /// The view carries a ground-matched look (MatchMaterialOfTileType): a mound of whatever was dug.
    bool matchGroundMaterial = false;

    float fullHealth = 100;
    int changeToTileObjectOnDeath = -1;
    /// The loose thing that falls when it dies (a felled trunk), by template name; "" for none.
    std::string dropsObjectOnDeath;
    int deathParticle = -1;
    int particlesPerPositon = 5;
    int damageParticle = -1;
    /// Named sounds of a hit and of the death; empty: the material's own.
    std::string damageSound, deathSound;
    bool getRotationFromMap = false;
    bool walkable = true;
    bool isFence = false;
    /// Stands inside pens without closing them (a trough, a feeder): its tile takes the pen's label.
    bool isSpecialFencedObject = false;
    bool canBePickedUp = false;
    bool hasRandomRotation = true;
    bool hasRandomScale = false;
    bool isMultiTileObject = false;
    int xSize = 0, ySize = 0;
    bool isFlowerBed = false;
    bool isGrass = false;
    bool isWood = false, isHardWood = false, isMetal = false, isStone = false, isHardStone = false,
         isSmallPlant = false;
    int beautyType = 0;
    float beautyToAdd = 0.1f;

    // --- Parts of the view template.
    /// The number of growth stages of a growing thing; 0 when it does not grow.
    int growthStages = 0;
    /// One model per growth stage (a sprout, a leafy plant, a ripe one), by the same names as `model`;
    /// empty: the one model grows in size instead. When given there is exactly one per stage.
    std::vector<std::string> stageModels;
    GrowthRules growth;
    /// The places on top where small things can be set (a table's top, a shelf), in the object's own
    /// frame from its origin: x right, y up, z forward as the model stands unturned.
    std::vector<vec3> placedPositions;
    static constexpr int kMostPlacesOnTop = 16;
    /// Can be set on top of furniture (a vase, a lamp) rather than only on the ground.
    bool canBePlacedOnTopOfFurniture = false;
    ConnectRules connect;
    LampRules lamp;
    bool hasChest = false, hasChanger = false, hasStatusLook = false, hasFurniture = false, hasHouseDisplay = false,
         hasOnOff = false, hasBridge = false, hasSprinkler = false;
    /// An on/off object that is a gate: residents pass it, and closed it keeps creatures out.
    bool isGate = false;
    OnOffRules onOff;
    ViewParts parts;
    FurnitureRules furniture;
    /// On the map screen: the marker's sprite ("icon:N" or a picture address; "" for no marker), its
    /// tint (hex), the name its marker shows, and the colour a bridge part paints over its tiles.
    std::string mapIcon, mapIconColor, buildingName, bridgeColour;
    ChangerRules changer;
    SprinklerRules sprinkler;
    BridgeRules bridge;

    /// What it leaves when it dies on the host.
    DeathRules death;
    /// The inside of a house (with `hasHouseDisplay`) and of other buildings.
    HouseDisplayRules houseDisplay;
    LoadInsideRules tileObjectLoadInside;
    AnimalHouseRules animalHouse;

    // More fields than one FIELDS list takes: the same visit, in two runs, keeps rows flat.
    void fields(::fm::FieldVisitor& visitor) {
        FM_FOR_EACH(FM_VISIT_ONE_FIELD, tileObjectId, key, inert, name, model, colour, height, beachTint, seasonLooks,
                    seasonChance, matchGroundMaterial, fullHealth, changeToTileObjectOnDeath, dropsObjectOnDeath,
                    deathParticle, particlesPerPositon, damageParticle, damageSound, deathSound, getRotationFromMap,
                    walkable, isFence, isSpecialFencedObject, canBePickedUp, hasRandomRotation, hasRandomScale,
                    isMultiTileObject, xSize, ySize, isFlowerBed, isGrass, isWood, isHardWood, isMetal, isStone,
                    isHardStone, isSmallPlant, beautyType, beautyToAdd, growthStages, stageModels, growth,
                    placedPositions, canBePlacedOnTopOfFurniture, connect, lamp)
        FM_FOR_EACH(FM_VISIT_ONE_FIELD, hasChest, hasChanger, hasStatusLook, hasFurniture, hasHouseDisplay, hasOnOff,
                    hasBridge, hasSprinkler, isGate, onOff, parts, furniture, mapIcon, mapIconColor, buildingName,
                    bridgeColour, changer, sprinkler, bridge, death, houseDisplay, tileObjectLoadInside, animalHouse)
    }

    /// A template has extensions when its status must travel with its chunk.
    bool hasExtensions() const {
        return hasStatusLook || hasChanger || growthStages > 0 || hasFurniture || hasHouseDisplay || hasOnOff ||
               hasBridge;
    }
    bool canBePlacedOn() const { return !placedPositions.empty(); }
    int placedPositionCount() const { return static_cast<int>(placedPositions.size()); }
    bool canBePlacedOntoFurniture() const { return canBePlacedOnTopOfFurniture && !inert; }
    /// Adds this object's beauty to the town's when it is put on the island, and takes it off again
    /// when it goes.
    void addBeauty() const;
    void removeBeauty() const;
    bool isMaterial() const { return isWood || isHardWood || isSmallPlant || isStone || isHardStone; }

    Footprint footprint(int rotation) const;
    /// A bridge's footprint: its width across, `length` along (rotations 1 and 3 run along y).
    Footprint bridgeFootprint(int rotation, int length) const;
    /// The footprint of this object standing with its origin at island tile (x, y): a bridge's length is
    /// its status there.
    Footprint placedFootprint(int x, int y, int rotation) const;

    // --- Bridges.
    /// Steps from (x, y) along (dx, dy) for the far bank at the start's height: the length covering both
    /// banks (3..15), 16 when none is found within 15 steps, 20 when the walk reaches the margin first.
    static int CheckBridgeLength(int startX, int startY, int xCheck, int yCheck);
    /// The direction a bridge of this rotation is measured in: 1 -y, 2 -x, 3 +y, 4 +x; none otherwise.
    static ivec2 bridgeDirection(int rotation);
    /// The bridge fits from the start tile in the rotation's direction: a far bank within reach, nothing
    /// higher than the banks in between, and only natural things (wood, stone, plants) to clear.
    bool checkIfBridgeCanBePlaced(int startingXPos, int startingYPos, int rotation) const;
    /// Writes the bridge: origin moved to the lowest corner, rotation 3 or 4 stored, length as status.
    ivec2 placeBridgeTiledObject(int startingXPos, int startingYPos, int rotation, int length) const;
    /// A deed's building fits: "" when it does, else the reason the player is told.
    std::string getWhyCantPlaceDeedText(int startingXPos, int startingYPos, int rotation) const;
    bool checkIfDeedCanBePlaced(int startingXPos, int startingYPos, int rotation) const {
        return getWhyCantPlaceDeedText(startingXPos, startingYPos, rotation).empty();
    }
    /// Every footprint tile is water (for things that float).
    bool checkIfMultiTileObjectIsUnderWater(int startingXPos, int startingYPos, int rotation) const;
    /// The origin lies inside the 5-tile margin of the map.
    static bool insideMargin(int x, int y);
    /// Refuses a footprint that leaves the grid, whatever the margin test said.
    bool footprintOnMap(int x, int y, int rotation) const;

    /// Island generation's test: margin, every covered tile at the origin's height and empty or a mound.
    bool checkIfMultiTileObjectCanBePlacedMapGenerationOnly(int x, int y, int rotation) const;
    /// The player's test: as generation, but grass passes, and nobody may stand on the footprint.
    bool checkIfMultiTileObjectCanBePlaced(int x, int y, int rotation) const;
    /// A connected player's character stands strictly inside the footprint (world x and z).
    bool playerInTheWay(int x, int y, int rotation) const;
    /// Writes the rotation at the origin, the id there and cover codes over the rest of the footprint.
    void placeMultiTiledObject(int x, int y, int rotation) const;
    /// The mine's and visiting island's generators test against the stored level they are building:
    /// margin, the origin's height on every covered tile (unless `ignoreHeight`), and only empty tiles
    /// or mounds, or, with `placeOverSingleTiledObjects`, empty tiles and single-tile objects.
    bool checkIfMultiTileObjectCanBePlacedOnStoredMap(int x, int y, const Grid<std::int32_t>& storedOnTile,
                                                      const Grid<std::int32_t>& storedHeight, int rotation,
                                                      bool placeOverSingleTiledObjects, bool ignoreHeight) const;
    /// Writes the object into a stored level by its type (1 mine, 2 visiting island; the island itself
    /// is never written this way). The visiting island marks the covered chunks as changed.
    void placeMultiTiledObjectOnStoredMap(int x, int y, int storedMapType, int rotation) const;
    void removeMultiTiledObject(int x, int y, int rotation) const;
    void flattenPosUnderMultitiledObject(int x, int y, int height, int rotation) const;

    /// The cover code of a tile at offset (dx, dy) from the origin.
    static int coverCode(int dx, int dy) { return dx == 0 ? (dy == 0 ? 0 : -3) : (dy == 0 ? -4 : -2); }

    /// The skill a picked-up drop of this object counts toward in the day's tally (farming 0, foraging 1,
    /// mining 2, fishing 3), or -1 for none: crops and their runners farm, water plants fish, wild
    /// pickings forage, rock mines and wood forages; a placed thing taken back counts for nothing.
    int getXpTallyType() const;
    /// The object's own death drop is the item that places it again (a placed thing taken back).
    bool dropPlacesItself() const;
};

} // namespace fm
