/*
 * Connects a button on the options page to a menu operation chosen by name. bind checks the name
 * and the button and subscribes to the press; on a press, run looks the name up in a shared table
 * and calls the entry with the menu and this control. Entries that need a number read the
 * control's value, and the bar entries take the pointer's place along the control instead. The
 * lookup happens at press time, so a later change to action or value takes effect without binding
 * again.
 */
#include "ui/options/OptionsControl.h"

#include "engine/core/Fault.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Events.h"
#include "engine/ui/Rect.h"
#include "input/rebind/InputRebind.h"
#include "ui/buttons/InvButton.h"
#include "ui/options/OptionsMenu.h"

#include <algorithm>
#include <functional>
#include <map>

namespace fm {

namespace {
using Action = std::function<void(OptionsMenu&, const OptionsControl&)>;

// The one list of action names. knows and run both read it, so a name accepted by bind is one that
// run can find, and a new action needs only an entry here.
const std::map<std::string, Action, std::less<>>& actions() {
    // Built on the first call and kept for the rest of the run. The entries capture nothing and
    // get all they need through their two arguments, so every control can share them.
    static const std::map<std::string, Action, std::less<>> table = {
        {"masterVolume", [](OptionsMenu& m, const OptionsControl& c) { m.changeMasterVolume(c.value); }},
        {"soundVolume",
         [](OptionsMenu& m, const OptionsControl& c) {
             m.changeSoundVolume(c.value);
             // The flag tells the two held volumes apart: true here for sound, false in the music
             // entry.
             m.startHoldingVolume(true, c.value);
         }},
        {"uiVolume", [](OptionsMenu& m, const OptionsControl& c) { m.changeUIVolume(c.value); }},
        {"musicVolume",
         [](OptionsMenu& m, const OptionsControl& c) {
             m.changeMusicVolume(c.value);
             m.startHoldingVolume(false, c.value);
         }},
        {"masterBar",
         [](OptionsMenu& m, const OptionsControl& c) { m.setVolumeFromBar("master", c.pointerFraction()); }},
        {"soundBar", [](OptionsMenu& m, const OptionsControl& c) { m.setVolumeFromBar("sound", c.pointerFraction()); }},
        {"uiBar", [](OptionsMenu& m, const OptionsControl& c) { m.setVolumeFromBar("ui", c.pointerFraction()); }},
        {"musicBar", [](OptionsMenu& m, const OptionsControl& c) { m.setVolumeFromBar("music", c.pointerFraction()); }},
        {"textSpeed", [](OptionsMenu& m, const OptionsControl& c) { m.ChangeTextSpeed(int(c.value)); }},
        {"chunkDistance", [](OptionsMenu& m, const OptionsControl& c) { m.setChunkDistanceButton(int(c.value)); }},
        {"canvasWide", [](OptionsMenu& m, const OptionsControl&) { m.makeCanvasWide(); }},
        {"canvasNormal", [](OptionsMenu& m, const OptionsControl&) { m.makeCanvasNormal(); }},
        {"voices", [](OptionsMenu& m, const OptionsControl&) { m.turnOnOffVoice(); }},
        {"rumble", [](OptionsMenu& m, const OptionsControl&) { m.swapRumble(); }},
        {"journalAnimation", [](OptionsMenu& m, const OptionsControl&) { m.animateJournalOpenButton(); }},
        {"autoDetect", [](OptionsMenu& m, const OptionsControl&) { m.autoDetectOnOff(); }},
        {"mapNorth", [](OptionsMenu& m, const OptionsControl&) { m.mapFaceNorth(); }},
        {"nameTags", [](OptionsMenu& m, const OptionsControl&) { m.pressNameTagTogggle(); }},
        {"staminaWheel", [](OptionsMenu& m, const OptionsControl&) { m.HideStaminaWheel(!m.staminaWheelHidden); }},
        {"close", [](OptionsMenu& m, const OptionsControl&) { m.closeOptionsMenuInGame(); }},
        {"invertX", [](OptionsMenu& m, const OptionsControl&) { m.setInvertX(!m.invertX); }},
        {"invertY", [](OptionsMenu& m, const OptionsControl&) { m.setInvertY(!m.invertY); }},
        {"lookToggle", [](OptionsMenu& m, const OptionsControl&) { m.setCameraToggle(!m.cameraToggle); }},
        {"cameraXSpeed", [](OptionsMenu& m, const OptionsControl& c) { m.changeHorizontalSpeed(c.value); }},
        {"cameraYSpeed", [](OptionsMenu& m, const OptionsControl& c) { m.changeVerticalSpeed(c.value); }},
        {"voiceChatVolume", [](OptionsMenu& m, const OptionsControl& c) { m.changeVoiceChatVolumeAmounts(c.value); }},
        {"voiceChatBar",
         [](OptionsMenu& m, const OptionsControl& c) {
             // The full bar stands for 4, and what is passed is the distance from the saved volume
             // to the chosen point. A press halfway along with 1.5 saved passes 2 - 1.5 = 0.5.
             m.changeVoiceChatVolumeAmounts(c.pointerFraction() * 4 - m.savedVoiceChatVolume);
         }},
        {"allowVoiceChat", [](OptionsMenu& m, const OptionsControl&) { m.allowVoiceChatToggle(); }},
        {"holdToTalk", [](OptionsMenu& m, const OptionsControl&) { m.allowVoiceChatButtonToggle(); }},
        {"snapCursor", [](OptionsMenu& m, const OptionsControl&) { m.changeSnapCursorOnOff(); }},
        {"fullscreen", [](OptionsMenu& m, const OptionsControl&) { m.changeFullScreenMode(); }},
        {"resolution", [](OptionsMenu& m, const OptionsControl& c) { m.ChangeResolutions(int(c.value)); }},
        {"applyResolution", [](OptionsMenu& m, const OptionsControl&) { m.ApplyResolution(); }},
        {"refreshDefault", [](OptionsMenu& m, const OptionsControl&) { m.useDefaultRefreshRate(); }},
        {"refreshHigh", [](OptionsMenu& m, const OptionsControl&) { m.useHighRefreshRate(); }},
        {"language",
         [](OptionsMenu& m, const OptionsControl& c) {
             const auto& keys = OptionsMenu::languageKeys();
             // Clamping keeps a wrong value inside the list: with five keys, -1 picks the first
             // and 9 the last. The list must hold at least one key, or the upper bound would lie
             // below the lower one.
             m.changeLanguage(keys[std::size_t(std::clamp(int(c.value), 0, int(keys.size()) - 1))]);
         }},
        {"page", [](OptionsMenu& m, const OptionsControl& c) { m.showPage(int(c.value)); }},
        {"openSaveFolder", [](OptionsMenu& m, const OptionsControl&) { m.OpenSaveDirectory(); }},
        {"eraseSettings", [](OptionsMenu& m, const OptionsControl&) { m.ClearPlayerPrefButton(); }},
        {"resetAllKeys",
         [](OptionsMenu&, const OptionsControl&) {
             // Works on the shared bindings and not on the menu, and does nothing when there is no
             // rebind object.
             if (InputRebind::rebind) InputRebind::rebind->resetAllBindings();
         }},
    };
    return table;
}
} // namespace

// The name must match exactly, including upper and lower case.
bool OptionsControl::knows(const std::string& action) { return actions().contains(action); }

// Returns false, after reporting the fault with the object's name, when the control cannot work;
// it is then left without a press handler. When both the name is unknown and the button is
// missing, the report mentions the button.
bool OptionsControl::bind(OptionsMenu& menu) {
    InvButton* button = object().get<InvButton>();
    if (!knows(action) || !button) {
        reportFault("options page",
                    fmt::format("{}: {}", object().name,
                                button ? "unknown action '" + action + "'" : "control without a button"));
        return false;
    }
    // The handler keeps a Ref and tests it on each press, where a plain reference to the menu
    // could outlive it.
    Ref<OptionsMenu> target(&menu);
    button->onButtonPress.subscribe(this, [this, target] {
        if (target) run(*target);
    });
    return true;
}

void OptionsControl::run(OptionsMenu& menu) {
    auto found = actions().find(action);
    // An action changed to an unknown name after bind makes the press do nothing.
    if (found != actions().end()) found->second(menu, *this);
}

// How far along the control the pointer is, from 0 at its left edge to 1 at its right. With edges
// at 200 and 600, a pointer at 300 gives 0.25 and one at 100 gives 0.
float OptionsControl::pointerFraction() const {
    const UiRect* rect = object().get<UiRect>();
    if (!rect) return 0;
    const auto corners = rect->worldCorners();
    // Two opposite corners are enough for the left and right edges.
    const float left = corners[0].x, right = corners[2].x;
    // A control with almost no width, such as one not laid out yet, gives 0 instead of a division
    // by zero.
    if (right - left < 1) return 0;
    return std::clamp((UiEvents::pointerPosition().x - left) / (right - left), 0.0f, 1.0f);
}

REGISTER_BEHAVIOUR(OptionsControl)

} // namespace fm
