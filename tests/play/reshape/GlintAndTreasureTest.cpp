// Finds on the host's island: glinting sand sings to a metal detector on its own tile only and gives up
// a coin to a shovel, the sand coming back; the morning tide lays a few glints on dry empty sand only;
// and a treasure map's spot is a mound on a dry empty tile with its marker on the map, or nothing at
// all when no such tile is left.
#include "../player/PlayerStage.h"
#include "ReshapeStage.h"

#include "engine/input/Input.h"
#include "generation/island/GenerateMap.h"
#include "interaction/CharInteract.h"
#include "items/catalogue/Inventory.h"
#include "looks/equip/EquipItemToChar.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "presentation/map/MapIcon.h"
#include "presentation/map/RenderMap.h"
#include "support/FaultWatch.h"
#include "tools/MetalDetectorUse.h"
#include "world/edits/TileEdits.h"
#include "world/grid/BuriedManager.h"
#include "world/grid/WorldManager.h"
#include "world/objects/TileTypes.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

class FindsStage {
public:
    FindsStage() {
        NetworkMapSharer::startOnHost();
        stage.game().step(5);
        dock = GenerateMap::instance()->landmarks.startingDockPosition;
    }
    WorldManager& w() { return *WorldManager::instance(); }
    int item(const char* key) { return Inventory::instance()->idOfKey(key); }
    /// Glinting sand on a tile, with the sand it lies in kept beneath.
    void glint(ivec2 t, bool on) {
        w().tileTypeMap(t.x, t.y) = on ? BuriedManager::kGlintingSand : TileTypes::Sand;
        w().tileTypeStatusMap(t.x, t.y) = TileTypes::Sand;
        w().tileTypeChunkHasChanged(t.x, t.y);
        w().refreshAllChunksInUse(t.x, t.y);
    }
    Object* held() {
        CharInteract* me = CharInteract::local();
        return me && me->myEquip ? me->myEquip->holdingPrefab.get() : nullptr;
    }
    Frame frame = [this] { stage.game().step(); };

    FaultWatch faults;
    PlayerStage stage;
    ivec2 dock{0};
};

TEST(GlintingSand, SingsToTheDetectorOnItsOwnTileAndGivesACoinToTheShovel) {
    FindsStage s;
    ASSERT_TRUE(s.stage.ready());
    const ivec2 spot = grassWithRoomWest(s.dock);
    ASSERT_NE(spot, ivec2(-1));
    s.glint(spot, true);
    ASSERT_TRUE(standWestOf(s.frame, s.stage.player(), spot));
    holdItem("metalDetector", 150);
    s.stage.game().step(2);
    auto* detector = s.held() ? s.held()->get<MetalDetectorUse>() : nullptr;
    ASSERT_NE(detector, nullptr);
    Input::simulate("<Mouse>/leftButton", 1);
    s.stage.game().step(30);
    EXPECT_FLOAT_EQ(detector->noiseVolume, 0.75f) << "a glint is a find of its own";
    // Beside a glint there is no near beep: only mounds are sensed from the next tile.
    s.glint(spot, false);
    s.glint(spot + ivec2(1, 1), true);
    s.stage.game().step(5);
    EXPECT_FLOAT_EQ(detector->noiseVolume, 0.2f);
    Input::simulate("<Mouse>/leftButton", 0);
    s.stage.game().step(2);
    s.glint(spot + ivec2(1, 1), false);

    s.glint(spot, true);
    const int coin = s.item("seaWornCoin");
    ASSERT_GE(coin, 0);
    holdItem("emptyShovel");
    EXPECT_TRUE(swingUntil(s.frame, [&] { return s.w().tileTypeMap(spot.x, spot.y) != BuriedManager::kGlintingSand; }));
    EXPECT_EQ(s.w().tileTypeMap(spot.x, spot.y), TileTypes::Sand) << "the sand the coin lay in comes back";
    EXPECT_TRUE(stepUntil(
        s.frame, [&] { return amountLyingOn(spot, coin) == 1; }, 120));
}

