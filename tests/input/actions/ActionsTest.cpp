/*
 * Checks the action set that ControllerInputActions builds from the shipped definition, and that a
 * damaged definition is refused with a DataError. The failure tests parse the shipped text into a
 * Json tree, damage one entry and pass that tree to the constructor, so they differ from the good
 * case in a single place.
 */
#include "engine/assets/Assets.h"
#include "engine/assets/Json.h"
#include "input/actions/ControllerInputActions.h"
#include "support/FaultWatch.h"

#include <gtest/gtest.h>

#include <set>

namespace fm {
namespace {

// Parses the text anew on every call, so a test may change its tree without affecting another.
Json shipped() { return Json::parse(Assets::readText(ControllerInputActions::resource), "actions"); }

TEST(ActionDefinition, ShippedSetHasBothMapsAndTheFixedBindingLayout) {
    test::FaultWatch faults;
    ControllerInputActions actions;
    EXPECT_EQ(actions.Controls().get().actions.size(), 23u);
    EXPECT_EQ(actions.UI().get().actions.size(), 16u);
    // Touch buttons press these paths, so the definition must keep them.
    EXPECT_EQ(actions.Controls().Use->bindings[1].path, "<Keyboard>/o");
    EXPECT_EQ(actions.Controls().Interact->bindings[1].path, "<Mouse>/rightButton");
    EXPECT_EQ(actions.Controls().Other->bindings[1].path, "<Keyboard>/e");
    // Both actions keep a composite's parts at indexes 2 to 5, so code that rebinds one direction
    // can address it by a fixed index.
    for (auto* composite : {actions.Controls().Move, actions.Controls().VehicleAccelerate})
        for (int part = 2; part <= 5; ++part) EXPECT_TRUE(composite->bindings[part].isPart()) << composite->name;
    // Every binding id is unique: stored overrides find their binding by it.
    std::set<std::string> ids;
    for (auto& map : actions.asset().maps)
        for (auto& a : map->actions)
            for (auto& b : a->bindings) EXPECT_TRUE(ids.insert(b.id).second) << a->name << " " << b.id;
}

TEST(ActionDefinition, MissingActionOrBadEntryFailsNamingIt) {
    Json lacking = shipped();
    auto& uiActions = lacking.find("maps")->items()[1].find("actions")->items();
    uiActions.pop_back(); // KeyboardUpperCase
    try {
        ControllerInputActions broken(lacking, "lacking.json");
        ADD_FAILURE() << "creation should fail";
    } catch (const DataError& e) {
        // The error names the absent action as map/action, although the definition itself no
        // longer contains that name.
        EXPECT_EQ(e.entry, "UI/KeyboardUpperCase");
        EXPECT_EQ(e.file, "lacking.json");
    }
    Json badType = shipped();
    badType.find("maps")->items()[0].find("actions")->items()[0].set("type", "stick");
    EXPECT_THROW(ControllerInputActions(badType, "bad.json"), DataError);
}

TEST(ActionDefinition, SchemesAreLookedUpOnce) {
    ControllerInputActions actions;
    EXPECT_EQ(actions.KeyboardMouseScheme(), 0);
    EXPECT_EQ(actions.KeyboardMouseScheme(), 0);
    EXPECT_EQ(actions.GamepadScheme(), 1);
    EXPECT_EQ(actions.GamepadScheme(), 1);
    // Four calls cost two lookups, one per scheme, so index 0 must also count as an already found
    // result.
    EXPECT_EQ(actions.schemeLookups(), 2);
}

} // namespace
} // namespace fm
