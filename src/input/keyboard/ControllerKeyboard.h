#pragma once
// The on-screen keyboard: lets a player with only a controller fill a text field. In controller mode
// opening a field opens this window instead; keys are picked with the menu navigation, and the use
// button deletes (repeating faster while held), the other button types a space and the upper-case
// button toggles caps lock. Closing writes the text back and ends the field's edit as if typed there.
// In pointer mode the field simply takes the focus.
#include "engine/scene/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "engine/ui/UiImage.h"

#include <string>
#include <vector>

namespace fm {

class OnScreenKeyboardButton;

class ControllerKeyboard : public Behaviour {
public:
    static ControllerKeyboard* keyboard;

    Ref<TextField> keyboardField;
    Ref<Object> window;
    Ref<TextField> toPlaceInto;
    Ref<UiImage> shiftKey;
    glm::vec4 shiftKeyDown{0.95f, 0.78f, 0.45f, 1}, shiftKeyNormal{1, 1, 1, 1};
    bool uppercase = false;
    /// Where the keys are laid out, row under row, when the window is built; none keeps authored keys.
    Ref<Object> keysParent;
    FIELDS(keyboardField, window, toPlaceInto, shiftKey, shiftKeyDown, shiftKeyNormal, uppercase, keysParent)

    /// The rows of letter and figure keys, top to bottom.
    static const std::vector<std::string>& keyRows();

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

    void openKeyboard(TextField& fieldToEnter);
    void closeKeyboard();
    void pressKeyboardButton(const std::string& buttonKey);
    void backSpace();
    void swapUpperCase();
    void updateAllButtons();
    bool isUpperCase() const { return uppercase; }

    /// Every text field asks this before it takes the focus: in controller mode the keyboard opens on
    /// it instead (true); a pointer player, or the keyboard's own field, types as usual (false).
    bool takesEdit(TextField& field);

private:
    void buildKeys();
    /// A key of the built window that types `typed`; `word` names it instead of its character.
    OnScreenKeyboardButton* makeKey(Object& row, const std::string& typed, float width, const std::string& word = {});
    /// A key that acts rather than types, named by a word in the player's language.
    Object& makeActionKey(Object& row, const std::string& word, float width);
    Routine shortcuts();
    bool windowShown() const { return window && window->activeInHierarchy(); }
    void playSound(const char* address);
    bool capslockOn_ = false;
    float backspaceHeldTimer_ = 0;
    float extrawaitTimer_ = 0.2f;
};

/// One key of the on-screen keyboard: types its text, upper-cased while the shift holds.
class OnScreenKeyboardButton : public Behaviour {
public:
    std::string keyboardKey;
    Ref<Text> keyboardText;
    Ref<Button> button;
    FIELDS(keyboardKey, keyboardText, button)

    void onStart() override;
    void updateButtonTextCase();
    void onPress();
    void swapCase();
};

} // namespace fm
