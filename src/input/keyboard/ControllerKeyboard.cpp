/*
 * Builds the on-screen keys, redirects a text field's focus to them and copies the typed text back
 * on closing. onCreate installs a static focus handler that reaches the current instance through
 * `keyboard`; takesEdit then decides between openKeyboard and ordinary typing. While the window is
 * up, key clicks and the shortcuts routine both edit keyboardField, and toPlaceInto is written
 * only by closeKeyboard. The `uppercase` flag is shared by both paths, so changes to it go through
 * swapUpperCase, which also repaints the labels and the shift key.
 */
#include "input/keyboard/ControllerKeyboard.h"

#include "engine/audio/Audio.h"
#include "engine/audio/ClipCache.h"
#include "engine/core/Time.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Events.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Rect.h"
#include "input/InputMaster.h"
#include "ui/buttons/InvButton.h"
#include "ui/text/TranslatedLabel.h"

#include <algorithm>
#include <cctype>

namespace fm {

// The focus handler and the key buttons find the keyboard through this pointer and test it for
// null, since keys may outlive it.
ControllerKeyboard* ControllerKeyboard::keyboard = nullptr;

namespace {

// Works byte by byte. The cast matters because toupper is undefined for negative char values,
// which bytes above 127 become where char is signed.
std::string upper(std::string s) {
    for (char& c : s) c = char(std::toupper((unsigned char)c));
    return s;
}

/// Removes the last character, whole even when it takes several bytes.
void dropLast(std::string& s) {
    if (s.empty()) return;
    // Steps back over UTF-8 continuation bytes (binary 10xxxxxx) to the byte that starts the
    // character. For a two-byte "é" (C3 A9) it moves from A9 to C3 and erases both; erasing one
    // byte would leave broken text.
    std::size_t at = s.size() - 1;
    while (at > 0 && (static_cast<unsigned char>(s[at]) & 0xC0) == 0x80) --at;
    s.erase(at);
}

constexpr float kKeyHeight = 46, kKeyWidth = 52, kKeyGap = 6;
constexpr glm::vec4 kKeyColour{0.988f, 0.957f, 0.89f, 1}, kActionColour{0.161f, 0.588f, 0.58f, 1};
constexpr glm::vec4 kInk{0.196f, 0.176f, 0.204f, 1}, kLightInk{0.988f, 0.957f, 0.89f, 1};

Object& makeRow(Object& parent, float width) {
    Object* row = Scene::current().create("Row", &parent);
    row->add<UiRect>()->sizeDelta = {width, kKeyHeight};
    auto* layout = row->add<HorizontalLayout>();
    layout->spacing = kKeyGap;
    return *row;
}

// The gaps lie only between keys, so ten keys give 10 * 52 + 9 * 6 = 574. Zero keys is handled
// apart because keys - 1 would wrap around in an unsigned type.
float rowWidth(std::size_t keys) { return float(keys) * kKeyWidth + float(keys > 0 ? keys - 1 : 0) * kKeyGap; }

/// One cap of the keyboard: a rounded box with a centred label, pressable by pointer or controller.
std::pair<Button*, Text*> makeCap(Object& row, const std::string& name, float width, glm::vec4 colour, glm::vec4 ink) {
    // The label is a child stretched over the cap, with 8 units taken off its width. No text is
    // set here: the caller fills the label in.
    Scene& scene = Scene::current();
    Object* o = scene.create(name, &row);
    o->add<UiRect>()->sizeDelta = {width, kKeyHeight};
    UiImage* back = o->add<UiImage>();
    back->color = colour;
    back->cornerRadius = 10;
    back->shadow = true;
    back->shadowOffset = {0, -2};
    back->shadowSoftness = 4;
    Button* button = o->add<Button>();
    Object* labelObject = scene.create("Label", o);
    UiRect* r = labelObject->add<UiRect>();
    r->anchorMin = {0, 0};
    r->anchorMax = {1, 1};
    r->sizeDelta = {-8, 0};
    Text* label = labelObject->add<Text>();
    label->size = 22;
    label->bold = true;
    label->color = ink;
    label->align = TextAlign::Center;
    label->valign = TextVAlign::Middle;
    label->autoSize = true;
    label->minSize = 11;
    label->maxSize = 22;
    // The label covers the cap, so it must not catch the pointer in place of the button beneath
    // it.
    label->raycastTarget = false;
    return {button, label};
}

/// A word on a key, shown in the player's language and following a change of it.
void nameInLanguage(Text& label, const std::string& word) {
    label.setText(word);
    label.object().add<TranslatedLabel>();
}

} // namespace

const std::vector<std::string>& ControllerKeyboard::keyRows() {
    // buildKeys makes a key of each char, so these strings must stay plain ASCII; a character of
    // several bytes would be split into several broken keys. The first row also sets the width of
    // the whole keyboard.
    static const std::vector<std::string> rows = {"1234567890", "qwertyuiop", "asdfghjkl'", "zxcvbnm,.-"};
    return rows;
}

void ControllerKeyboard::onCreate() {
    keyboard = this;
    // The lambda captures nothing and looks the instance up at each call, so it never holds a
    // pointer to a destroyed keyboard. With no keyboard it answers false.
    TextField::focusHandler = [](TextField& field) {
        return ControllerKeyboard::keyboard && ControllerKeyboard::keyboard->takesEdit(field);
    };
}

void ControllerKeyboard::onStart() {
    // Keys must exist before the update, because makeKey gives letter labels no text and
    // updateAllButtons writes it.
    buildKeys();
    updateAllButtons();
}

void ControllerKeyboard::onDestroy() {
    // A newer keyboard may already have taken over the static pointer and the handler; the older
    // one must then leave both alone.
    if (keyboard != this) return;
    keyboard = nullptr;
    TextField::focusHandler = nullptr;
    UiEvents::holdNavigationIn(nullptr);
}

bool ControllerKeyboard::takesEdit(TextField& field) {
    // The test for the keyboard's own field stops a loop: openKeyboard focuses keyboardField,
    // which asks here again and would otherwise open the keyboard once more. Without a window
    // there is nothing to open, so the field takes the focus as usual.
    if (InputMaster::usingMouse() || !window || &field == keyboardField.get()) return false;
    openKeyboard(field);
    return true;
}

OnScreenKeyboardButton* ControllerKeyboard::makeKey(Object& row, const std::string& typed, float width,
                                                    const std::string& word) {
    auto [button, label] = makeCap(row, "Key " + typed, width, kKeyColour, kInk);
    auto* key = button->object().add<OnScreenKeyboardButton>();
    key->keyboardKey = typed;
    // OnScreenKeyboardButton::onStart subscribes to this button; without it a click would not
    // reach onPress.
    key->button = button;
    // A key named by a word (the space bar) keeps its word; a letter shows its case.
    if (word.empty())
        key->keyboardText = label;
    else
        nameInLanguage(*label, word);
    return key;
}

Object& ControllerKeyboard::makeActionKey(Object& row, const std::string& word, float width) {
    // The word serves both as the object's name and as its label.
    auto [button, text] = makeCap(row, word, width, kActionColour, kLightInk);
    nameInLanguage(*text, word);
    return button->object();
}

void ControllerKeyboard::buildKeys() {
    // Builds only when a parent is given and the scene holds no key yet, so authored keys are kept
    // and a second call adds nothing.
    if (!keysParent || !Scene::current().findObjectsOfType<OnScreenKeyboardButton>(true).empty()) return;
    const float full = rowWidth(keyRows().front().size());
    for (const std::string& letters : keyRows()) {
        Object& row = makeRow(*keysParent, full);
        for (char c : letters) makeKey(row, std::string(1, c), kKeyWidth);
    }
    // The bottom row: shift, a wide space bar, delete and done, filling the same width.
    Object& row = makeRow(*keysParent, full);
    // An action key is as wide as two letter keys and their gap: 2 * 52 + 6 = 110. The space bar
    // takes what three of them and three gaps leave: 574 - 3 * 116 = 226, so this row ends level
    // with the first.
    const float wide = 2 * kKeyWidth + kKeyGap, space = full - 3 * (wide + kKeyGap);
    Object& shift = makeActionKey(row, "Shift", wide);
    shift.get<Button>()->clicked.subscribe(this, [this] { swapUpperCase(); });
    shiftKey = Ref<UiImage>(shift.get<UiImage>());
    // updateAllButtons paints the cap with these two colours, so the normal one has to be the
    // cap's own colour or the first repaint would change it.
    shiftKeyNormal = kActionColour;
    shiftKeyDown = {0.95f, 0.62f, 0.25f, 1};
    makeKey(row, " ", space, "Space");
    makeActionKey(row, "Delete", wide).get<Button>()->clicked.subscribe(this, [this] { backSpace(); });
    // Done is the window's close button, so the pad's back button also ends the typing, and never
    // closes the window underneath.
    auto* done = makeActionKey(row, "Done", wide).add<InvButton>();
    done->isACloseButton = true;
    done->onButtonPress.subscribe(this, [this] { closeKeyboard(); });
}

void ControllerKeyboard::openKeyboard(TextField& fieldToEnter) {
    if (InputMaster::usingMouse()) {
        // This does not come back here: in pointer mode takesEdit answers false and the field
        // keeps the focus.
        fieldToEnter.focus();
        return;
    }
    // Typing continues from the field's present text. The field itself stays unchanged until
    // closeKeyboard.
    if (keyboardField) keyboardField->setText(fieldToEnter.text);
    updateAllButtons();
    toPlaceInto = &fieldToEnter;
    if (window) window->setActive(true);
    // Opens with shift on, so the first letter is a capital; this is the one-letter shift, not
    // caps lock.
    if (!uppercase) swapUpperCase();
    // Any earlier loop is stopped first. Two running together would each answer the same press and
    // delete or type twice.
    stopRoutines("shortcuts");
    startRoutine(shortcuts(), "shortcuts");
    if (keyboardField) keyboardField->focus();
    // The pad's arrows stay on the keys while the keyboard is up, starting from the first letter.
    if (window) UiEvents::holdNavigationIn(window.get());
    const auto keys = Scene::current().findObjectsOfType<OnScreenKeyboardButton>();
    if (!keys.empty()) UiEvents::select(&keys.front()->object());
}

void ControllerKeyboard::closeKeyboard() {
    // Copied before anything else happens, so the field and the editEnded listeners get the same
    // text even if a listener changes the keyboard's field.
    std::string text = keyboardField ? keyboardField->text : std::string();
    if (toPlaceInto) {
        toPlaceInto->setText(text);
        toPlaceInto->editEnded.raise(text);
    }
    // Hiding the window is also what ends the shortcuts loop, which runs while windowShown()
    // holds. The navigation hold is lifted before the target field is selected, as it was tied to
    // this window.
    if (window) window->setActive(false);
    UiEvents::holdNavigationIn(nullptr);
    // The controller comes back to the field it filled.
    if (toPlaceInto && toPlaceInto->object().activeInHierarchy()) UiEvents::select(&toPlaceInto->object());
}

void ControllerKeyboard::pressKeyboardButton(const std::string& buttonKey) {
    if (!keyboardField) return;
    // With "ab" in the field and shift on, "c" gives "abC" and shift drops again, so the next
    // letter is small. Under caps lock the shortcuts loop raises shift again. The space counts as
    // a key too and uses up the shift.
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

// Passes over every key in the scene, then the shift cap. Called after each change of `uppercase`,
// since the keys don't watch the flag themselves.
void ControllerKeyboard::updateAllButtons() {
    for (auto* key : Scene::current().findObjectsOfType<OnScreenKeyboardButton>(true)) key->updateButtonTextCase();
    if (shiftKey) shiftKey->color = uppercase ? shiftKeyDown : shiftKeyNormal;
}

void ControllerKeyboard::playSound(const char* address) { Audio::play(ClipCache::load(address)); }

Routine ControllerKeyboard::shortcuts() {
    // Each opening starts without caps lock and with the full delay before a held delete repeats.
    capslockOn_ = false;
    backspaceHeldTimer_ = 0;
    extrawaitTimer_ = 0.2f;
    while (windowShown()) {
        if (InputMaster::usingMouse()) closeKeyboard();
        // Waiting comes before the buttons are read, so the press that opened the window is not
        // taken as a shortcut in the same frame. The window is checked again afterwards because
        // Done may have closed it meanwhile.
        co_await nextFrame();
        if (!windowShown()) break;
        // A click that switches to pointer mode closes the keyboard before it can count as a shortcut.
        if (InputMaster::usingMouse()) {
            closeKeyboard();
            break;
        }
        InputMaster* in = InputMaster::input;
        // Continuing is harmless here, as the next round waits a frame before it reads input
        // again.
        if (!in || !keyboardField) continue;
        if (in->KeyboardUpperCase()) {
            swapUpperCase();
            // Caps lock follows the new state: pressed while shift is already up, the button turns
            // both off.
            capslockOn_ = uppercase;
            playSound("sounds/ui_open.json");
        }
        // pressKeyboardButton drops shift after each key; this puts it back while caps lock is on.
        // The Shift key alone therefore does not end caps lock.
        if (capslockOn_ && !uppercase) swapUpperCase();
        if (in->Use() && !keyboardField->text.empty()) {
            backSpace();
            playSound("sounds/ui_close.json");
        }
        if (in->Other()) {
            pressKeyboardButton(" ");
            playSound("sounds/ui_click.json");
        }
        // The press itself has deleted one character above; this part handles only the repeats.
        // The wait starts at 0.2 s and shrinks by 0.05 after each repeat (0.15, 0.10, 0.05), where
        // the clamp holds it. Letting go, or running out of text, restores the slow start.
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
    // Keys named by a word, such as the space bar, have no keyboardText and keep their translated
    // label.
    if (!keyboardText) return;
    bool up = ControllerKeyboard::keyboard && ControllerKeyboard::keyboard->isUpperCase();
    keyboardText->setText(up ? upper(keyboardKey) : keyboardKey);
}

void OnScreenKeyboardButton::onPress() {
    // Passes on the key as stored; the keyboard applies the case, so the label and the typed
    // character follow the same flag.
    if (ControllerKeyboard::keyboard) ControllerKeyboard::keyboard->pressKeyboardButton(keyboardKey);
}

void OnScreenKeyboardButton::swapCase() {
    if (ControllerKeyboard::keyboard) ControllerKeyboard::keyboard->swapUpperCase();
}

REGISTER_BEHAVIOUR(ControllerKeyboard)
REGISTER_BEHAVIOUR(OnScreenKeyboardButton)

} // namespace fm
