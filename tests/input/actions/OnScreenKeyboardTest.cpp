/*
 * Exercises the on-screen keyboard against a separate text field. Opening it on a field in
 * controller mode shows the window, keys edit the keyboard's own text, and closing copies that
 * text back and ends the field's edit. In pointer mode the window does not stay open and the field
 * itself takes the focus.
 */
#include "InputFixture.h"
#include "input/keyboard/ControllerKeyboard.h"

namespace fm::test {
namespace {

class OnScreenKeyboard : public InputFixture {
protected:
    void SetUp() override {
        InputFixture::SetUp();
        Object* o = Scene::current().create("Keyboard");
        kb = o->add<ControllerKeyboard>();
        Object* w = Scene::current().create("KeyboardWindow");
        kb->window = w;
        kb->keyboardField = w->add<TextField>();
        kb->shiftKey = Scene::current().create("Shift")->add<UiImage>();
        // The window starts hidden, so a test that sees it active knows that openKeyboard showed
        // it.
        w->setActive(false);
        field = Scene::current().create("NameField")->add<TextField>();
        // Collects each finished edit, which lets tests check both the text and how often the
        // event fired.
        field->editEnded.subscribe([this](const std::string& t) { ended.push_back(t); });
        down("<Gamepad>/buttonNorth"); // controller mode
        step();
        up("<Gamepad>/buttonNorth");
        step();
    }
    // Runs a frame for the press and another for the release, so a second tap of the same button
    // is a new press.
    void tapPad(const char* path) {
        down(path);
        step();
        up(path);
        step();
    }
    ControllerKeyboard* kb = nullptr;
    TextField* field = nullptr;
    std::vector<std::string> ended;
};

TEST_F(OnScreenKeyboard, OpeningShiftsOneKeyAndClosingWritesBack) {
    kb->openKeyboard(*field);
    EXPECT_TRUE(kb->window->activeSelf());
    kb->pressKeyboardButton("a");
    kb->pressKeyboardButton("b");
    // Opening turns shift on for a single key: "a" arrives as "A", then "b" stays small and the
    // shift key has its normal colour again.
    EXPECT_EQ(kb->keyboardField->text, "Ab");
    EXPECT_EQ(kb->shiftKey->color, kb->shiftKeyNormal);
    EXPECT_TRUE(ended.empty()) << "not while typing";
    kb->closeKeyboard();
    EXPECT_EQ(field->text, "Ab");
    EXPECT_EQ(ended, std::vector<std::string>{"Ab"});
    EXPECT_FALSE(kb->window->activeSelf());
}

TEST_F(OnScreenKeyboard, ShortcutsDeleteTypeSpacesAndCapsLock) {
    kb->openKeyboard(*field);
    // Deleting from an empty text must leave it empty.
    kb->backSpace();
    EXPECT_EQ(kb->keyboardField->text, "");
    tapPad("<Gamepad>/buttonNorth"); // other: a space, even on an empty text
    EXPECT_EQ(kb->keyboardField->text, " ");
    tapPad("<Gamepad>/leftStickPress"); // caps lock
    kb->pressKeyboardButton("x");
    // A frame passes between the two letters to show that caps lock, unlike the opening shift,
    // outlasts both a key and a frame.
    step();
    kb->pressKeyboardButton("y");
    EXPECT_EQ(kb->keyboardField->text, " XY");
    // Holding use deletes at once, then again as the hold goes on.
    kb->keyboardField->setText("abcdefgh");
    down("<Gamepad>/rightTrigger");
    step(30);
    // Half a second of holding must remove at least two of the eight letters, one at once and one
    // by repeating.
    EXPECT_LE(kb->keyboardField->text.size(), 6u);
    up("<Gamepad>/rightTrigger");
}

TEST_F(OnScreenKeyboard, PointerModeOnlyFocusesAndClosesAnOpenKeyboard) {
    kb->openKeyboard(*field);
    kb->pressKeyboardButton("q");
    Input::simulateMouse({3, 3});
    down("<Mouse>/leftButton");
    step(2);
    EXPECT_FALSE(kb->window->activeSelf());
    // Switching to the mouse closes the keyboard the normal way, so what was typed so far is kept.
    EXPECT_EQ(field->text, "Q");
    kb->openKeyboard(*field);
    EXPECT_FALSE(kb->window->activeSelf());
    EXPECT_TRUE(field->focused());
}

} // namespace
} // namespace fm::test
