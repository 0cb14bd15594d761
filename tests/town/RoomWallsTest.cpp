// A town room's walls: the front wall, drawn as a low sill so the room is seen from the door's side,
// stops feet full height, but above the sill it hides nothing from the camera or the pointer; the
// sill itself and the walls drawn full height are seen as solid.
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Object.h"
#include "support/FreshScene.h"
#include "town/doors/BuildingInterior.h"

namespace fm::test {
namespace {

class RoomWallsTest : public FreshSceneTest {};

TEST_F(RoomWallsTest, TheCutAwayFrontWallStopsFeetButNotTheCameraAboveItsSill) {
    // A room 12 across and 10 deep: the front wall stands at z = 0 with the door's gap in its middle,
    // the side walls at x = -6 and 6.
    Object* shop = Scene::current().create("Shop");
    auto* room = shop->add<BuildingInterior>();
    ASSERT_EQ(room->width, 12);
    const unsigned seen = ~Layers::mask({"Ignore Raycast"}), everything = ~0u;
    struct Case {
        const char* what;
        vec3 from, to;
        unsigned mask;
        bool hits;
    } cases[] = {
        {"a close-up behind a player by the front wall looks over it", {3, 1, 1}, {3, 3.7f, -3}, seen, false},
        {"the wall above the sill still stops a walker", {3, 1.5f, 1}, {3, 1.5f, -2}, everything, true},
        {"the sill itself is seen", {3, 0.4f, 1}, {3, 0.4f, -2}, seen, true},
        {"a side wall drawn full height is seen", {5, 1, 4}, {8, 3, 4}, seen, true},
        {"the back wall is seen", {0, 2, 8}, {0, 2, 12}, seen, true},
        {"the door's gap is open", {0, 1, 1}, {0, 1, -2}, everything, false},
    };
    for (const Case& c : cases) EXPECT_EQ(Physics::linecast(c.from, c.to, c.mask, Triggers::Ignore), c.hits) << c.what;
}

} // namespace
} // namespace fm::test
