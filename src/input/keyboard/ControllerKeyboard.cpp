#include "input/keyboard/ControllerKeyboard.h"

#include "engine/audio/Audio.h"
#include "engine/audio/ClipCache.h"
#include "engine/core/Time.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "input/InputMaster.h"

#include <algorithm>
#include <cctype>

namespace fm {

ControllerKeyboard* ControllerKeyboard::keyboard = nullptr;

namespace {

std::string upper(std::string s) {
    for (char& c : s) c = char(std::toupper((unsigned char)c));
    return s;
}

/// Removes the last character, whole even when it takes several bytes.
void dropLast(std::string& s) {
    if (s.empty()) return;
    std::size_t at = s.size() - 1;
    while (at > 0 && (static_cast<unsigned char>(s[at]) & 0xC0) == 0x80) --at;
    s.erase(at);
}

} // namespace

void ControllerKeyboard::openKeyboard(TextField& fieldToEnter) {
    if (InputMaster::usingMouse()) {
        fieldToEnter.focus();
        return;
    }
    if (keyboardField) keyboardField->setText(fieldToEnter.text);
    updateAllButtons();
    toPlaceInto = &fieldToEnter;
    if (window) window->setActive(true);
    if (!uppercase) swapUpperCase();
    stopRoutines("shortcuts");
    startRoutine(shortcuts(), "shortcuts");
    if (keyboardField) keyboardField->focus();
}

void ControllerKeyboard::closeKeyboard() {
    std::string text = keyboardField ? keyboardField->text : std::string();
    if (toPlaceInto) {
        toPlaceInto->setText(text);
        toPlaceInto->editEnded.raise(text);
    }
    if (window) window->setActive(false);
}

void ControllerKeyboard::pressKeyboardButton(const std::string& buttonKey) {
    if (!keyboardField) return;
    keyboardField->setText(keyboardField->text + (uppercase ? upper(buttonKey) : buttonKey));
    if (uppercase) swapUpperCase();
    keyboardField->setCaret(int(keyboardField->text.size()));
}

void ControllerKeyboard::backSpace() {
    if (!keyboardField) return;
    std::string text = keyboardField->text;
    dropLast(text);
    keyboardField->setText(text);
}

void ControllerKeyboard::swapUpperCase() {
    uppercase = !uppercase;
    updateAllButtons();
}

void ControllerKeyboard::updateAllButtons() {
    for (auto* key : Scene::current().findObjectsOfType<OnScreenKeyboardButton>(true)) key->updateButtonTextCase();
    if (shiftKey) shiftKey->color = uppercase ? shiftKeyDown : shiftKeyNormal;
}

void ControllerKeyboard::playSound(const char* address) { Audio::play(ClipCache::load(address)); }

Routine ControllerKeyboard::shortcuts() {
    capslockOn_ = false;
    backspaceHeldTimer_ = 0;
    extrawaitTimer_ = 0.2f;
    while (windowShown()) {
        if (InputMaster::usingMouse()) closeKeyboard();
        co_await nextFrame();
        if (!windowShown()) break;
        // A click that switches to pointer mode closes the keyboard before it can count as a shortcut.
        if (InputMaster::usingMouse()) {
            closeKeyboard();
            break;
        }
        InputMaster* in = InputMaster::input;
        if (!in || !keyboardField) continue;
        if (in->KeyboardUpperCase()) {
            swapUpperCase();
            capslockOn_ = uppercase;
            playSound("sounds/ui_open.json");
        }
        if (capslockOn_ && !uppercase) swapUpperCase();
        if (in->Use() && !keyboardField->text.empty()) {
            backSpace();
            playSound("sounds/ui_close.json");
        }
        if (in->Other()) {
            pressKeyboardButton(" ");
            playSound("sounds/ui_click.json");
        }
        if (in->UseHeld() && !keyboardField->text.empty()) {
            if (backspaceHeldTimer_ > extrawaitTimer_) {
                backspaceHeldTimer_ = 0;
                extrawaitTimer_ = std::clamp(extrawaitTimer_ - 0.05f, 0.05f, 1.0f);
                backSpace();
                playSound("sounds/ui_close.json");
            } else {
                backspaceHeldTimer_ += Time::delta();
            }
        } else {
            backspaceHeldTimer_ = 0;
            extrawaitTimer_ = 0.2f;
        }
    }
}

void OnScreenKeyboardButton::onStart() {
    if (button) button->clicked.subscribe(this, [this] { onPress(); });
}

void OnScreenKeyboardButton::updateButtonTextCase() {
    if (!keyboardText) return;
    bool up = ControllerKeyboard::keyboard && ControllerKeyboard::keyboard->isUpperCase();
    keyboardText->setText(up ? upper(keyboardKey) : keyboardKey);
}

void OnScreenKeyboardButton::onPress() {
    if (ControllerKeyboard::keyboard) ControllerKeyboard::keyboard->pressKeyboardButton(keyboardKey);
}

void OnScreenKeyboardButton::swapCase() {
    if (ControllerKeyboard::keyboard) ControllerKeyboard::keyboard->swapUpperCase();
}

REGISTER_BEHAVIOUR(ControllerKeyboard)
REGISTER_BEHAVIOUR(OnScreenKeyboardButton)

} // namespace fm
