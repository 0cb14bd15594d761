// The map as a player uses it, by the keys and the mouse: the map key opens the full page, the arrow
// keys pan the island under the cursor and the area under it is named, a marker choice places a
// marker under the cursor, Track rings it and Remove takes it off; a ringed marker far away clings to
// the mini-map's rim. The markers placed on the island come back at the same points when the island is
// loaded again, but not the treasure's nor one placed in the mine. Pictures of the page and the
// mini-map are left in build/shots.
#include "MapStage.h"

#include "engine/scene/Object.h"
#include "engine/ui/Text.h"
#include "multiplayer/session/NetworkPlayersManager.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "presentation/map/MapIconSave.h"
#include "presentation/map/RenderMap.h"
#include "save/SaveAndLoad.h"
#include "save/SaveLoad.h"
#include "support/FaultWatch.h"
#include "support/TempFolder.h"
#include "time/RealWorldTimeLight.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace fm::test {
namespace {

constexpr float kMapUnitsPerWorldUnit = 0.25f;

mapIcon* newestMarker(std::size_t before) {
    auto markers = playerMarkers();
    return markers.size() > before ? markers.back() : nullptr;
}

/// Places a marker with choice `icon` under the cursor through its button; the marker, or null.
mapIcon* placeWithChoice(Game& game, int icon) {
    const std::size_t before = playerMarkers().size();
    EXPECT_TRUE(game.tap("MarkerChoice" + std::to_string(icon)));
    game.waitFor([&] { return newestMarker(before) != nullptr; }, 30);
    return newestMarker(before);
}

std::vector<std::array<float, 3>> savedPoints() {
    std::vector<std::array<float, 3>> out;
    for (mapIcon* icon : playerMarkers())
        out.push_back({icon->PointingAtPosition->x, icon->PointingAtPosition->z, float(icon->IconId.get())});
    std::sort(out.begin(), out.end());
    return out;
}

TEST(MapWindow, KeysPanPlaceTrackAndRemoveMarkers) {
    FaultWatch faults;
    Game game({.drawing = true});
    ASSERT_TRUE(startIslandWithMap(game));
    RenderMap& m = map();
    EXPECT_TRUE(RenderMap::mapCircleShown()) << "the mini-map shows during play";
    game.step(30);
    game.screenshot("map_minimap_start");

    ASSERT_TRUE(toggleMap(game, true));
    EXPECT_TRUE(game.find("MapPage")->activeInHierarchy());
    EXPECT_FALSE(RenderMap::mapCircleShown());
    game.step(20);
    game.screenshot("map_page");

    // The arrow keys move the island under the cursor, and the area under it is named.
    const vec2 centre = m.cursorOnPicture();
    game.hold("<Keyboard>/rightArrow", true);
    game.step(40);
    game.hold("<Keyboard>/rightArrow", false);
    game.step(10);
    const vec2 moved = m.cursorOnPicture();
    EXPECT_GT(moved.x, centre.x + 5) << "the cursor now points east of the player";
    EXPECT_NEAR(moved.y, centre.y, 0.5f);
    EXPECT_NE(m.biomeName->text, "???") << "the area under the cursor is named";

    // A marker placed with a choice stands where the cursor points, shared by the host.
    mapIcon* star = placeWithChoice(game, 1);
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->IconId.get(), 1);
    EXPECT_NEAR(star->PointingAtPosition->x * kMapUnitsPerWorldUnit, moved.x, 0.01f);
    EXPECT_NEAR(star->PointingAtPosition->z * kMapUnitsPerWorldUnit, moved.y, 0.01f);
    EXPECT_TRUE(star->isSpawned());
    game.step(5);
    EXPECT_EQ(m.GetMapIconMouseIsHovering(), star) << "it lies under the cursor";
    EXPECT_FALSE(m.mapCursor->nameTagObject->activeSelf()) << "a marker without a name shows no tag";

    ASSERT_TRUE(game.tap("TrackMarker"));
    ASSERT_TRUE(game.waitFor([&] { return star->IconShouldBeHighlighted.get(); }, 10));
    EXPECT_TRUE(star->ping->activeSelf()) << "a ringed marker";
    game.step(20);
    game.screenshot("map_page_marker");
    ASSERT_TRUE(game.tap("RemoveMarker"));
    ASSERT_TRUE(game.waitFor([] { return playerMarkers().empty(); }, 10));

