// Placed things that show their tile's status: a flower bed's planting, a swing that sways while empty
// and comes to rest under whoever sits in it; and a bush that shakes when brushed.
#include "WorldFixture.h"

#include "engine/core/Engine.h"
#include "engine/math/Maths.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "world/objects/ObjectTables.h"
#include "world/objects/ShowObjectOnStatusChange.h"
#include "world/objects/SwingingSeat.h"
#include "world/objects/TileObjectView.h"
#include "world/objects/WobbleWhenTouched.h"

#include <cmath>
#include <vector>

namespace fm::test {
namespace {

// Goes by the local y scale, not by whether the object is active, so a part hidden by flattening
// it counts as not shown. An empty reference counts as not shown too.
bool shown(const Ref<Object>& part) { return part && part->localScale().y > 0.5f; }

/// The index of the one planting shown, -1 for none, -2 for more than one.
int plantingShown(const FlowerBedObjects& bed) {
    int found = -1;
    // The -2 sticks: with three parts shown, found goes 0, -2, -2, because only -1 lets an index
    // in.
    for (std::size_t i = 0; i < bed.flowersForFlowerbedGameObject.size(); ++i)
        if (shown(bed.flowersForFlowerbedGameObject[i])) found = found == -1 ? static_cast<int>(i) : -2;
    return found;
}

TEST_F(WorldTest, AFlowerBedShowsOnePlantingBoundedToTheKindsItHas) {
    Object* root = Scene::current().create("bed");
    for (int i = 0; i < 4; ++i) Scene::current().create("flower" + std::to_string(i), root);
    auto* bed = root->add<FlowerBedObjects>();
    // fitTo takes its plantings from the root's children, so the four flowers have to exist before
    // it is called.
    bed->fitTo(*root);
    ASSERT_EQ(bed->flowersForFlowerbedGameObject.size(), 4u);
    EXPECT_EQ(plantingShown(*bed), 0) << "a new bed shows its bare shoots";
    struct Step {
        int given, shows, remembers;
    };
    // 9 is beyond the kinds: the last shows; 9 again differs from the 3 remembered, 3 itself does not.
    for (const Step step : {Step{9, 3, 3}, Step{9, 3, 3}, Step{3, 3, 3}, Step{-4, 0, 0}, Step{2, 2, 2}}) {
        // With four plantings the indices run from 0 to 3, so 9 becomes 3 and -4 becomes 0. The
        // bed remembers the bounded number, not the one it was given.
        bed->SetFlowerBedObject(step.given);
        EXPECT_EQ(plantingShown(*bed), step.shows) << "given " << step.given;
        EXPECT_EQ(bed->showing, step.remembers) << "given " << step.given;
    }
}

TEST_F(WorldTest, APlacedFlowerBedShowsTheKindPlantedInItsTile) {
    const int id = ObjectTables::objectId("flowerBedPlaced");
    ASSERT_GE(id, 0);
    const auto& rules = world->allObjectSettings[static_cast<std::size_t>(id)];
    ASSERT_TRUE(rules.isFlowerBed && rules.hasExtensions()) << "its planting travels with its chunk";
    world->onTileMap(40, 40) = id;
    world->onTileStatusMap(40, 40) = 0;
    TileObjectView* view = TileObjectView::take(id);
    ASSERT_TRUE(view);
    // The object id and status are already on the map by now, so the view finds both when it is
    // aimed at the tile.
    view->setXAndY(40, 40);
    auto* look = view->object().get<ShowObjectOnStatusChange>();
    ASSERT_TRUE(look && look->hasFlowers);
    const FlowerBedObjects& bed = *look->hasFlowers;
    // Every flower of the catalogue that goes into the bed has a planting of its own.
    EXPECT_EQ(bed.flowersForFlowerbedGameObject.size(), rules.death.statusObjectsPickUpFirst.size());
    EXPECT_EQ(plantingShown(bed), 0);
    // Going down from 8 to 1 also proves that the earlier planting is hidden, since plantingShown
    // gives -2 when two are left showing. No frame runs in between: showGameObject alone carries
    // the status from the map to the bed.
    for (int kind : {3, 8, 1}) {
        world->onTileStatusMap(40, 40) = kind;
        look->showGameObject(40, 40);
        EXPECT_EQ(plantingShown(bed), kind);
    }
}

TEST_F(WorldTest, AnEmptySwingIsPushedBackInOddMinutesAndForwardInEvenOnesAndSettlesUnderASitter) {
    // The first group is the state before one step and the second the state after it. The swing
    // runs from -1, fully back, to 1, fully forward.
    struct Case {
        bool sitting;
        int minute;
        float swing, back, forward, dt;
        float swingAfter, backAfter, forwardAfter;
    };
    // A push grows by 2.5 a second up to 1, then moves the swing by push times dt. In the first
    // row 0.1 s gives a push of 0.25 and a swing of 0.25 * 0.1 = 0.025. Under a sitter the swing
    // loses the fraction 2 * dt, held to at most 1; without that bound the last row would
    // overshoot from 0.8 to -0.8.
    const Case cases[] = {
        {false, 0, 0, 0, 0, 0.1f, 0.025f, 0, 0.25f},       // even: the forward push builds, then moves it
        {false, 7, 0.5f, 0, 0.8f, 0.1f, 0.475f, 0.25f, 0}, // odd: the forward push is gone at once
        {false, 2, 0.98f, 0, 1, 0.1f, 1, 0, 1},            // never past fully forward
        {false, 3, -0.99f, 1, 0, 0.2f, -1, 1, 0},          // nor past fully back
        {true, 3, 0.8f, 0.5f, 0.5f, 0.25f, 0.4f, 0, 0},    // a sitter: half of the way to rest at dt 0.25
        {true, 4, 0.8f, 0, 0, 1, 0, 0, 0},                 // all of it at a long frame
    };
    for (const Case& c : cases) {
        // A new swing for each case keeps one case's pushes out of the next, and calling step
        // directly lets the minute and dt be chosen.
        SwingingSeat& swing = *Scene::current().create("swing")->add<SwingingSeat>();
        swing.swingSpeed = c.swing;
        swing.backSpeed = c.back;
        swing.forwardSpeed = c.forward;
        swing.step(c.sitting, c.minute, c.dt);
        EXPECT_NEAR(swing.swingSpeed, c.swingAfter, 1e-5f) << c.minute << " " << c.swing;
        EXPECT_NEAR(swing.backSpeed, c.backAfter, 1e-5f) << c.minute << " " << c.swing;
        EXPECT_NEAR(swing.forwardSpeed, c.forwardAfter, 1e-5f) << c.minute << " " << c.swing;
    }
}

TEST_F(WorldTest, APlacedSwingSwaysWhileEmptyAndRestsUnderWhoeverSitsInIt) {
    const int id = ObjectTables::objectId("gardenSwingPlaced");
    ASSERT_GE(id, 0);
    world->onTileMap(50, 50) = id;
    world->onTileStatusMap(50, 50) = 0;
    TileObjectView* view = TileObjectView::take(id);
    ASSERT_TRUE(view);
    view->setXAndY(50, 50);
    auto* swing = view->object().get<SwingingSeat>();
    ASSERT_TRUE(swing && swing->swingRotation);
    // The Euler angle can come back between 180 and 360 for a backward tilt. Folding turns 350
    // into -10, so that a swing just behind its rest position reads as near 0.
    const auto pitch = [&] {
        float p = math::eulerAngles(swing->swingRotation->localRotation()).x;
        return p > 180 ? p - 360 : p;
    };
    // By the rates in the table above, the push is full after 24 frames and the swing stands at
    // about 0.47 after 40.
    for (int i = 0; i < 40; ++i) Engine::frame(1.0f / 60);
    EXPECT_GT(pitch(), 3) << "an empty swing is pushed forward in an even minute";
    // Status 1 on the tile is what the swing takes as someone sitting in it. Each of the 180
    // frames removes a thirtieth of the swing, which leaves about 0.2 percent of it, well inside
    // both tolerances below.
    world->onTileStatusMap(50, 50) = 1;
    for (int i = 0; i < 180; ++i) Engine::frame(1.0f / 60);
    EXPECT_NEAR(pitch(), 0, 0.5f) << "with someone in it, it comes to rest";
    EXPECT_NEAR(swing->swingSpeed, 0, 0.01f);
}

} // namespace
} // namespace fm::test