TEST(GlintingSand, TheMorningTideLaysAFewGlintsOnDryEmptySandOnly) {
    FindsStage s;
    ASSERT_TRUE(s.stage.ready());
    WorldManager& w = s.w();
    // A strip of sand by the dock is the only sand left: some of it wet, some of it covered.
    const ivec2 at = s.dock + ivec2(0, 40);
    for (int y = 0; y < WorldManager::mapSize; ++y)
        for (int x = 0; x < WorldManager::mapSize; ++x)
            if (w.tileTypeMap(x, y) == TileTypes::Sand) w.tileTypeMap(x, y) = TileTypes::Grass;
    std::vector<ivec2> dry;
    for (int dy = 0; dy < 20; ++dy)
        for (int dx = -20; dx < 20; ++dx) {
            const ivec2 t = at + ivec2(dx, dy);
            w.tileTypeMap(t.x, t.y) = TileTypes::Sand;
            w.heightMap(t.x, t.y) = 1;
            w.waterMap(t.x, t.y) = dx < -10;
            w.onTileMap(t.x, t.y) = dx >= 10 ? 0 : -1;
            if (BuriedManager::canGlint(t.x, t.y)) dry.push_back(t);
        }
    ASSERT_EQ(dry.size(), 20u * 20u);
    int washed = 0;
    for (int morning = 0; morning < 200 && washed < 6; ++morning) washed += BuriedManager::manage->washUpGlintingSand();
    s.stage.game().step(3);
    EXPECT_GT(washed, 0);
    int glints = 0;
    for (int dy = 0; dy < 20; ++dy)
        for (int dx = -20; dx < 20; ++dx) {
            const ivec2 t = at + ivec2(dx, dy);
            if (w.tileTypeMap(t.x, t.y) != BuriedManager::kGlintingSand) continue;
            ++glints;
            EXPECT_TRUE(dx >= -10 && dx < 10) << "a glint on wet or covered sand at " << dx;
            EXPECT_EQ(w.tileTypeStatusMap(t.x, t.y), TileTypes::Sand);
        }
    EXPECT_EQ(glints, washed);
}

TEST(TreasureMap, TheSpotIsADryEmptyTileMarkedOnTheMapAtAQuarterOfItsCoordinates) {
    FindsStage s;
    ASSERT_TRUE(s.stage.ready());
    WorldManager& w = s.w();
    // Only a square by the dock has open tiles, and a third of them lie under the sea and a third hold
    // a cover code; everywhere else is covered too.
    const ivec2 corner = s.dock + ivec2(-20, 20);
    const auto inSquare = [&](int x, int y) {
        return x >= corner.x && x < corner.x + 40 && y >= corner.y && y < corner.y + 40;
    };
    for (int y = 0; y < WorldManager::mapSize; ++y)
        for (int x = 0; x < WorldManager::mapSize; ++x) {
            if (!inSquare(x, y)) {
                if (w.onTileMap(x, y) == -1) w.onTileMap(x, y) = -2;
                continue;
            }
            const int kind = (x + y) % 3;
            w.onTileMap(x, y) = kind == 1 ? -3 : -1;
            w.heightMap(x, y) = kind == 0 ? -1 : 1;
        }
    NetworkMapSharer& sharer = *NetworkMapSharer::Instance;
    const std::optional<ivec2> spot = sharer.MarkTreasureOnMapAndSpawn();
    ASSERT_TRUE(spot);
    EXPECT_TRUE(inSquare(spot->x, spot->y));
    EXPECT_EQ((spot->x + spot->y) % 3, 2) << "neither under the sea nor on a covered tile";
    s.stage.game().step(3);
    EXPECT_EQ(w.onTileMap(spot->x, spot->y), edits::kBuriedMound);
    const mapIcon* marker = nullptr;
    for (const Ref<mapIcon>& icon : RenderMap::Instance->mapIcons)
        if (icon && icon->IconId.get() == 8) marker = icon.get();
    ASSERT_NE(marker, nullptr);
    EXPECT_NEAR(marker->PointingAtPosition.get().x, 2.0f * spot->x, 0.01f);
    EXPECT_NEAR(marker->PointingAtPosition.get().z, 2.0f * spot->y, 0.01f);

    // Now no tile is left: the search gives up, and nothing is buried anywhere, not even over the
    // last tile it drew.
    for (int y = corner.y; y < corner.y + 40; ++y)
        for (int x = corner.x; x < corner.x + 40; ++x)
            if (w.onTileMap(x, y) == -1) w.onTileMap(x, y) = -2;
    const auto mounds = [&] {
        int n = 0;
        for (int y = 0; y < WorldManager::mapSize; ++y)
            for (int x = 0; x < WorldManager::mapSize; ++x) n += w.onTileMap(x, y) == edits::kBuriedMound;
        return n;
    };
    const int before = mounds();
    EXPECT_FALSE(sharer.MarkTreasureOnMapAndSpawn());
    s.stage.game().step(3);
    EXPECT_EQ(mounds(), before);
}

TEST(TreasureMap, ReadAtHomeItTellsOfAnotherShoreAndStaysInThePockets) {
    FindsStage s;
    ASSERT_TRUE(s.stage.ready());
    holdItem("treasureMap", 1);
    s.stage.game().step(2);
    Inventory& p = *Inventory::instance();
    const int map = s.item("treasureMap");
    Input::simulate("<Mouse>/leftButton", 1);
    s.stage.game().step(10);
    Input::simulate("<Mouse>/leftButton", 0);
    s.stage.game().step(10);
    EXPECT_EQ(p.invSlots[static_cast<std::size_t>(p.selectedSlot)].itemNo, map);
}

} // namespace
} // namespace fm::test
