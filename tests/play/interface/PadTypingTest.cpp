// A player with only a gamepad names the character: the name box opens the on-screen keyboard, the
// pad picks keys, the back button finishes, and the box holds the name. With the mouse in use the
// same box takes the focus and the keyboard stays away.
#include "engine/input/Input.h"
#include "engine/scene/Object.h"
#include "engine/ui/Events.h"
#include "engine/ui/TextField.h"
#include "input/keyboard/ControllerKeyboard.h"
#include "looks/creation/CharacterCreatorScript.h"
#include "support/FaultWatch.h"
#include "support/Game.h"
#include "ui/loading/LoadingScreen.h"

#include <gtest/gtest.h>

#include <cctype>

namespace fm {
namespace {

bool shown(Object* o) { return o && o->activeInHierarchy(); }

void pad(test::Game& game, const char* control) {
    game.hold(std::string("<Gamepad>/") + control, true);
    game.step();
    game.hold(std::string("<Gamepad>/") + control, false);
    game.step();
}

TEST(PadTyping, TheNameBoxFillsFromTheOnScreenKeyboard) {
    test::FaultWatch faults;
    // The box's end-of-edit events land here; it outlives the game, whose end closes the box's edit.
    std::vector<std::string> ended;
    test::Game game;
    LoadingScreen* loading = nullptr;
    ASSERT_TRUE(game.waitFor([&] { return (loading = game.findBehaviour<LoadingScreen>()) != nullptr; }, 5));
    ASSERT_TRUE(game.waitFor([&] { return shown(game.find("MenuButtons")) && !shown(&loading->object()); }, 3000));

    // The pad walks to the new island button and opens the character creator.
    UiEvents::select(nullptr);
    pad(game, "dpad/down");
    for (int i = 0; i < 12 && UiEvents::selected() != game.find("NewGame"); ++i) pad(game, "dpad/down");
    ASSERT_EQ(UiEvents::selected(), game.find("NewGame"));
    pad(game, "buttonSouth");
    CharacterCreatorScript* creator = CharacterCreatorScript::create;
    ASSERT_NE(creator, nullptr);
    ASSERT_TRUE(game.waitFor([&] { return creator->isOpen && shown(&creator->nameBox->object()); }, 60));
    TextField& name = *creator->nameBox;
    name.editEnded.subscribe([&](const std::string& text) { ended.push_back(text); });

    // Confirming on the name box opens the keyboard, which keeps the pad on its keys.
    UiEvents::select(&name.object());
    pad(game, "buttonSouth");
    ControllerKeyboard& keyboard = *ControllerKeyboard::keyboard;
    ASSERT_TRUE(shown(keyboard.window.get()));
    EXPECT_FALSE(name.focused());
    for (int i = 0; i < 20; ++i) pad(game, "dpad/up");
    EXPECT_TRUE(UiEvents::selected()->isDescendantOf(keyboard.window.get())) << "the arrows stay on the keys";

    // Down to the top letter row; the first key is a capital, the next is not.
    const std::string before = keyboard.keyboardField->text;
    pad(game, "dpad/down");
    pad(game, "buttonSouth");
    pad(game, "dpad/right");
    pad(game, "buttonSouth");
    const std::string typed = keyboard.keyboardField->text.substr(before.size());
    ASSERT_EQ(typed.size(), 2u) << "[" << typed << "] before [" << before << "]";
    EXPECT_TRUE(std::isupper(static_cast<unsigned char>(typed[0]))) << typed;
    EXPECT_TRUE(std::islower(static_cast<unsigned char>(typed[1]))) << typed;
    EXPECT_TRUE(ended.empty()) << "the box hears nothing while the player types";

    // The back button finishes: the box holds the name, and the creator is still open.
    pad(game, "buttonEast");
    game.step(2);
    EXPECT_FALSE(shown(keyboard.window.get()));
    EXPECT_EQ(name.text, before + typed);
    EXPECT_EQ(ended, std::vector<std::string>{before + typed});
    EXPECT_TRUE(creator->isOpen) << "finishing the keyboard does not close the window under it";
    EXPECT_EQ(UiEvents::selected(), &name.object()) << "the pad comes back to the box it filled";

    // With the mouse in use the box simply takes the focus.
    Input::simulateMouse({20, 20});
    game.step();
    name.focus();
    EXPECT_TRUE(name.focused());
    EXPECT_FALSE(shown(keyboard.window.get()));
}

} // namespace
} // namespace fm
