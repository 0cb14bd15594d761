// The small held items by real input on the host: a pinch of growth powder grows a crop at once (and
// nothing else), the levelling tools raise and cut ground toward the holder's own height, the pocket
// watches tell the time and change the day's pace, the beacon caller opens the map for one jump to a
// beacon, the gardener's almanac shows the page of the plant in front, and a blueprint teaches a recipe.
// Then a guest grows, raises, slows the day and jumps, and the host holds each.
#include "WorkStage.h"

#include "../together/SharedIsland.h"

#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Rect.h"
#include "interaction/CharInteract.h"
#include "items/catalogue/Inventory.h"
#include "looks/equip/EquipItemToChar.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/skills/CharLevelManager.h"
#include "presentation/map/RenderMap.h"
#include "support/FaultWatch.h"
#include "support/PeerGroup.h"
#include "time/RealWorldTimeLight.h"
#include "tools/Instagrow.h"
#include "tools/LevelTerrain.h"
#include "tools/UseBook.h"
#include "tools/UsePocketWatch.h"
#include "trade/received/GiftedItemWindow.h"
#include "ui/book/BookWindow.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdio>

#include <glm/geometric.hpp>

namespace fm::test {
namespace {

/// A crop of `key` on wet tilled ground at `t`, at `stage`, as the host sets the stage.
void setCrop(ivec2 t, const char* key, int stage) {
    WorldManager& w = *WorldManager::instance();
    w.tileTypeMap(t.x, t.y) = 8;
    w.onTileMap(t.x, t.y) = ObjectTables::objectId(key);
    w.onTileStatusMap(t.x, t.y) = stage;
    w.onTileChunkHasChanged(t.x, t.y);
    w.tileTypeChunkHasChanged(t.x, t.y);
}

void setHeight(ivec2 t, int h) {
    WorldManager& w = *WorldManager::instance();
    w.heightMap(t.x, t.y) = h;
    w.heightChunkHasChanged(t.x, t.y);
}

class HeldStage {
public:
    WorldManager& w() { return *WorldManager::instance(); }
    Object* held() {
        CharInteract* me = CharInteract::local();
        return me && me->myEquip ? me->myEquip->holdingPrefab.get() : nullptr;
    }
    void crop(ivec2 t, const char* key, int stage) { setCrop(t, key, stage); }
    int stages(const char* key) {
        return w().allObjectSettings[static_cast<std::size_t>(ObjectTables::objectId(key))].growthStages;
    }
    void height(ivec2 t, int h) { setHeight(t, h); }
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
    const Case cases[] = {{true, -1, O::Work}, {true, 1, O::Work},     {true, 2, O::Nothing},  {true, 3, O::Clang},
                          {false, 2, O::Work}, {false, 1, O::Nothing}, {false, 0, O::Nothing}, {false, 3, O::Clang}};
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
    for (const Case c :
         {Case{"dawdleWatch", UsePocketWatch::kSlowPace}, Case{"hurryWatch", UsePocketWatch::kFastPace}}) {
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
bool panTo(const Frame& frame, mapIcon& icon) {
    RenderMap& map = *RenderMap::Instance;
    const char* keys[] = {"<Keyboard>/leftArrow", "<Keyboard>/rightArrow", "<Keyboard>/downArrow",
                          "<Keyboard>/upArrow"};
    for (int i = 0; i < 3000 && map.GetMapIconMouseIsHovering() != &icon; ++i) {
        const vec2 d =
            icon.object().get<UiRect>()->worldPosition() - map.mapCursor->object().get<UiRect>()->worldPosition();
        Input::simulate(keys[0], d.x < -4);
        Input::simulate(keys[1], d.x > 4);
        Input::simulate(keys[2], d.y < -4);
        Input::simulate(keys[3], d.y > 4);
        frame();
    }
    for (const char* key : keys) Input::simulate(key, 0);
    frame();
    frame();
    return map.GetMapIconMouseIsHovering() == &icon;
}

/// Presses a named button of the interface with the pointer.
bool tapWidget(const Frame& frame, const char* name) {
    Object* widget = Scene::current().findByName(name);
    UiRect* rect = widget ? widget->get<UiRect>() : nullptr;
    if (!rect) return false;
    const auto corners = rect->worldCorners();
    Input::simulateMouse((vec2(corners[0]) + vec2(corners[2])) * 0.5f);
    frame();
    Input::simulate("<Mouse>/leftButton", 1);
    frame();
    Input::simulate("<Mouse>/leftButton", 0);
    frame();
    return true;
}

/// The marker of the north beacon on this peer's map.
mapIcon* northBeacon() {
    for (const Ref<mapIcon>& icon : RenderMap::Instance->mapIcons)
        if (icon && icon->TelePointName == "north") return icon.get();
    return nullptr;
}

/// With the caller in hand: uses it, picks the beacon on the map and closes the map again; how far the
/// player then stands from the beacon, across the ground.
float jumpToNorthBeacon(const Frame& frame) {
    mapIcon* beacon = northBeacon();
    if (!beacon || !swingUntil(
                       frame, [] { return RenderMap::mapOpen(); }, 300))
        return -1;
    if (!RenderMap::Instance->canTele || !panTo(frame, *beacon) || !tapWidget(frame, "TrackMarker")) return -2;
    for (int i = 0; i < 5; ++i) frame();
    const vec3 at = CharInteract::local()->object().position();
    const vec3 to = beacon->PointingAtPosition.get();
    for (int i = 0; i < 10 && RenderMap::mapOpen(); ++i) {
        Input::simulate("<Keyboard>/m", 1);
        frame();
        Input::simulate("<Keyboard>/m", 0);
        stepUntil(
            frame, [] { return !RenderMap::mapOpen(); }, 20);
    }
    return glm::distance(vec2(at.x, at.z), vec2(to.x, to.z));
}

TEST(BeaconCaller, OpensTheMapForOneJumpToAWorkingBeacon) {
    HeldStage s;
    ASSERT_TRUE(s.stage.ready());
    // The north beacon has been mended: the map shows it.
    NetworkMapSharer::Instance->northOn = true;
    s.stage.game().step(3);
    ASSERT_NE(northBeacon(), nullptr);
    holdItem("beaconCaller", 1);
    s.stage.game().step(3);
    const float off = jumpToNorthBeacon(s.frame);
    EXPECT_GE(off, 0) << "the map opened for a jump and the beacon was picked";
    EXPECT_LT(off, 1.0f) << "the player stands at the beacon";
    ASSERT_FALSE(RenderMap::mapOpen());
    s.stage.game().step(3);
    EXPECT_FALSE(RenderMap::Instance->debugTeleport) << "one jump only";
    EXPECT_FALSE(RenderMap::Instance->canTele) << "the map is back to its usual ways";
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

void runGuest(Guest& guest) {
    auto& [me, frame, w, player, interact] = guest;
    const ivec2 plot = settingTile("PLOT");
    const ivec2 dip = settingTile("DIP");
    const ivec2 bare = settingTile("BARE");
    ASSERT_TRUE(guest.standAt(plot));
    // A request to grow with no powder in hand is refused; the host answers in order, so once the real
    // pour below has grown its crop, this one has been turned down.
    holdItem("moundingTrowel", 1);
    for (int i = 0; i < 3; ++i) frame();
    player.CmdUseInstaGrow(bare.x, bare.y);
    holdItem("growthPowder", 3);
    me.report("grew", yes(swingUntil(
                          frame, [&] { return w.onTileStatusMap(plot.x, plot.y) > 0; }, 400)));
    me.report("powderLeft", std::to_string(heldStack()));
    me.report("bare", std::to_string(w.onTileStatusMap(bare.x, bare.y)));

    ASSERT_TRUE(guest.standAt(dip));
    const int level = w.heightMap(dip.x - 1, dip.y);
    holdItem("moundingTrowel", 200);
    me.report("raised", yes(swingUntil(
                            frame, [&] { return w.heightMap(dip.x, dip.y) == level + 1; }, 1500)));

    RealWorldTimeLight& clock = *RealWorldTimeLight::time;
    holdItem("dawdleWatch", 1);
    for (int i = 0; i < 3; ++i) frame();
    pressUse(frame);
    me.report("slowed", yes(me.stepUntil([&] { return clock.currentSpeed == UsePocketWatch::kSlowPace; }, 120)));

    // Some way south of the beacon, out of sight of it, the guest calls itself there.
    ASSERT_NE(northBeacon(), nullptr);
    const vec3 beacon = northBeacon()->PointingAtPosition.get();
    // The map shows the beacon where it stands on the host.
    me.report("beaconAt", fmt::format("{},{}", int(beacon.x / 2), int(beacon.z / 2)));
    const ivec2 near = grassWithRoomWest(ivec2(int(beacon.x / 2), int(beacon.z / 2) - 15));
    ASSERT_NE(near, ivec2(-1));
    ASSERT_TRUE(guest.standAt(near));
    holdItem("beaconCaller", 1);
    for (int i = 0; i < 3; ++i) frame();
    me.report("jumpedTo", fmt::format("{:.2f}", jumpToNorthBeacon(frame)));
    me.report("guestAt", fmt::format("{:.1f} {:.1f}", player.object().position().x, player.object().position().z));
    me.report("canTeleAfter", yes(RenderMap::Instance->canTele));
    // The host gets to see where the jump took this player before the guest leaves.
    for (int i = 0; i < 60; ++i) frame();
    guest.reportLocks();
    me.report("plot", std::to_string(w.onTileStatusMap(plot.x, plot.y)));
}

TEST(HeldItemsTogether, AGuestsPowderTrowelWatchAndCallerShowOnTheHost) {
    FaultWatch faults;
    if (playedAsGuest(runGuest)) return;
    ASSERT_TRUE(hostMainScene());
    auto& w = *WorldManager::instance();
    const ivec2 dock = GenerateMap::instance()->landmarks.startingDockPosition;
    const ivec2 plot = grassWithRoomWest(dock);
    const ivec2 dip = grassWithRoomWest(plot + ivec2(0, 6), {plot});
    ASSERT_NE(plot, ivec2(-1));
    ASSERT_NE(dip, ivec2(-1));
    const ivec2 bare = grassWithRoomWest(dip + ivec2(0, 6), {plot, dip});
    ASSERT_NE(bare, ivec2(-1));
    setCrop(plot, "blushTomatoCrop", 0);
    setCrop(bare, "blushTomatoCrop", 0);
    const int level = w.heightMap(dip.x - 1, dip.y);
    setHeight(dip, level - 1);
    NetworkMapSharer::Instance->northOn = true;

    ASSERT_NE(northBeacon(), nullptr);

    PeerGroup group(frame);
    const ivec2 north = GenerateMap::instance()->landmarks.northTowerPos;
    startGuest(group, {{"PLOT", plot}, {"DIP", dip}, {"BARE", bare}});
    // While the guest is still here: the host sees its player arrive where the guest jumped to.
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "guestAt") || group.finished("guest"); }, 12000));
    Ref<CharMovement> other;
    for (CharMovement* body : Scene::current().findObjectsOfType<CharMovement>())
        if (!body->isLocalPlayer() && body->isSpawned() && body->object().activeInHierarchy()) other = body;
    ASSERT_TRUE(other);
    vec2 landed;
    ASSERT_EQ(std::sscanf(group.value("guest", "guestAt").c_str(), "%f %f", &landed.x, &landed.y), 2);
    EXPECT_TRUE(group.runUntil(
        [&] {
            const vec3 at = other ? other->object().position() : vec3(-1000);
            return glm::distance(vec2(at.x, at.z), landed) < 1.0f;
        },
        120))
        << "the host sees the guest where it landed, " << group.value("guest", "guestAt");
    ASSERT_TRUE(group.runUntil([&] { return group.finished("guest"); }, 3000));
    EXPECT_EQ(group.value("guest", "grew"), "yes");
    EXPECT_EQ(group.value("guest", "powderLeft"), "2");
    EXPECT_EQ(group.value("guest", "bare"), "0") << "no powder in hand, no growth";
    EXPECT_EQ(w.onTileStatusMap(bare.x, bare.y), 0);
    EXPECT_EQ(group.value("guest", "beaconAt"), fmt::format("{},{}", north.x, north.y));
    EXPECT_EQ(group.value("guest", "raised"), "yes");
    EXPECT_EQ(group.value("guest", "slowed"), "yes");
    EXPECT_EQ(group.value("guest", "canTeleAfter"), "no");
    EXPECT_EQ(group.value("guest", "locks"), "0");
    const float jumped = std::stof(group.value("guest", "jumpedTo"));
    EXPECT_GE(jumped, 0.0f) << "the map opened for a jump and the beacon was picked";
    EXPECT_LT(jumped, 1.0f);
    // The host holds what the guest did: the crop grown, the dip filled and its own day slowed.
    const int stage = w.onTileStatusMap(plot.x, plot.y);
    EXPECT_GE(stage, 1);
    EXPECT_LE(stage, 3);
    EXPECT_EQ(group.value("guest", "plot"), std::to_string(stage));
    EXPECT_EQ(w.heightMap(dip.x, dip.y), level + 1);
    EXPECT_EQ(RealWorldTimeLight::time->currentSpeed, UsePocketWatch::kSlowPace);
    EXPECT_EQ(group.wait("guest"), 0);
    endSharedIsland();
}

} // namespace
} // namespace fm::test
