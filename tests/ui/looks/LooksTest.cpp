// The HUD's shared look: colour tags wrap a text in the colour as six upper-case hex digits, and an
// item's slot look follows the first rule that holds for it.
#include "engine/scene/Scene.h"
#include "items/catalogue/InventoryItem.h"
#include "support/FaultWatch.h"
#include "ui/hud/HeartContainer.h"
#include "ui/looks/UIAnimationManager.h"
#include "ui/looks/UiCurve.h"
#include "vehicles/Vehicle.h"

#include <gtest/gtest.h>

namespace fm {
namespace {

TEST(Looks, ColourTagsWrapTheTextInClampedHex) {
    struct Case {
        glm::vec4 colour;
        const char* expected;
    };
    // Each channel is clamped to 0..1, scaled by 255 and rounded to the nearest: 0.588 * 255 =
    // 149.94 becomes 150, hex 96, where cutting off would give 95. In the last row 2 becomes FF,
    // -1 becomes 00 and 0.5 becomes 80. Alpha never reaches the tag.
    const Case cases[] = {
        {{1, 0, 0, 1}, "<color=#FF0000>Turnip</color>"},
        {{0.161f, 0.588f, 0.58f, 0.2f}, "<color=#299694>Turnip</color>"},
        {{2, -1, 0.5f, 1}, "<color=#FF0080>Turnip</color>"},
    };
    for (const Case& c : cases) EXPECT_EQ(UIAnimationManager::wrap(c.colour, "Turnip"), c.expected);
    UIAnimationManager looks;
    looks.itemNameColor = {1, 0, 0, 1};
    EXPECT_EQ(looks.GetItemColorTag("<b>x</b>"), "<color=#FF0000><b>x</b></color>") << "tags inside stay";
}

TEST(Looks, SlotKindFollowsTheFirstRuleThatHolds) {
    test::FaultWatch faults;
    Scene::current().clear();
    // An item names what it spawns by template name, so both templates must exist before slotKind
    // runs. Only the cart carries a Vehicle, which is what separates a vehicle from an ornament.
    Object* cart = Scene::current().createTemplate("handCart");
    cart->add<Vehicle>();
    Scene::current().createTemplate("birdBath");

    // Starts from a default item, so each row sets just the properties its rule looks at.
    auto item = [](auto setUp) {
        InventoryItem i;
        setUp(i);
        return i;
    };
    struct Case {
        const char* what;
        InventoryItem item;
        SlotKind kind;
    };
    // Rows with two properties fix the order of the rules: vehicle wins over tool, and fish wins
    // over food. The buried row shows that the flag takes away the look its placeable name would
    // otherwise give.
    const Case cases[] = {
        {"a vehicle that is also a tool",
         item([](InventoryItem& i) { i.spawnPlaceable = "handCart", i.isATool = true; }), SlotKind::Vehicle},
        {"a spawned ornament", item([](InventoryItem& i) { i.spawnPlaceable = "birdBath"; }), SlotKind::Placeable},
        {"a fish that is eaten", item([](InventoryItem& i) { i.fish.emplace(), i.consumeable.emplace(); }),
         SlotKind::BugOrFish},
        {"a tool", item([](InventoryItem& i) { i.isATool = true; }), SlotKind::Tool},
        {"a relic", item([](InventoryItem& i) { i.relic.emplace(); }), SlotKind::Relic},
        {"a shirt", item([](InventoryItem& i) { i.equipable.emplace().cloths = true; }), SlotKind::Cloth},
        {"a hat that is no cloth", item([](InventoryItem& i) { i.equipable.emplace(); }), SlotKind::Base},
        {"a pie", item([](InventoryItem& i) { i.consumeable.emplace(); }), SlotKind::Eatable},
        {"a fence", item([](InventoryItem& i) { i.placeable = "fence"; }), SlotKind::Placeable},
        {"a buried placeable that places nothing else",
         item([](InventoryItem& i) { i.placeable = "buriedChest", i.burriedPlaceable = true; }), SlotKind::Base},
        {"a pebble", InventoryItem{}, SlotKind::Base},
    };
    for (const Case& c : cases) EXPECT_EQ(UIAnimationManager::slotKind(c.item), c.kind) << c.what;
    UIAnimationManager looks;
    // An index of -1 falls back to the base colour.
    EXPECT_EQ(looks.getSlotColour(-1), looks.colourBaseSlot);
    Scene::current().clear();
}

TEST(Looks, CurvesHoldTheirEndsAndPassThroughTheirKeys) {
    // The middle key lies above 1 on purpose. Time outside the keys is held to the first or last
    // one, while the values between may overshoot.
    const UiCurve overshoot{{{0, 0}, {0.5f, 1.2f}, {1, 1}}};
    EXPECT_FLOAT_EQ(overshoot.evaluate(-1), 0);
    EXPECT_FLOAT_EQ(overshoot.evaluate(0.5f), 1.2f) << "values are not clamped";
    EXPECT_FLOAT_EQ(overshoot.evaluate(2), 1);
    EXPECT_FLOAT_EQ(UiCurve{}.evaluate(0.3f), 0.3f) << "no keys: a straight line";
}

TEST(Looks, HeartsFillInQuartersOfTheirTwenty) {
    struct Case {
        int value;
        float fill;
    };
    // A heart that starts at 40 covers 40 to 60, five points to a quarter, rounded to the nearest
    // quarter. 42 is 0.4 of a quarter and shows none, 43 is 0.6 and shows one, and 57 is 3.4 and
    // shows three. Values outside the heart's span stay at 0 or 1.
    const Case cases[] = {{39, 0},    {40, 0},     {42, 0},     {43, 0.25f}, {47, 0.25f}, {48, 0.5f},
                          {52, 0.5f}, {53, 0.75f}, {57, 0.75f}, {58, 1},     {60, 1},     {100, 1}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(HeartContainer::fillFor(c.value, 40), c.fill) << c.value;
}

} // namespace
} // namespace fm
