/*
 * Follows tile object views from being taken out of the pool by object id, through being placed on
 * a tile, to being given back. Placing a view reads the map for its stance, ground look and bridge
 * length, so the tests write the layers before calling setXAndY. Some results need engine frames
 * as well: the ground-matched colour arrives a frame later, and the shake and squash run over many
 * frames. Other tests compare the solid box with its rule and lay out bridges of several lengths.
 */
#include "world/objects/TileObjectView.h"
#include "WorldFixture.h"
#include "engine/math/Maths.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "world/objects/MatchMaterialOfTileType.h"
#include "world/objects/ObjectTables.h"
#include "world/objects/TileObjectBridge.h"

#include <cmath>

namespace fm::test {
namespace {

TEST_F(WorldTest, ViewsOfOneTileLookAlikeAndPoolsReuseThem) {
    const int oak = ObjectTables::objectId("fenOak");
    ASSERT_GE(oak, 0);
    world->onTileMap(7, 9) = oak;
    TileObjectView* first = TileObjectView::take(oak);
    TileObjectView* second = TileObjectView::take(oak);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second) << "two tiles shown at once use two views";
    first->setXAndY(7, 9);
    second->setXAndY(7, 9);
    // Two views on one tile must stand at the same angle, so the turn cannot be a fresh random
    // pick for each view.
    EXPECT_TRUE(math::nearlyEqual(math::eulerAngles(first->object().localRotation()),
                                  math::eulerAngles(second->object().localRotation())));
    // A tile is two world units wide, so (7, 9) lands at x = 14 and z = 18; y is the tile's
    // height, 0 here.
    EXPECT_EQ(first->object().position(), vec3(14, 0, 18));
    // Only the first view goes back. The second is still out, which is why the next take must
    // return exactly the first.
    TileObjectView::giveBack(first);
    EXPECT_FALSE(first->object().activeSelf());
    EXPECT_EQ(TileObjectView::take(oak), first) << "a given-back view is taken again";
    EXPECT_EQ(TileObjectView::take(ObjectTables::objectId("unused600")), nullptr) << "inert rows have no look";
}

TEST_F(WorldTest, WhatStandsInTheWayHasABoxOnItsTileViewAndTheBoxRuleSaysSo) {
    // The rule and the view must agree: scenarios and tools ask the rule whether a tile is in the way,
    // and a lift or an airship stand that the rule called solid would be cleared off the map by them.
    // (A fence is left out: its post and rails are solid pieces of its own.)
    const struct {
        const char* key;
        bool inTheWay;
    } cases[] = {
        {"fenOak", true},         {"curlPalm", true},        {"greyBoulder", true},  {"woodenChestPlaced", true},
        {"sawTablePlaced", true}, {"pineChairPlaced", true}, {"plankBridge", false}, {"airshipMast", false},
        {"landedAirship", false}, {"mineEntrance", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const int id = ObjectTables::objectId(c.key);
        ASSERT_GE(id, 0);
        // A zero size is the rule's way of saying that nothing blocks the tile; the view's
        // counterpart is having no child named "solid".
        EXPECT_EQ(TileObjectView::solidSize(world->allObjectSettings[id]) != vec3(0), c.inTheWay);
        TileObjectView* view = TileObjectView::take(id);
        ASSERT_TRUE(view);
        EXPECT_EQ(view->object().findDeep("solid") != nullptr, c.inTheWay);
        TileObjectView* ghost = TileObjectView::makeUnpooled(id);
        ASSERT_TRUE(ghost);
        EXPECT_EQ(ghost->object().findDeep("solid"), nullptr) << "a placement's ghost stops nobody";
    }
}

TEST_F(WorldTest, BeachLookFollowsTheGroundUnderTheView) {
    const int palm = ObjectTables::objectId("curlPalm");
    // Without a beach tint in the row, the view would have no second look and the checks below
    // would mean nothing.
    ASSERT_FALSE(world->allObjectSettings[palm].beachTint.empty());
    world->tileTypeMap(20, 20) = 3;
    world->tileTypeMap(30, 30) = 1;
    TileObjectView* view = TileObjectView::take(palm);
    ASSERT_TRUE(view);
    // The looks are told apart by which material object sits in slot 0, not by colour, so
    // returning to normal means getting the model's own shared material back.
    const auto normal = TileObjectView::modelOf(world->allObjectSettings[palm])->material;
    view->setXAndY(20, 20);
    EXPECT_FALSE(view->showingNormal);
    EXPECT_NE(view->get<MeshRenderer>()->sharedMaterials.at(0), normal);
    // The view moves straight from one tile to the other without visiting the pool, so setXAndY
    // itself has to undo the beach look.
    view->setXAndY(30, 30);
    EXPECT_TRUE(view->showingNormal) << "shown again on grass it takes its normal look back";
    EXPECT_EQ(view->get<MeshRenderer>()->sharedMaterials.at(0), normal);
}

TEST_F(WorldTest, MultiTileViewsTurnAndCoverTheirFootprint) {
    const int dock = 215;
    world->allObjectSettings[dock].placeMultiTiledObject(100, 200, 2);
    TileObjectView* view = TileObjectView::take(dock);
    ASSERT_TRUE(view);
    view->setXAndY(100, 200);
    const auto& rules = world->allObjectSettings[dock];
    EXPECT_NEAR(math::eulerAngles(view->object().localRotation()).y, 90.0f, 1e-3f);
    // At rotation 2 the object is turned 90 degrees and its x side runs along z. The position
    // moves by xSize - 1 tiles of two units to keep it over its footprint: an xSize of 3 would
    // give z = 400 + 6 - 2 = 404.
    EXPECT_EQ(view->object().position(), vec3(200, 0, 400 + 2.0f * rules.xSize - 2));
}

TEST_F(WorldTest, ABridgeLaysItsBanksSecondRowsAndMiddleAlongItsLength) {
    const int plank = ObjectTables::objectId("plankBridge");
    ASSERT_GE(plank, 0);
    world->allObjectSettings[plank].placeBridgeTiledObject(100, 200, 3, 7);
    TileObjectView* view = TileObjectView::take(plank);
    ASSERT_TRUE(view);
    view->setXAndY(100, 200);
    auto* bridge = view->object().get<TileObjectBridge>();
    ASSERT_TRUE(bridge && bridge->bridgeStart && bridge->bridge2nd && bridge->bridge2ndEnd && bridge->bridgeEnd);
    EXPECT_EQ(bridge->length, 7) << "the length is the origin's status";
    // Where each piece stands along the bridge, in tiles from the near bank (-1: hidden).
    const auto tileOf = [](const Object* piece) {
        // Pieces run toward negative local z, two units to a tile: z = -10 gives tile 5. Rounding
        // absorbs float error, and -1 cannot be mistaken for a place because the near bank is tile
        // 0.
        return piece->activeSelf() ? static_cast<int>(std::lround(-piece->localPosition().z / 2)) : -1;
    };
    // For length n the second rows stand at 1 and n - 2, the far bank at n - 1 and the middle
    // fills 2 to n - 3. At n = 3 both second rows would fall on tile 1, so the far one hides.
    const struct {
        int length, second, secondEnd, end;
        std::vector<int> middle;
    } cases[] = {
        {7, 1, 5, 6, {2, 3, 4}},
        {4, 1, 2, 3, {}},
        {3, 1, -1, 2, {}}, // one tile between the banks: one second row
        {15, 1, 13, 14, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
    };
    for (const auto& c : cases) {
        // One bridge is laid again for each length, shrinking from 7 to 3 and then growing to 15,
        // so pieces left over from a longer layout must hide and hidden ones must come back in
        // their right places.
        bridge->setUpBridge(c.length);
        EXPECT_EQ(tileOf(bridge->bridgeStart), 0) << c.length;
        EXPECT_EQ(tileOf(bridge->bridge2nd), c.second) << c.length;
        EXPECT_EQ(tileOf(bridge->bridge2ndEnd), c.secondEnd) << c.length;
        EXPECT_EQ(tileOf(bridge->bridgeEnd), c.end) << c.length;
        std::vector<int> middle;
        for (const Object* piece : bridge->bridgeMiddle)
            if (piece->activeSelf()) middle.push_back(tileOf(piece));
        EXPECT_EQ(middle, c.middle) << c.length;
    }
    // The second rows are pieces of their own, not more of the middle deck.
    const auto meshOf = [](const Object* piece) {
        const auto* drawn = piece->get<MeshRenderer>();
        return drawn ? drawn->mesh.get() : nullptr;
    };
    // A missing renderer gives null, and two nulls would pass the equality check below; this rules
    // that out first.
    ASSERT_NE(meshOf(bridge->bridge2nd), nullptr);
    EXPECT_EQ(meshOf(bridge->bridge2nd), meshOf(bridge->bridge2ndEnd));
    EXPECT_NE(meshOf(bridge->bridge2nd), meshOf(bridge->bridgeMiddle[0]));
    EXPECT_NE(meshOf(bridge->bridgeMiddle[0]), meshOf(bridge->bridgeStart));
}

} // namespace
} // namespace fm::test

namespace fm::test {
namespace {

TEST_F(WorldTest, AHitShakesAndSquashesTheViewAndItSettlesBackAtRest) {
    const int oak = ObjectTables::objectId("fenOak");
    world->onTileMap(12, 12) = oak;
    world->onTileStatusMap(12, 12) = 3;
    Object* eye = Scene::current().create("Eye");
    eye->add<Camera>();
    // Tile (12, 12) lies at x = 24, z = 24, so the camera stands ten units from it in z and five
    // up.
    eye->setPosition({24, 5, 14});
    TileObjectView* view = TileObjectView::take(oak);
    ASSERT_TRUE(view);
    view->setXAndY(12, 12);
    // The rest pose is read after placing, since setXAndY sets the turn that the animation has to
    // come back to.
    const quat rest = view->object().localRotation();
    const vec3 restScale = view->object().localScale();
    // Lowered on purpose, so that the full health found after the view is given back must come
    // from a reset.
    view->health = 40;
    view->damage(true, true);
    EXPECT_TRUE(view->damageAnimPlaying && view->bounceAnimPlaying);
    bool moved = false;
    // The cap of 1200 frames at 1/60 s allows 20 seconds; an animation that never settles ends the
    // loop and fails the check after it instead of hanging the run.
    for (int frame = 0; frame < 1200 && (view->damageAnimPlaying || view->bounceAnimPlaying); ++frame) {
        Engine::frame(1.0f / 60);
        moved = moved || view->object().localScale() != restScale;
    }
    EXPECT_TRUE(moved) << "the squash shows";
    EXPECT_FALSE(view->damageAnimPlaying || view->bounceAnimPlaying) << "both settle";
    // Exact equality is meant: settling has to restore the stored pose, not stop somewhere near
    // it.
    EXPECT_EQ(view->object().localRotation(), rest);
    EXPECT_EQ(view->object().localScale(), restScale);
    // Hidden mid-shake it comes back at rest, and a view given back is at full health again.
    view->damage(false, false);
    Engine::frame(1.0f / 60);
    TileObjectView::giveBack(view);
    EXPECT_EQ(view->object().localRotation(), rest);
    EXPECT_FLOAT_EQ(view->currentHealth(), world->allObjectSettings[oak].fullHealth);
    // The spring comes to a stop rather than ringing on.
    float shake = 2, velocity = 0;
    int steps = 0;
    // The same two variables go in as the current state and come out as the next. The loop ends
    // early only when both are exactly 0, so the spring has to snap to rest; shrinking forever
    // would use up the 5000 steps.
    while ((shake != 0 || velocity != 0) && steps < 5000)
        TileObjectView::calcSpring(shake, velocity, shake, velocity), ++steps;
    EXPECT_LT(steps, 5000);
}

} // namespace
} // namespace fm::test

#include "world/terrain/Chunk.h"

namespace fm::test {
namespace {

TEST_F(WorldTest, AMoundTakesTheColourOfTheGroundUnderIt) {
    const int mound = ObjectTables::objectId("buriedMound");
    ASSERT_TRUE(world->allObjectSettings[mound].matchGroundMaterial);
    const int last = static_cast<int>(world->tileTypes.size()) - 1;
    const auto colourShown = [](TileObjectView* view) {
        return view->get<MeshRenderer>()->sharedMaterials.at(0)->mainColour();
    };
    // Ground 0, sand, and an id past the table (which shows the last ground's colour). The look comes
    // a frame after the view is shown, once the view knows its tile.
    for (const auto& [ground, shows] : std::vector<std::pair<int, int>>{{0, 0}, {3, 3}, {last + 7, last}}) {
        world->tileTypeMap(40, 40) = ground;
        TileObjectView* view = TileObjectView::take(mound);
        ASSERT_TRUE(view);
        ASSERT_TRUE(view->get<MatchMaterialOfTileType>());
        view->setXAndY(40, 40);
        Engine::frame(1.0f / 60);
        EXPECT_EQ(colourShown(view), Chunk::groundColour(shows)) << "ground " << ground;
        // Giving the view back ends this showing, so the next ground in the list is read afresh
        // even if the pool hands out the same view.
        TileObjectView::giveBack(view);
    }

    // While shown, the look stays whatever the ground becomes; the next showing takes the new ground.
    world->tileTypeMap(40, 40) = 3;
    TileObjectView* view = TileObjectView::take(mound);
    view->setXAndY(40, 40);
    Engine::frame(1.0f / 60);
    world->tileTypeMap(40, 40) = 1;
    // Placing a view that is already shown does not start a new showing, so sand's colour stays
    // although the tile now holds ground 1.
    view->setXAndY(40, 40);
    Engine::frame(1.0f / 60);
    EXPECT_EQ(colourShown(view), Chunk::groundColour(3));
    TileObjectView::giveBack(view);
    // The pool must return the very same view; otherwise the new colour below could come from one
    // that had never shown sand.
    EXPECT_EQ(TileObjectView::take(mound), view);
    view->setXAndY(40, 40);
    Engine::frame(1.0f / 60);
    EXPECT_EQ(colourShown(view), Chunk::groundColour(1));
    TileObjectView::giveBack(view);
}

} // namespace
} // namespace fm::test
