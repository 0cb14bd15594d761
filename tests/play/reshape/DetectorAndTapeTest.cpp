// The host's player sweeps a metal detector by real input: loud and high over a mound, softer beside
// one (diagonals too), low over bare ground, one charge for each new find tile. Then a tape measure:
// start, keep, clear by successive uses, and the reach of a working object drawn around it.
#include "WorkStage.h"

#include "engine/input/Input.h"
#include "engine/math/Maths.h"
#include "generation/island/GenerateMap.h"
#include "interaction/CharInteract.h"
#include "looks/equip/EquipItemToChar.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "support/FaultWatch.h"
#include "tools/MetalDetectorUse.h"
#include "tools/TapeMeasure.h"
#include "world/edits/TileEdits.h"
#include "world/grid/WorldManager.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace fm::test {
namespace {

// The third case faces -z: z 20 less two units is 18, which is row 9, while x 20 stays column 10.
// Positions are in world units and a tile is two units wide, so the tile examined is the next one
// along the facing.
TEST(MetalDetector, TheTileExaminedIsTwoUnitsAheadByTheDetectorsOwnRounding) {
    struct Case {
        vec3 p, f;
        ivec2 tile;
    };
    const Case cases[] = {
        {{9, 0, 0}, {0, 0, 1}, {5, 1}}, // 9.5 rounds to 10: column 5, where the world-to-tile rule says 4
        {{9, 0, 0}, {1, 0, 0}, {6, 0}}, // 11.5 rounds to 12: column 6
        {{20, 0, 20}, {0, 0, -1}, {10, 9}},
    };
    for (const Case& c : cases) EXPECT_EQ(MetalDetectorUse::targetTile(c.p, c.f), c.tile) << c.p.x << " " << c.f.x;
}

// Shared by the detector and tape tests. The fault watch is declared before the stage, so it is
// built first and destroyed last, and spans the stage's whole life.
class HeldToolStage {
public:
    WorldManager& w() { return *WorldManager::instance(); }
    // Gives null when there is no local character or it has no equip component, so callers check
    // the result before asking it for a tool component.
    Object* held() {
        CharInteract* me = CharInteract::local();
        return me && me->myEquip ? me->myEquip->holdingPrefab.get() : nullptr;
    }
    // Writes the map value and marks the chunk changed, but asks for no chunk refresh. Tests
    // should rely on the tile's value, not on a visible object. The old value is overwritten and
    // not kept.
    void setObject(ivec2 t, int id) {
        w().onTileMap(t.x, t.y) = id;
        w().onTileChunkHasChanged(t.x, t.y);
    }
    // The lambda reaches the stage through this, although the stage is declared further down. It
    // may therefore only be called once construction has finished.
    Frame frame = [this] { stage.game().step(); };
    FaultWatch faults;
    WorkStage stage;
};

TEST(MetalDetector, BeepsLoudOverAFindSofterBesideOneAndLowOverNothing) {
    HeldToolStage s;
    ASSERT_TRUE(s.stage.ready());
    const ivec2 dock = GenerateMap::instance()->landmarks.startingDockPosition;
    const ivec2 t = grassWithRoomWest(dock);
    ASSERT_TRUE(standWestOf(s.frame, s.stage.player(), t));
    holdItem("metalDetector", 150);
    s.stage.game().step(2);
    ASSERT_NE(s.held(), nullptr);
    auto* detector = s.held()->get<MetalDetectorUse>();
    ASSERT_NE(detector, nullptr);

    s.setObject(t, edits::kBuriedMound);
    // The button stays down from here until it is set to 0 near the end, so every beep in between
    // belongs to one unbroken sweep.
    Input::simulate("<Mouse>/leftButton", 1);
    s.stage.game().step(30);
    EXPECT_TRUE(detector->checking);
    // Volume is compared exactly because it switches at once. Pitch glides towards its target, so
    // it is checked with a tolerance, after a further 60 steps.
    EXPECT_FLOAT_EQ(detector->noiseVolume, 0.75f);
    EXPECT_FALSE(detector->foundSomething) << "half a second is not yet long enough";
    EXPECT_TRUE(stepUntil(
        s.frame, [&] { return detector->foundSomething; }, 40));
    s.stage.game().step(60);
    EXPECT_EQ(heldStack(), 149) << "standing over one find spends one charge";
    EXPECT_NEAR(detector->noisePitch, 1.0f, 0.02f);

    // The mound moves to a diagonal neighbour: the near beep, and the find is forgotten at once.
    s.setObject(t, -1);
    s.setObject(t + ivec2(1, 1), edits::kBuriedMound);
    // A single frame is enough for the new volume and the forgotten find, which is why nothing
    // longer is stepped before the two checks.
    s.frame();
    EXPECT_FLOAT_EQ(detector->noiseVolume, 0.4f);
    EXPECT_FALSE(detector->foundSomething);
    s.stage.game().step(60);
    EXPECT_NEAR(detector->noisePitch, 0.65f, 0.02f);

    s.setObject(t + ivec2(1, 1), -1);
    s.stage.game().step(60);
    EXPECT_FLOAT_EQ(detector->noiseVolume, 0.2f);
    EXPECT_NEAR(detector->noisePitch, 0.45f, 0.02f);
    Input::simulate("<Mouse>/leftButton", 0);
    s.stage.game().step(2);
    EXPECT_FALSE(detector->checking);
    // The beep beside a mound and the one over bare ground cost nothing: of 150 charges only the
    // one for the find is gone.
    EXPECT_EQ(heldStack(), 149);
}

TEST(MetalDetector, NeverSensesMoundsBesideTheMapsOuterRing) {
    HeldToolStage s;
    ASSERT_TRUE(s.stage.ready());
    // Both mounds lie one tile in from the edge of a map whose indices run from 0 to 999. Asked
    // from the ring tiles (0, 500) and (500, 999) they go unnoticed, yet the same mounds are
    // sensed from (2, 501) and (499, 997), which touch them diagonally from inside.
    s.setObject({1, 500}, edits::kBuriedMound);
    s.setObject({500, 998}, edits::kBuriedMound);
    EXPECT_FALSE(MetalDetectorUse::inSurroundingTiles(0, 500));
    EXPECT_FALSE(MetalDetectorUse::inSurroundingTiles(500, 999));
    EXPECT_TRUE(MetalDetectorUse::inSurroundingTiles(2, 501));
    EXPECT_TRUE(MetalDetectorUse::inSurroundingTiles(499, 997));
    EXPECT_FALSE(MetalDetectorUse::inSurroundingTiles(1, 500)) << "the find's own tile is not around it";
    s.setObject({1, 500}, -1);
    s.setObject({500, 998}, -1);
}

TEST(TapeMeasure, SuccessiveUsesStartKeepAndClearARectangle) {
    HeldToolStage s;
    ASSERT_TRUE(s.stage.ready());
    TapeMeasureManager& tape = *TapeMeasureManager::manage;
    const ivec2 dock = GenerateMap::instance()->landmarks.startingDockPosition;
    const ivec2 t = grassWithRoomWest(dock);
    ASSERT_TRUE(standWestOf(s.frame, s.stage.player(), t));
    holdItem("tapeMeasure", 1);
    s.stage.game().step(2);
    ASSERT_NE(s.held() ? s.held()->get<UseTapeMeasure>() : nullptr, nullptr);

    ASSERT_TRUE(swingUntil(
        s.frame, [&] { return tape.isCurrentlyMeasuring(); }, 120));
    s.stage.game().step(3);
    ASSERT_EQ(tape.squaresShown(), 1);
    EXPECT_EQ(tape.squares[0]->text(), "1 x 1");
    EXPECT_TRUE(tape.squares[0]->labelShown());
    // The player turns to face +z: the far corner follows the tile marker, one tile back and one across.
    s.stage.player().object().setRotation(math::euler({0, 0, 0}));
    s.stage.game().step(20);
    EXPECT_EQ(tape.squaresShown(), 4);
    EXPECT_EQ(tape.squares[0]->text(), "2 x 2");
    ASSERT_TRUE(swingUntil(
        s.frame, [&] { return tape.measurementSaved; }, 120));
    EXPECT_FALSE(tape.isCurrentlyMeasuring());
    // Counted before the third use, because clearing empties the list. The last check then shows
    // that the kept rectangle still had squares.
    const int kept = tape.squaresShown();
    ASSERT_TRUE(swingUntil(
        s.frame, [&] { return !tape.measurementSaved; }, 120));
    EXPECT_TRUE(tape.squares.empty());
    EXPECT_GT(kept, 0);
}

TEST(TapeMeasure, DrawsSizesAndReachesAsTheirCornersRound) {
    HeldToolStage s;
    ASSERT_TRUE(s.stage.ready());
    TapeMeasureManager& tape = *TapeMeasureManager::manage;
    // Finds the lowest and highest tile column among the squares on show, dividing world x by 2.
    // Only the first squaresShown() entries are read, since hidden markers stay in the list after
    // a shrink. With nothing shown it returns (100000, -100000), which matches no expected range.
    const auto columns = [&] {
        int lo = 100000, hi = -100000;
        for (int i = 0; i < tape.squaresShown(); ++i) {
            const int x =
                static_cast<int>(std::lround(tape.squares[static_cast<std::size_t>(i)]->object().position().x / 2));
            lo = std::min(lo, x);
            hi = std::max(hi, x);
        }
        return ivec2(lo, hi);
    };
    // 200.4 / 2 is 100.2, which rounds to the starting column 100, so the rectangle is a single
    // tile.
    tape.drawMessureSquares(vec3(200, 0, 200), vec3(200.4f, 0, 200));
    EXPECT_EQ(tape.squaresShown(), 1);
    EXPECT_EQ(tape.squares[0]->text(), "1 x 1");
    // Both corners count: columns 100 to 130 make 31 and rows 100 to 102 make 3, so 93 squares.
    tape.drawMessureSquares(vec3(200, 0, 200), vec3(260, 0, 204));
    EXPECT_EQ(tape.squaresShown(), 31 * 3);
    EXPECT_EQ(tape.squares[0]->text(), "31 x 3");
    // Shrinking hides the markers no longer needed and keeps them for later.
    const std::size_t pool = tape.squares.size();
    tape.drawMessureSquares(vec3(200, 0, 200), vec3(204, 0, 200));
    EXPECT_EQ(tape.squaresShown(), 3);
    EXPECT_EQ(tape.squares.size(), pool);
    EXPECT_FALSE(tape.squares.back()->object().activeSelf());
    // A one-tile object's reach of 14 tiles: columns 86 to 114 from tile 100, 87 to 116 from tile 101.
    const int oneTile = 36, twoByTwo = 16;
    tape.ShowTileObjectDistance(vec3(200, 0, 300), 14, oneTile);
    EXPECT_EQ(columns(), ivec2(86, 114));
    // Moving one tile does not simply shift the range: tile 100 spans 29 columns and tile 101
    // spans 30. The expected columns have to be worked out for each starting tile.
    tape.ShowTileObjectDistance(vec3(202, 0, 300), 14, oneTile);
    EXPECT_EQ(columns(), ivec2(87, 116));
    // The two-by-two object gains one column on the far side only, 115 instead of 114.
    tape.ShowTileObjectDistance(vec3(200, 0, 300), 14, twoByTwo);
    EXPECT_EQ(columns(), ivec2(86, 115));
    // Unlike shrinking, clearing drops the hidden markers as well, so the list itself ends up
    // empty.
    tape.clearTapeMeasure();
    EXPECT_TRUE(tape.squares.empty());
}

} // namespace
} // namespace fm::test
