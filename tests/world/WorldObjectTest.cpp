// Remains of broken carried things: the carryable's draw agrees between peers and comes before any
// drop, and timed remains remove themselves.
#include "world/objects/WorldObject.h"
#include "WorldFixture.h"

namespace fm::test {
namespace {

struct Remains {
    WorldObject* remains = nullptr;
    Object* dummy = nullptr;
};

// The fields are filled in after the component is added, so callers must run a frame before they
// look at the draw or the dummy.
Remains makeRemains(vec3 at, float chance, bool dropAtOnce, bool timed) {
    Object* holder = Scene::current().create("Remains");
    holder->setPosition(at);
    Object* dummy = Scene::current().create("Dummy", holder);
    auto* remains = holder->add<WorldObject>();
    remains->carryableId = 1;
    remains->chance = chance;
    remains->dummyItem = dummy;
    remains->destroyAndDropBeforeTime = dropAtOnce;
    remains->destroyAndDropItemAfterTime = timed;
    remains->destroyTime = 0.5f;
    return {remains, dummy};
}

TEST_F(WorldTest, RemainsDrawTheirCarryableAlikeAndBeforeDropping) {
    // The two differ only in dropping at once, so equal draws also show that the drop does not
    // disturb the draw.
    const Remains first = makeRemains({13.5f, 1, 27.25f}, 50, true, false);
    const Remains second = makeRemains({13.5f, 1, 27.25f}, 50, false, false);
    Engine::frame(1.0f / 60);
    EXPECT_GT(first.remains->randomChance, 0.0f) << "drawn before the drop at creation";
    EXPECT_EQ(first.remains->randomChance, second.remains->randomChance) << "one place, one hour: one draw";
    EXPECT_EQ(first.dummy->activeSelf(), first.remains->randomChance < 50);
    EXPECT_EQ(first.dummy->activeSelf(), second.dummy->activeSelf());
    // The dummy is shown when the draw is below the chance: nothing drawn is below 0, and a chance
    // of 100 must let each draw through.
    const Remains never = makeRemains({40, 1, 8}, 0, true, false);
    const Remains always = makeRemains({40, 1, 8}, 100, true, false);
    Engine::frame(1.0f / 60);
    EXPECT_FALSE(never.dummy->activeSelf());
    EXPECT_TRUE(always.dummy->activeSelf());
}

TEST_F(WorldTest, TimedRemainsRemoveThemselves) {
    const Remains timed = makeRemains({10, 1, 10}, 50, true, true);
    // The Ref turns false once the component is destroyed; the raw pointer in the struct would
    // dangle.
    Ref<WorldObject> watch = timed.remains;
    // Sixty frames make one second, twice the destroyTime of 0.5, and the loop ends early once the
    // remains are gone.
    for (int frame = 0; frame < 60 && watch; ++frame) Engine::frame(1.0f / 60);
    EXPECT_FALSE(watch) << "gone after its time, having dropped only once at creation";
}

} // namespace
} // namespace fm::test
