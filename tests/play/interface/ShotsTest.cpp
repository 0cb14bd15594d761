// Every title, options, loading, saved-island and on-screen keyboard window in German, Russian and Japanese at 16:9,
// 20:9 and 4:3: each text fits its box, every letter has a glyph in the game's fonts, nothing leaves the screen. The
// pictures are left in build/shots/interface_<language>_<shape>_<window>.png.
#include "engine/input/Input.h"
#include "engine/platform/Window.h"
#include "engine/scene/Object.h"
#include "engine/ui/Canvas.h"
#include "input/keyboard/ControllerKeyboard.h"
#include "looks/creation/CharacterCreatorScript.h"
#include "save/LoadGameWindow.h"
#include "support/FaultWatch.h"
#include "support/Game.h"
#include "support/Readable.h"
#include "ui/loading/LoadingScreen.h"
#include "ui/options/OptionsMenu.h"
#include "ui/title/TitleMenu.h"

#include <gtest/gtest.h>

namespace fm {
namespace {

class Shots : public ::testing::TestWithParam<const char*> {};

TEST_P(Shots, EveryWindowReadsWholeAtEveryShape) {
    test::FaultWatch faults;
    const std::string language = GetParam();
    test::Game game({.drawing = true, .language = language});
    ASSERT_TRUE(
        game.waitForUnseen([&] { return TitleMenu::menu && TitleMenu::menu->object().activeInHierarchy(); }, 4000));
    LoadingScreen* loading = game.findBehaviour<LoadingScreen>();
    ASSERT_TRUE(game.waitForUnseen([&] { return !loading || !loading->object().activeInHierarchy(); }, 200));
    OptionsMenu& options = *OptionsMenu::options;
    for (const test::ScreenShape& shape : test::kScreenShapes) {
        Canvas::overrideScreenSize(glm::vec2(shape.size));
        Window::setSize(shape.size);
        // Only the frames that are looked at are drawn: the software rasteriser makes each one dear.
        game.stepUnseen(2);
        game.step();
        const glm::vec2 screen(shape.size);
        const std::string prefix = "interface_" + language + "_" + shape.name + "_";
        test::expectReadable(TitleMenu::menu->object(), screen, prefix + "title");
        game.screenshot(prefix + "title");
        options.openOptionsMenu();
        for (int page = 0; page < int(options.pages.size()); ++page) {
            options.showPage(page);
            game.stepUnseen(1);
            game.step();
            test::expectReadable(*options.optionWindow, screen, prefix + "options" + std::to_string(page));
            game.screenshot(prefix + "options" + std::to_string(page));
        }
        options.closeOptionsMenuInGame();
        loading = nullptr;
        for (LoadingScreen* screenBehaviour : Scene::current().findObjectsOfType<LoadingScreen>(true))
            loading = screenBehaviour;
        ASSERT_NE(loading, nullptr);
        loading->appear("Shaping the island...", true);
        game.stepUnseen(149);
        game.step();
        test::expectReadable(loading->object(), screen, prefix + "loading");
        game.screenshot(prefix + "loading");
        loading->disappear();
        game.stepUnseen(90);
        // The list of saved islands, as the title's load button opens it (empty in a fresh home).
        LoadGameWindow& saves = *Scene::current().findObjectOfType<LoadGameWindow>(true);
        saves.open(false);
        game.stepUnseen(30);
        game.step();
        test::expectReadable(saves.object(), screen, prefix + "load");
        game.screenshot(prefix + "load");
        saves.close();
        game.stepUnseen(30);
        // The on-screen keyboard over the title, as a player with only a pad opens it on a text box.
        ControllerKeyboard& keyboard = *ControllerKeyboard::keyboard;
        Input::simulate("<Gamepad>/buttonNorth", 1);
        game.stepUnseen(1);
        Input::simulate("<Gamepad>/buttonNorth", 0);
        keyboard.openKeyboard(*CharacterCreatorScript::create->nameBox);
        keyboard.pressKeyboardButton("m");
        keyboard.pressKeyboardButton("y");
        game.stepUnseen(30);
        game.step();
        test::expectReadable(*keyboard.window, screen, prefix + "keyboard");
        game.screenshot(prefix + "keyboard");
        keyboard.closeKeyboard();
        Input::simulateMouse({1, 1});
        game.stepUnseen(2);
    }
    Canvas::overrideScreenSize({0, 0});
    Window::setSize({1280, 720});
}

INSTANTIATE_TEST_SUITE_P(Languages, Shots, ::testing::Values("de", "ru", "ja"));

} // namespace
} // namespace fm
