// The window button: a press acts once, one frame later; a window closing in the pressing frame drops
// the press; a quick hover and leave ends in the resting tint.
#include "ui/buttons/InvButton.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiImage.h"
#include "support/FaultWatch.h"
#include "ui/windows/ButtonAnimation.h"

#include <gtest/gtest.h>

namespace fm {
namespace {

// The handler added in SetUp captures the fixture to count actions, so the button must be gone
// before the fixture is. TearDown sees to that by clearing the scene.
class WindowButton : public ::testing::Test {
protected:
    void SetUp() override {
        Scene::current().clear();
        Time::reset();
        Object* o = Scene::current().create("Button");
        o->add<UiRect>();
        image = o->add<UiImage>();
        // The resting tint differs from the white hover colour, so a tint left part of the way
        // shows up in the comparison.
        image->color = {0.2f, 0.5f, 0.5f, 1};
        button = o->add<InvButton>();
        button->playOnPress.clear();
        button->imageToTint = Ref<UiImage>(image);
        button->hoverColor = {1, 1, 1, 1};
        o->add<ButtonAnimation>();
        // Going off and on again repeats the activation now that the fields are filled and
        // ButtonAnimation is present.
        o->setActive(false);
        o->setActive(true);
        button->onButtonPress.subscribe([this] { ++actions; });
        Engine::frame(0.02f);
    }
    void TearDown() override { Scene::current().clear(); }
    test::FaultWatch faults;
    UiImage* image = nullptr;
    InvButton* button = nullptr;
    int actions = 0;
};

TEST_F(WindowButton, TwoPressesInOneFrameActOnceAFrameLater) {
    button->press();
    button->press();
    EXPECT_EQ(actions, 0);
    Engine::frame(0.02f);
    EXPECT_EQ(actions, 1);
    // A further frame shows that the second press was merged into the first and not kept for
    // later.
    Engine::frame(0.02f);
    EXPECT_EQ(actions, 1);
    EXPECT_LT(button->object().localScale().x, 1) << "the press dips the button";
}

TEST_F(WindowButton, ClosingTheWindowInThePressingFrameDropsThePress) {
    button->press();
    // The object is active again before the frame runs, so a count of 0 means the press was
    // forgotten, not merely held back by an inactive object.
    button->object().setActive(false);
    button->object().setActive(true);
    Engine::frame(0.02f);
    Engine::frame(0.02f);
    EXPECT_EQ(actions, 0);
}

TEST_F(WindowButton, QuickHoverAndLeaveEndsInTheRestingTint) {
    const glm::vec4 resting = image->color;
    button->RollOver();
    EXPECT_TRUE(button->hovering);
    for (int i = 0; i < 5; ++i) Engine::frame(0.02f);
    button->RollOut();
    for (int i = 0; i < 20; ++i) Engine::frame(0.02f);
    // The comparison is exact: 0.4 s after leaving, the tint must have landed on the resting
    // colour, not just come close to it.
    EXPECT_EQ(image->color, resting);
    button->disabled = true;
    button->RollOver();
    EXPECT_FALSE(button->hovering) << "a disabled button takes no hover";
}

} // namespace
} // namespace fm
