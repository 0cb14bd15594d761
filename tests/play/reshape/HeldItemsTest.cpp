// The small held items by real input on the host: a pinch of growth powder grows a crop at once (and
// nothing else), the levelling tools raise and cut ground toward the holder's own height, the pocket
// watches tell the time and change the day's pace, the beacon caller opens the map for one jump to a
// beacon, the gardener's almanac shows the page of the plant in front, and a blueprint teaches a recipe.
#include "WorkStage.h"

#include "engine/input/Input.h"
#include "engine/ui/Rect.h"
#include "interaction/CharInteract.h"
#include "items/catalogue/Inventory.h"
#include "looks/equip/EquipItemToChar.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/skills/CharLevelManager.h"
#include "presentation/map/RenderMap.h"
#include "support/FaultWatch.h"
#include "time/RealWorldTimeLight.h"
#include "tools/Instagrow.h"
#include "tools/LevelTerrain.h"
#include "tools/UseBook.h"
#include "tools/UsePocketWatch.h"
#include "trade/received/GiftedItemWindow.h"
#include "ui/book/BookWindow.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace fm::test {
namespace {

class HeldStage {
public:
    WorldManager& w() { return *WorldManager::instance(); }
    Object* held() {
        CharInteract* me = CharInteract::local();
        return me && me->myEquip ? me->myEquip->holdingPrefab.get() : nullptr;
    }
    /// A crop of `key` on wet tilled ground at `t`, at `stage`.
    void crop(ivec2 t, const char* key, int stage) {
        w().tileTypeMap(t.x, t.y) = 8;
        w().onTileMap(t.x, t.y) = ObjectTables::objectId(key);
        w().onTileStatusMap(t.x, t.y) = stage;
        w().onTileChunkHasChanged(t.x, t.y);
        w().tileTypeChunkHasChanged(t.x, t.y);
    }
    int stages(const char* key) {
        return w().allObjectSettings[static_cast<std::size_t>(ObjectTables::objectId(key))].growthStages;
    }
    void height(ivec2 t, int h) {
        w().heightMap(t.x, t.y) = h;
        w().heightChunkHasChanged(t.x, t.y);
    }
    /// Holds Use for a while, as a player who keeps trying.
    void keepUsing(int frames = 240) {
        Input::simulate("<Mouse>/leftButton", 1);
        stage.game().step(frames);
        Input::simulate("<Mouse>/leftButton", 0);
        stage.game().step(5);
    }
    FaultWatch faults;
    WorkStage stage;
    Frame frame = [this] { stage.game().step(); };
};

TEST(GrowthPowder, APinchGrowsTheCropInFrontAtOnceAndNothingElseTakesAny) {
    HeldStage s;
    ASSERT_TRUE(s.stage.ready());
    const ivec2 plot = grassWithRoomWest(WorkStage::dock());
    ASSERT_NE(plot, ivec2(-1));
    s.crop(plot, "blushTomatoCrop", 0);
    ASSERT_TRUE(standWestOf(s.frame, s.stage.player(), plot));
    holdItem("growthPowder", 5);
    s.stage.game().step(2);
    ASSERT_NE(s.held() ? s.held()->get<Instagrow>() : nullptr, nullptr);
    ASSERT_TRUE(swingUntil(
        s.frame, [&] { return s.w().onTileStatusMap(plot.x, plot.y) > 0; }, 400));
    s.stage.game().step(30);
    const int grown = s.w().onTileStatusMap(plot.x, plot.y);
    EXPECT_GE(grown, 1);
    EXPECT_LE(grown, 3) << "one pinch grows a crop one to three stages";
    EXPECT_FALSE(s.w().checkTileClientLock(plot.x, plot.y)) << "the host's answer lets the tile go";

    // A ripe crop, and a tree (which needs no tilled soil), take nothing.
    const int ripe = s.stages("blushTomatoCrop") - 1;
    s.crop(plot, "blushTomatoCrop", ripe);
    const int left = heldStack();
    EXPECT_LT(left, 5);
    s.keepUsing();
    EXPECT_EQ(s.w().onTileStatusMap(plot.x, plot.y), ripe);
    const ivec2 tree = treeWithRoomWest(WorkStage::dock());
    ASSERT_NE(tree, ivec2(-1));
    s.w().onTileStatusMap(tree.x, tree.y) = 0;
    ASSERT_TRUE(standWestOf(s.frame, s.stage.player(), tree));
    s.keepUsing();
    EXPECT_EQ(s.w().onTileStatusMap(tree.x, tree.y), 0);
    EXPECT_EQ(heldStack(), left) << "a ripe crop and a tree use up no powder";
}

TEST(LevellingTools, WorkOnlyTowardTheHoldersOwnHeight) {
    // Raising works at or below the feet, lowering exactly one step above; higher still clangs.
    struct Case {
        bool up;
        int tile;
        LevelTerrain::Outcome outcome;
    };
    using O = LevelTerrain::Outcome;
    const Case cases[] = {{true, -1, O::Work},   {true, 1, O::Work},    {true, 2, O::Nothing},
                          {true, 3, O::Clang},   {false, 2, O::Work},   {false, 1, O::Nothing},
                          {false, 0, O::Nothing}, {false, 3, O::Clang}};
    LevelTerrain tool;
    for (const Case& c : cases) {
        tool.movesUp = c.up;
        EXPECT_EQ(tool.outcomeFor(c.tile, 1.02f), c.outcome) << c.up << " " << c.tile;
    }
    // The feet round half to even: at 1.5 the level is 2 and one step above it is 2 as well (2.5 -> 2).
    tool.movesUp = false;
    EXPECT_EQ(tool.outcomeFor(2, 1.5f), O::Work);
}

TEST(LevellingTools, TheTrowelFillsADipToAStepAboveTheFeetAndTheScraperCutsItBack) {
    HeldStage s;
    ASSERT_TRUE(s.stage.ready());
    const ivec2 t = grassWithRoomWest(WorkStage::dock());
    ASSERT_NE(t, ivec2(-1));
    ASSERT_TRUE(standWestOf(s.frame, s.stage.player(), t));
    const int level = s.w().heightMap(t.x - 1, t.y);
    s.height(t, level - 1);
    s.stage.game().step(5);
    holdItem("moundingTrowel", 200);
    s.stage.game().step(2);
    ASSERT_NE(s.held() ? s.held()->get<LevelTerrain>() : nullptr, nullptr);
    ASSERT_TRUE(swingUntil(
        s.frame, [&] { return s.w().heightMap(t.x, t.y) == level + 1; }, 1500));
    const int fuel = heldStack();
    s.keepUsing(300);
    EXPECT_EQ(s.w().heightMap(t.x, t.y), level + 1) << "a step above the feet the trowel stops";
    EXPECT_EQ(heldStack(), fuel);

    holdItem("levellingScraper", 200);
    s.stage.game().step(2);
    ASSERT_TRUE(swingUntil(
        s.frame, [&] { return s.w().heightMap(t.x, t.y) == level; }, 800));
    s.keepUsing(300);
    EXPECT_EQ(s.w().heightMap(t.x, t.y), level) << "the scraper leaves ground at the feet alone";
    s.height(t, level + 2);
    s.stage.game().step(5);
    s.keepUsing(300);
    EXPECT_EQ(s.w().heightMap(t.x, t.y), level + 2) << "two steps up it only clangs";
    s.height(t, level);
}

TEST(PocketWatch, TellsTheTimeAndTwoUsesSetTheDaysPaceAndBack) {
    HeldStage s;
    ASSERT_TRUE(s.stage.ready());
    RealWorldTimeLight& clock = *RealWorldTimeLight::time;
    ASSERT_EQ(clock.currentSpeed, UsePocketWatch::kUsualPace);
    struct Case {
        const char* watch;
        float pace;
    };
    for (const Case c : {Case{"dawdleWatch", UsePocketWatch::kSlowPace}, Case{"hurryWatch", UsePocketWatch::kFastPace}}) {
        holdItem(c.watch, 1);
        s.stage.game().step(3);
        ASSERT_NE(s.held() ? s.held()->get<UsePocketWatch>() : nullptr, nullptr) << c.watch;
        pressUse(s.frame);
        EXPECT_TRUE(stepUntil(
            s.frame, [&] { return clock.currentSpeed == c.pace; }, 60))
            << c.watch << " " << clock.currentSpeed;
        s.stage.game().step(10);
        pressUse(s.frame);
        EXPECT_TRUE(stepUntil(
            s.frame, [&] { return clock.currentSpeed == UsePocketWatch::kUsualPace; }, 60))
            << c.watch;
        s.stage.game().step(10);
        EXPECT_EQ(heldStack(), 1) << "a watch is never used up";
    }
}

/// Pans the open map with the arrow keys until the marker lies under the cross-hair.
bool panTo(HeldStage& s, mapIcon& icon) {
    RenderMap& map = *RenderMap::Instance;
    const char* keys[] = {"<Keyboard>/leftArrow", "<Keyboard>/rightArrow", "<Keyboard>/downArrow",
                          "<Keyboard>/upArrow"};
    for (int i = 0; i < 3000; ++i) {
        if (map.GetMapIconMouseIsHovering() == &icon) break;
        const vec2 d = icon.object().get<UiRect>()->worldPosition() -
                       map.mapCursor->object().get<UiRect>()->worldPosition();
        const bool across = std::abs(d.x) > 4;
        Input::simulate(keys[0], across && d.x < 0);
        Input::simulate(keys[1], across && d.x > 0);
        Input::simulate(keys[2], std::abs(d.y) > 4 && d.y < 0);
        Input::simulate(keys[3], std::abs(d.y) > 4 && d.y > 0);
        s.frame();
    }
    for (const char* key : keys) Input::simulate(key, 0);
    s.stage.game().step(2);
    return map.GetMapIconMouseIsHovering() == &icon;
}

TEST(BeaconCaller, OpensTheMapForOneJumpToAWorkingBeacon) {
    HeldStage s;
    ASSERT_TRUE(s.stage.ready());
    // The north beacon has been mended: the map shows it.
    NetworkMapSharer::Instance->northOn = true;
    s.stage.game().step(3);
    RenderMap& map = *RenderMap::Instance;
    mapIcon* beacon = nullptr;
    for (const Ref<mapIcon>& icon : map.mapIcons)
        if (icon && icon->TelePointName == "north") beacon = icon.get();
    ASSERT_NE(beacon, nullptr);

    holdItem("beaconCaller", 1);
    s.stage.game().step(3);
    ASSERT_TRUE(swingUntil(
        s.frame, [] { return RenderMap::mapOpen(); }, 300));
    EXPECT_TRUE(map.canTele);
    ASSERT_TRUE(panTo(s, *beacon));
    ASSERT_TRUE(s.stage.game().tap("TrackMarker"));
    s.stage.game().step(5);
    const vec3 at = s.stage.player().object().position();
    const vec3 to = beacon->PointingAtPosition.get();
    EXPECT_LT(glm::distance(vec2(at.x, at.z), vec2(to.x, to.z)), 1.0f) << "the player stands at the beacon";
    EXPECT_FALSE(map.debugTeleport) << "one jump only";
    for (int i = 0; i < 10 && RenderMap::mapOpen(); ++i) {
        s.stage.game().press("m");
        s.stage.game().waitFor([] { return !RenderMap::mapOpen(); }, 20);
    }
    ASSERT_FALSE(RenderMap::mapOpen());
    s.stage.game().step(3);
    EXPECT_FALSE(map.canTele) << "the map is back to its usual ways";
}

TEST(GardenersAlmanac, HeldOpenItShowsThePageOfThePlantInFront) {
    HeldStage s;
    ASSERT_TRUE(s.stage.ready());
    BookWindow& book = *BookWindow::book;
    const ivec2 plot = grassWithRoomWest(WorkStage::dock());
    ASSERT_NE(plot, ivec2(-1));
    s.crop(plot, "blushTomatoCrop", 0);
    ASSERT_TRUE(standWestOf(s.frame, s.stage.player(), plot));
    holdItem("gardenersAlmanac", 1);
    s.stage.game().step(3);
    auto* almanac = s.held() ? s.held()->get<UseBook>() : nullptr;
    ASSERT_NE(almanac, nullptr);
    const int left = s.stages("blushTomatoCrop") - 1;

    Input::simulate("<Mouse>/leftButton", 1);
    s.stage.game().step(10);
    EXPECT_TRUE(almanac->plantBookOpen);
    EXPECT_TRUE(book.bookWindow->activeInHierarchy());
    EXPECT_EQ(book.objectTitle->text, "Blush Tomato Plant");
    EXPECT_EQ(book.plantBookText->text, "Mature in:\n" + std::to_string(left) + " days.");
    s.crop(plot, "blushTomatoCrop", left);
    s.stage.game().step(2);
    EXPECT_EQ(book.plantBookText->text, "Ready for harvest");
    // Nothing growing in front: the page goes.
    s.w().onTileMap(plot.x, plot.y) = -1;
    s.stage.game().step(2);
    EXPECT_FALSE(book.bookWindow->activeInHierarchy());
    s.crop(plot, "blushTomatoCrop", 0);
    s.stage.game().step(2);
    EXPECT_TRUE(book.bookWindow->activeInHierarchy());
    Input::simulate("<Mouse>/leftButton", 0);
    s.stage.game().step(5);
    EXPECT_FALSE(almanac->plantBookOpen);
    EXPECT_FALSE(book.bookWindow->activeInHierarchy()) << "shut, the page goes with it";
}

TEST(Blueprint, ReadFromTheHandItTeachesARecipeAndIsUsedUp) {
    HeldStage s;
    ASSERT_TRUE(s.stage.ready());
    holdItem("blueprintScroll", 2);
    s.stage.game().step(3);
    GiftedItemWindow& gifts = *GiftedItemWindow::gifted;
    pressUse(s.frame);
    ASSERT_TRUE(stepUntil(
        s.frame, [] { return GiftedItemWindow::windowOpen(); }, 120));
    ASSERT_FALSE(gifts.recipeLearnt.empty());
    const int taught = gifts.recipeLearnt.front();
    EXPECT_EQ(heldStack(), 1);
    EXPECT_FALSE(CharLevelManager::isRecipeUnlocked(taught));
    // The card shows the plan; confirming it learns it.
    for (int frames = 0; GiftedItemWindow::windowOpen() && frames < 1200; ++frames)
        if (frames % 40 == 39)
            s.stage.game().press("enter");
        else
            s.frame();
    EXPECT_FALSE(GiftedItemWindow::windowOpen());
    EXPECT_TRUE(CharLevelManager::isRecipeUnlocked(taught)) << Inventory::instance()->item(taught)->key;
}

} // namespace
} // namespace fm::test
