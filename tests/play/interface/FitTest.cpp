// The title menu and the options page fit the screen at 16:9, 20:9 and 4:3: every element not clipped
// by a mask lies inside the window and every control is at least a 44 px touch target at 1280 x 720.
#include "engine/scene/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "support/FaultWatch.h"
#include "support/Game.h"
#include "support/ScreenFit.h"
#include "ui/options/OptionsMenu.h"
#include "ui/title/TitleMenu.h"

#include <gtest/gtest.h>

namespace fm {
namespace {

using test::expectInside;
constexpr test::FitRules kMenusFit{.skipMasked = true};

TEST(Fit, TitleAndOptionsStayInsideEveryShape) {
    test::FaultWatch faults;
    test::Game game({.scene = "scenes/main.json"});
    game.step(3);
    ASSERT_NE(TitleMenu::menu, nullptr);
    Object* title = &TitleMenu::menu->object();
    title->setActive(true);
    ASSERT_NE(OptionsMenu::options, nullptr);
    OptionsMenu::options->optionWindow->setActive(true);
    for (glm::vec2 screen : {glm::vec2(1280, 720), glm::vec2(1600, 720), glm::vec2(960, 720), glm::vec2(2400, 1080)}) {
        Canvas::overrideScreenSize(screen);
        game.step(2);
        const std::string label = fmt::format("{}x{}", screen.x, screen.y);
        expectInside(*title, screen, label, kMenusFit);
        expectInside(*OptionsMenu::options->optionWindow, screen, label, kMenusFit);
    }
    Canvas::overrideScreenSize({0, 0});
}

TEST(Fit, OptionsWordsStayWholeAndReadableInEveryLanguage) {
    // Words that shrink to fit their box must still fit it whole (no word cut over two lines) and stay
    // big enough to read, on every page in every language.
    test::FaultWatch faults;
    test::Game game({.scene = "scenes/main.json"});
    game.step(3);
    ASSERT_NE(OptionsMenu::options, nullptr);
    OptionsMenu& options = *OptionsMenu::options;
    options.optionWindow->setActive(true);
    for (const std::string language : {"en", "de", "fr", "es", "pt", "ru", "ja"}) {
        options.changeLanguage(language);
        for (int page = 0; page < int(options.pages.size()); ++page) {
            options.showPage(page);
            game.step(2);
            std::vector<Text*> texts;
            options.optionWindow->getAllInChildren(texts);
            for (Text* text : texts) {
                if (!text->autoSize || !text->object().activeInHierarchy() || text->text.empty()) continue;
                const std::string where = language + " page " + std::to_string(page) + ": \"" + text->text + "\"";
                EXPECT_TRUE(text->layout().fits) << where;
                EXPECT_GE(text->shownSize(), 15) << where;
            }
        }
    }
    options.changeLanguage("en");
}

} // namespace
} // namespace fm