    // One far off and ringed: back in play it clings to the mini-map's rim toward it.
    game.hold("<Keyboard>/upArrow", true);
    game.step(90);
    game.hold("<Keyboard>/upArrow", false);
    game.step(5);
    mapIcon* far = placeWithChoice(game, 6);
    ASSERT_NE(far, nullptr);
    ASSERT_TRUE(game.tap("TrackMarker"));
    ASSERT_TRUE(game.waitFor([&] { return far->IconShouldBeHighlighted.get(); }, 10));
    ASSERT_TRUE(toggleMap(game, false));
    game.step(30);
    EXPECT_TRUE(RenderMap::mapCircleShown());
    const vec3 me = m.charToPointTo->position();
    const vec3 toward = far->PointingAtPosition.get() - me;
    ASSERT_GT(glm::length(toward), 45.0f);
    const vec2 expected = (vec2(me.x, me.z) + vec2(toward.x, toward.z) / glm::length(toward) * 45.0f) * 0.25f;
    const vec2 drawn = far->object().get<UiRect>()->localPosition();
    EXPECT_NEAR(drawn.x, expected.x, 0.05f);
    EXPECT_NEAR(drawn.y, expected.y, 0.05f);
    game.screenshot("map_minimap_marker");
}

TEST(MapWindow, IslandMarkersComeBackWithALoadButNotTheTreasuresNorTheMines) {
    FaultWatch faults;
    TempFolder home;
    std::vector<std::array<float, 3>> kept;
    {
        Game game({.home = home.path()});
        ASSERT_TRUE(startIslandWithMap(game));
        ASSERT_TRUE(toggleMap(game, true));
        ASSERT_NE(placeWithChoice(game, 0), nullptr);
        // The cursor's ping fades out half a second after a marker is placed.
        MapCursor& cursor = *map().mapCursor;
        game.step(2);
        EXPECT_GT(cursor.placePingTrans->color.w, 0.9f);
        game.step(30);
        EXPECT_EQ(cursor.placePingTrans->color, cursor.fadedPlaceColor);
        // Two presses on the marker a tenth of a second apart hold the brackets in until a quarter
        // second after the second.
        ASSERT_TRUE(game.tap("TrackMarker"));
        ASSERT_TRUE(game.tap("TrackMarker"));
        game.step(12);
        EXPECT_TRUE(cursor.pressing);
        game.step(6);
        EXPECT_FALSE(cursor.pressing);
        game.hold("<Keyboard>/leftArrow", true);
        game.step(30);
        game.hold("<Keyboard>/leftArrow", false);
        ASSERT_NE(placeWithChoice(game, 5), nullptr);
        kept = savedPoints();
        // Placed in the mine, it belongs to the mine; the treasure's marker is not kept either.
        RealWorldTimeLight::time->underGround = true;
        ASSERT_NE(placeWithChoice(game, 2), nullptr);
        RealWorldTimeLight::time->underGround = false;
        NetworkMapSharer::Instance->ServerPlaceMarkerOnMap(vec2(40, 40), 8);
        game.step(2);
        ASSERT_EQ(playerMarkers().size(), 4u);
        SaveAndLoad& saver = *SaveLoad::saveOrLoad->newFileSaver;
        const auto saves = saver.savesWritten;
        NetworkPlayersManager::manage->saveButton();
        ASSERT_TRUE(game.waitFor([&] { return saver.savesWritten > saves; }, 120));
    }
    Game game({.home = home.path()});
    ASSERT_TRUE(loadIslandWithMap(game));
    ASSERT_TRUE(game.waitFor([&] { return playerMarkers().size() == 2; }, 120));
    game.step(30);
    EXPECT_EQ(savedPoints(), kept) << "the same points and icons, in the island's area";
    for (mapIcon* icon : playerMarkers()) EXPECT_TRUE(icon->isSpawned());
}

} // namespace
} // namespace fm::test
