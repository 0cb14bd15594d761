// The title menu and the options page fit the screen at 16:9, 20:9 and 4:3: every element not clipped
// by a mask lies inside the window and every control is at least a 44 px touch target at 1280 x 720.
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"
#include "support/FaultWatch.h"
#include "support/Game.h"
#include "ui/options/OptionsMenu.h"
#include "ui/title/TitleMenu.h"

#include <gtest/gtest.h>

namespace fm {
namespace {

void expectInside(Object& root, glm::vec2 screen, const std::string& label) {
    std::vector<UiRect*> rects;
    root.getAllInChildren(rects);
    for (UiRect* rect : rects) {
        if (rect->object().get<Canvas>()) continue;
        // What a mask clips away is never seen; the mask itself is checked.
        const Object* parent = rect->object().parent();
        if (parent && parent->getInParents<Mask>()) continue;
        const auto corners = rect->worldCorners();
        for (const auto& corner : corners) {
            EXPECT_GE(corner.x, -0.5f) << label << ": " << rect->object().name;
            EXPECT_GE(corner.y, -0.5f) << label << ": " << rect->object().name;
            EXPECT_LE(corner.x, screen.x + 0.5f) << label << ": " << rect->object().name;
            EXPECT_LE(corner.y, screen.y + 0.5f) << label << ": " << rect->object().name;
        }
        if (rect->object().get<Button>() && screen == glm::vec2(1280, 720)) {
            const float scale = rect->canvas() ? rect->canvas()->scaleFactor() : 1;
            EXPECT_GE(rect->size().y * scale, 43.9f) << label << ": " << rect->object().name;
            EXPECT_GE(rect->size().x * scale, 43.9f) << label << ": " << rect->object().name;
        }
        if (Text* text = rect->object().get<Text>(); text && !text->wrap && !text->autoSize) {
            EXPECT_LE(text->preferredWidth(), rect->size().x + 1) << label << ": " << rect->object().name;
        }
    }
}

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
        expectInside(*title, screen, label);
        expectInside(*OptionsMenu::options->optionWindow, screen, label);
    }
    Canvas::overrideScreenSize({0, 0});
}

} // namespace
} // namespace fm
