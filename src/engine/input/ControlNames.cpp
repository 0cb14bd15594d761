/*
 * Translates SDL scancodes and gamepad buttons into the names that control paths use, and those
 * paths into short labels for display. Key names and labels come from tables built on first use,
 * out of the list of named keys plus rules for letters, digits and F1 to F12; mouse and gamepad
 * labels sit in a fixed map. A code without a name gives an empty view, whereas a path without a
 * label falls back to part of its own text.
 */
#include "engine/input/ControlNames.h"

#include "engine/input/Input.h"

#include <SDL.h>

#include <array>
#include <cctype>
#include <unordered_map>
#include <utility>

namespace fm::input {
namespace {

// Names must be unique, because the label table is keyed by them, but labels may repeat: enter and
// numpadEnter both show Enter.
struct KeyName {
    SDL_Scancode code;
    const char* name;
    const char* shown;
};

// Keys with a name of their own; letters and digits are added by rule below.
constexpr std::array namedKeys{
    KeyName{SDL_SCANCODE_SPACE, "space", "Space"},
    KeyName{SDL_SCANCODE_RETURN, "enter", "Enter"},
    KeyName{SDL_SCANCODE_KP_ENTER, "numpadEnter", "Enter"},
    KeyName{SDL_SCANCODE_ESCAPE, "escape", "Esc"},
    KeyName{SDL_SCANCODE_TAB, "tab", "Tab"},
    KeyName{SDL_SCANCODE_BACKSPACE, "backspace", "Backspace"},
    KeyName{SDL_SCANCODE_DELETE, "delete", "Del"},
    KeyName{SDL_SCANCODE_LEFT, "leftArrow", "Left"},
    KeyName{SDL_SCANCODE_RIGHT, "rightArrow", "Right"},
    KeyName{SDL_SCANCODE_UP, "upArrow", "Up"},
    KeyName{SDL_SCANCODE_DOWN, "downArrow", "Down"},
    KeyName{SDL_SCANCODE_LSHIFT, "leftShift", "L Shift"},
    KeyName{SDL_SCANCODE_RSHIFT, "rightShift", "R Shift"},
    KeyName{SDL_SCANCODE_LCTRL, "leftCtrl", "L Ctrl"},
    KeyName{SDL_SCANCODE_RCTRL, "rightCtrl", "R Ctrl"},
    KeyName{SDL_SCANCODE_LALT, "leftAlt", "L Alt"},
    KeyName{SDL_SCANCODE_RALT, "rightAlt", "R Alt"},
    KeyName{SDL_SCANCODE_HOME, "home", "Home"},
    KeyName{SDL_SCANCODE_END, "end", "End"},
    KeyName{SDL_SCANCODE_PAGEUP, "pageUp", "PgUp"},
    KeyName{SDL_SCANCODE_PAGEDOWN, "pageDown", "PgDn"},
    KeyName{SDL_SCANCODE_MINUS, "minus", "-"},
    KeyName{SDL_SCANCODE_EQUALS, "equals", "="},
    KeyName{SDL_SCANCODE_GRAVE, "backquote", "`"},
    KeyName{SDL_SCANCODE_COMMA, "comma", ","},
    KeyName{SDL_SCANCODE_PERIOD, "period", "."},
    KeyName{SDL_SCANCODE_SLASH, "slash", "/"},
    KeyName{SDL_SCANCODE_SEMICOLON, "semicolon", ";"},
    KeyName{SDL_SCANCODE_APOSTROPHE, "quote", "'"},
    KeyName{SDL_SCANCODE_LEFTBRACKET, "leftBracket", "["},
    KeyName{SDL_SCANCODE_RIGHTBRACKET, "rightBracket", "]"},
    KeyName{SDL_SCANCODE_BACKSLASH, "backslash", "\\"},
};

// Other controls' display names; gamepad faces use the common south/east/west/north letters.
const std::unordered_map<std::string_view, std::string_view> shownControls{
    {"<Mouse>/leftButton", "LMB"},         {"<Mouse>/rightButton", "RMB"},
    {"<Mouse>/middleButton", "MMB"},       {"<Mouse>/scroll", "Wheel"},
    {"<Gamepad>/buttonSouth", "A"},        {"<Gamepad>/buttonEast", "B"},
    {"<Gamepad>/buttonWest", "X"},         {"<Gamepad>/buttonNorth", "Y"},
    {"<Gamepad>/leftShoulder", "LB"},      {"<Gamepad>/rightShoulder", "RB"},
    {"<Gamepad>/leftTrigger", "LT"},       {"<Gamepad>/rightTrigger", "RT"},
    {"<Gamepad>/start", "Start"},          {"<Gamepad>/select", "Select"},
    {"<Gamepad>/leftStickPress", "LS"},    {"<Gamepad>/rightStickPress", "RS"},
    {"<Gamepad>/dpad/up", "D-Pad Up"},     {"<Gamepad>/dpad/down", "D-Pad Down"},
    {"<Gamepad>/dpad/left", "D-Pad Left"}, {"<Gamepad>/dpad/right", "D-Pad Right"},
    {"<Gamepad>/leftStick", "Left Stick"}, {"<Gamepad>/rightStick", "Right Stick"},
};

// Labels are keyed by name rather than by scancode because a control path carries only the name.
struct Tables {
    std::unordered_map<int, std::string> byCode;
    std::unordered_map<std::string, std::string> shown;
};

// The static's initialiser runs once, even with several threads calling, and the tables never
// change afterwards, so views into their strings stay valid until static destruction.
const Tables& tables() {
    static const Tables t = [] {
        Tables t;
        for (auto& k : namedKeys) {
            t.byCode[k.code] = k.name;
            t.shown[k.name] = k.shown;
        }
        // SDL numbers A to Z in a row, so an offset is enough: i = 2 gives SDL_SCANCODE_C, named c
        // and shown as C.
        for (int i = 0; i < 26; ++i) {
            std::string n(1, char('a' + i));
            t.byCode[SDL_SCANCODE_A + i] = n;
            t.shown[n] = std::string(1, char('A' + i));
        }
        for (int i = 0; i < 10; ++i) {
            std::string n(1, char('0' + i));
            // SDL places 0 after 9, as on the keyboard, so 0 needs its own case; i = 9 gives
            // SDL_SCANCODE_1 + 8, which is SDL_SCANCODE_9.
            t.byCode[i == 0 ? SDL_SCANCODE_0 : SDL_SCANCODE_1 + i - 1] = n;
            t.shown[n] = n;
        }
        // Ends at F12 because SDL's codes for F13 and up do not follow on from it; a longer loop
        // would name the wrong keys.
        for (int i = 0; i < 12; ++i) {
            std::string n = "f" + std::to_string(i + 1);
            t.byCode[SDL_SCANCODE_F1 + i] = n;
            t.shown[n] = "F" + std::to_string(i + 1);
        }
        return t;
    }();
    return t;
}

} // namespace

std::string_view keyNameOfScancode(int scancode) {
    auto it = tables().byCode.find(scancode);
    return it == tables().byCode.end() ? std::string_view{} : std::string_view(it->second);
}

std::vector<std::string> allKeyNames() {
    std::vector<std::string> out;
    for (auto& [code, name] : tables().byCode) out.push_back(name);
    // The hash map has no fixed order, so sorting makes the result repeatable. It compares
    // characters, which puts f10 before f2.
    std::sort(out.begin(), out.end());
    return out;
}

// Each path returned here is also a key of shownControls, so a new button needs an entry there
// too, or its label is just the last part of its path. Triggers have no case because SDL reports
// them as axes, not buttons.
std::string_view gamepadButtonPath(int button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
        return "<Gamepad>/buttonSouth";
    case SDL_CONTROLLER_BUTTON_B:
        return "<Gamepad>/buttonEast";
    case SDL_CONTROLLER_BUTTON_X:
        return "<Gamepad>/buttonWest";
    case SDL_CONTROLLER_BUTTON_Y:
        return "<Gamepad>/buttonNorth";
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        return "<Gamepad>/leftShoulder";
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        return "<Gamepad>/rightShoulder";
    case SDL_CONTROLLER_BUTTON_START:
        return "<Gamepad>/start";
    case SDL_CONTROLLER_BUTTON_BACK:
        return "<Gamepad>/select";
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
        return "<Gamepad>/leftStickPress";
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
        return "<Gamepad>/rightStickPress";
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return "<Gamepad>/dpad/up";
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return "<Gamepad>/dpad/down";
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return "<Gamepad>/dpad/left";
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return "<Gamepad>/dpad/right";
    default:
        return {};
    }
}

std::string displayNameOf(std::string_view path) {
    // Whole paths are tried first: <Gamepad>/dpad/up gives D-Pad Up here, where the fallback at
    // the end would give only up.
    if (auto it = shownControls.find(path); it != shownControls.end()) return std::string(it->second);
    constexpr std::string_view keyboard = "<Keyboard>/";
    if (path.starts_with(keyboard)) {
        // <Keyboard>/pageUp is cut to pageUp and shown as PgUp; a key outside the table, such as
        // f13, is shown by its bare name.
        auto key = std::string(path.substr(keyboard.size()));
        if (auto it = tables().shown.find(key); it != tables().shown.end()) return it->second;
        return key;
    }
    // Unknown controls show their last part, so a prompt is never blank.
    auto slash = path.rfind('/');
    // A path with no slash is shown whole.
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

} // namespace fm::input

namespace fm {
std::string Input::displayName(std::string_view path) { return input::displayNameOf(path); }
std::vector<std::string> Input::keyNames() { return input::allKeyNames(); }
} // namespace fm