namespace fm::test {
namespace {

TEST_F(WorldTest, ABushShakesWhenSomeoneBrushesThroughItOnlyWhileTheCameraIsNear) {
    const int id = ObjectTables::objectId("saltbush");
    ASSERT_GE(id, 0);
    // Checked first, so that a table row without the wobble part fails here and not as a missing
    // component further down.
    ASSERT_TRUE(world->allObjectSettings[static_cast<std::size_t>(id)].parts.wobbleWhenTouched);
    world->onTileMap(60, 60) = id;
    TileObjectView* view = TileObjectView::take(id);
    ASSERT_TRUE(view);
    view->setXAndY(60, 60);
    auto* wobble = view->object().get<WobbleWhenTouched>();
    ASSERT_TRUE(wobble);
    Object* camera = Scene::current().create("Camera");
    camera->add<Camera>();
    Object* walker = Scene::current().create("Walker");
    auto* body = walker->add<SphereCollider>();
    Object* rock = Scene::current().create("Rock");
    auto* stone = rock->add<SphereCollider>();
    // The rock keeps this layer throughout. The layer given in its row below is set on the walker,
    // so it has no bearing on that case.
    rock->setLayer(Layers::byName("Tiles"));
    struct Case {
        const char* what;
        Collider* other;
        int walkerLayer;
        float cameraAway;
        bool shakes;
    };
    // The walker's collider serves as both player and creature by changing its layer. The
    // distances place the limit somewhere between 20 and 60 units.
    const Case cases[] = {
        {"a player 10 units from the camera", body, Layers::byName("Char"), 10, true},
        {"a creature", body, Layers::byName("Animal"), 20, true},
        {"a player 60 units from the camera", body, Layers::byName("Char"), 60, false},
        {"the ground or a rock", stone, Layers::byName("Char"), 10, false},
    };
    for (const Case& c : cases) {
        // A shake left over from the case before would make a case that expects none fail. The
        // limit of 900 frames, 15 seconds, keeps a shake that never ends from hanging the test;
        // the assertion after the loop reports it.
        for (int i = 0; i < 900 && view->damageAnimPlaying; ++i) Engine::frame(1.0f / 60); // any shake settles
        ASSERT_FALSE(view->damageAnimPlaying) << "before " << c.what;
        walker->setLayer(c.walkerLayer);
        // Offsetting along one axis makes the distance to the bush exactly cameraAway.
        camera->setPosition(view->object().position() + vec3(0, 0, -c.cameraAway));
        // The contact is reported by hand, so the walker and the rock need not be moved into the
        // bush.
        wobble->onTriggerEnter(*c.other);
        Engine::frame(1.0f / 60);
        EXPECT_EQ(view->damageAnimPlaying, c.shakes) << c.what;
    }
}

} // namespace
} // namespace fm::test
