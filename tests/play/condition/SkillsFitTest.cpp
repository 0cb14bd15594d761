// The end-of-day window with every box showing, and the blueprint screen with its confirmation, fit
// the screen at 16:9, 20:9 and 4:3: nothing leaves the window, boxes do not overlap the button that
// goes on, and every button is a 44 px touch target at 1280 x 720.
#include "engine/scene/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Rect.h"
#include "player/skills/CharLevelManager.h"
#include "support/FaultWatch.h"
#include "support/Game.h"
#include "support/ScreenFit.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace fm::test {
namespace {

/// Only what a level-up window shows is checked.
constexpr FitRules kSkillsFit{.activeOnly = true, .textFits = false};

TEST(SkillsFit, TheEndOfDayWindowAndTheBlueprintScreenStayInsideEveryShape) {
    FaultWatch faults;
    Game game({.scene = "scenes/main.json"});
    game.step(3);
    CharLevelManager* levels = CharLevelManager::manage;
    ASSERT_NE(levels, nullptr);
    ASSERT_EQ(levels->skillBoxes.size(), 6u);
    ASSERT_EQ(levels->pickupBoxes.size(), 6u);
    ASSERT_NE(levels->moneyEarntBox->find("SoldPickups"), nullptr);
    levels->levelUpwindow->setActive(true);
    for (const auto& box : levels->skillBoxes) box->setActive(true);
    levels->moneyEarntBox->setActive(true);
    levels->nextArrow->setActive(true);
    for (glm::vec2 screen : {glm::vec2(1280, 720), glm::vec2(1600, 720), glm::vec2(960, 720), glm::vec2(2400, 1080)}) {
        Canvas::overrideScreenSize(screen);
        game.step(2);
        const std::string label = fmt::format("{}x{}", screen.x, screen.y);
        expectInside(*levels->levelUpwindow, screen, label, kSkillsFit);
        const auto money = levels->moneyEarntBox->get<UiRect>()->worldCorners();
        const auto next = levels->nextArrow->get<UiRect>()->worldCorners();
        const float moneyBottom = std::min(money[0].y, money[2].y), nextTop = std::max(next[0].y, next[2].y);
        const float moneyRight = std::max(money[0].x, money[2].x), nextLeft = std::min(next[0].x, next[2].x);
        EXPECT_TRUE(moneyBottom > nextTop || moneyRight < nextLeft) << label << ": the boxes cover the button";
    }
    levels->levelUpwindow->setActive(false);
    levels->unlockWindow->setActive(true);
    levels->confirmWindow->setActive(true);
    for (glm::vec2 screen : {glm::vec2(1280, 720), glm::vec2(1600, 720), glm::vec2(960, 720), glm::vec2(2400, 1080)}) {
        Canvas::overrideScreenSize(screen);
        game.step(2);
        expectInside(*levels->unlockWindow, screen, fmt::format("{}x{}", screen.x, screen.y), kSkillsFit);
    }
    Canvas::overrideScreenSize({0, 0});
}

} // namespace
} // namespace fm::test
