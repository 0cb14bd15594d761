/*
 * Loads the action definition and gives its actions fixed fields, so that callers read a member
 * instead of searching by name. The constructor parses first and binds second, since look() fills
 * the two views with pointers into the parsed set. Those pointers hold only while asset_ keeps
 * that set.
 */
#include "input/actions/ControllerInputActions.h"

#include "engine/assets/Assets.h"
#include "engine/assets/Json.h"

#include <utility>

namespace fm {
namespace {

using C = ControllerInputActions::ControlsActions;
using U = ControllerInputActions::UIActions;

// Pairs a name in the definition with the field it fills. A field without a row is not filled by
// look(), and a row whose action is missing from the map stops construction with a DataError.
const std::pair<const char*, InputAction * C::*> controlsTable[] = {
    {"Move", &C::Move},
    {"Look", &C::Look},
    {"TriggerLook", &C::TriggerLook},
    {"SwapCamera", &C::SwapCamera},
    {"Use", &C::Use},
    {"Interact", &C::Interact},
    {"Jump", &C::Jump},
    {"Other", &C::Other},
    {"RB", &C::RB},
    {"LB", &C::LB},
    {"Inventory", &C::Inventory},
    {"Journal", &C::Journal},
    {"DropItem", &C::DropItem},
    {"MousePosition", &C::MousePosition},
    {"SwapToController", &C::SwapToController},
    {"SwapToKeyboard", &C::SwapToKeyboard},
    {"VehicleAccelerate", &C::VehicleAccelerate},
    {"VehicleUse", &C::VehicleUse},
    {"VehicleInteract", &C::VehicleInteract},
    {"OtherKeyboard", &C::OtherKeyboard},
    {"NumKeys", &C::NumKeys},
    {"RBKeyBoard", &C::RBKeyBoard},
    {"LBKeyBoard", &C::LBKeyBoard},
};

const std::pair<const char*, InputAction * U::*> uiTable[] = {
    {"Navigate", &U::Navigate},
    {"Select", &U::Select},
    {"UIAlt", &U::UIAlt},
    {"SelectActiveConfirmButton", &U::SelectActiveConfirmButton},
    {"Cancel", &U::Cancel},
    {"Point", &U::Point},
    {"ScrollWheel", &U::ScrollWheel},
    {"MiddleClick", &U::MiddleClick},
    {"RightClick", &U::RightClick},
    {"TrackedDevicePosition", &U::TrackedDevicePosition},
    {"TrackedDeviceOrientation", &U::TrackedDeviceOrientation},
    {"OpenMap", &U::OpenMap},
    {"Whistle", &U::Whistle},
    {"VC", &U::VC},
    {"OpenChat", &U::OpenChat},
    {"KeyboardUpperCase", &U::KeyboardUpperCase},
};

// View is deduced from both the view and the table, so a table can only fill the kind of view it
// was written for.
template <class View, std::size_t N>
void look(const ActionSet& set, std::string_view source, const char* mapName, View& view,
          const std::pair<const char*, InputAction * View::*> (&table)[N]) {
    view.map = set.findMap(mapName);
    if (!view.map) throw DataError(std::string(source), 0, mapName, "the action set has no such map");
    for (auto& [name, field] : table) {
        view.*field = view.map->find(name);
        if (!(view.*field))
            throw DataError(std::string(source), 0, fmt::format("{}/{}", mapName, name), "the map lacks this action");
    }
}

} // namespace

ControllerInputActions::ControllerInputActions()
    : ControllerInputActions(Json::parse(Assets::readText(resource), resource), resource) {}

ControllerInputActions::ControllerInputActions(const Json& definition, std::string_view source)
    : asset_(ActionSet::parse(definition, source)) {
    bind(source);
}

void ControllerInputActions::bind(std::string_view source) {
    look(*asset_, source, "Controls", controls_, controlsTable);
    look(*asset_, source, "UI", ui_, uiTable);
}

int ControllerInputActions::KeyboardMouseScheme() {
    // -1 stands both for an index not yet found and for a scheme the set lacks, so a found index
    // is kept while a lacking scheme is searched for on each call.
    if (keyboardMouseScheme_ == -1) {
        ++schemeLookups_;
        keyboardMouseScheme_ = asset_->schemeIndex("Keyboard&Mouse");
    }
    return keyboardMouseScheme_;
}

int ControllerInputActions::GamepadScheme() {
    if (gamepadScheme_ == -1) {
        ++schemeLookups_;
        gamepadScheme_ = asset_->schemeIndex("Gamepad");
    }
    return gamepadScheme_;
}

} // namespace fm
