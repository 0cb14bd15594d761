/*
 * Checks which picture and caption a button prompt shows for the device in use and the current
 * binding. The fixture fills in a few icon paths and starts in pointer mode; tests then change a
 * binding's override or press a gamepad button and read the image and text back. showPrompt draws
 * only when called, while the swap component follows mode changes by itself as frames run.
 */
#include "InputFixture.h"
#include "input/prompts/ButtonIcons.h"

namespace fm::test {
namespace {

class Prompts : public InputFixture {
protected:
    void SetUp() override {
        InputFixture::SetUp();
        icons = Scene::current().create("Icons")->add<ButtonIcons>();
        icons->useIcon.keyBoardIcon = "ui/prompts/use.png";
        icons->genericSmall.keyBoardIcon = "ui/prompts/cap_small.png";
        icons->genericLong.keyBoardIcon = "ui/prompts/cap_long.png";
        icons->mouseLeft = "ui/prompts/mouse_left.png";
        icons->mouseRight = "ui/prompts/mouse_right.png";
        icons->mouseMiddle = "ui/prompts/mouse_middle.png";
        image = Scene::current().create("PromptImage")->add<UiImage>();
        text = Scene::current().create("PromptText")->add<Text>();
        Input::simulateMouse({1, 1}); // pointer mode
        step();
    }
    // Writes the override straight into the binding, without a listening phase or storing, and
    // redraws at once. Index 1 is the binding shown in pointer mode.
    void rebindUse(const char* path) {
        master->controls->Controls().Use->bindings[1].overridePath = path;
        icons->showPrompt(*image, text, RebindType::Use, "ui/prompts/pad_rt.png");
    }
    ButtonIcons* icons = nullptr;
    UiImage* image = nullptr;
    Text* text = nullptr;
};

TEST_F(Prompts, MouseNamesPickPictures) {
    struct Case {
        const char* name;
        std::string picture;
    } cases[] = {{"LMB", ""},
                 {"LMB [Mouse]", icons->mouseLeft},
                 {"RMB LMB [Mouse]", icons->mouseRight},
                 {"MMB [Mouse]", icons->mouseMiddle},
                 {"Wheel [Mouse]", ""}};
    // A name needs the [Mouse] mark to count, so plain "LMB" gives nothing. With both buttons in
    // one name the right one wins, and an unlisted control such as the wheel has no picture.
    for (auto& c : cases) EXPECT_EQ(icons->isAMouseButton(c.name), c.picture) << c.name;
    // The fixture sets no icon for Jump, and the answer is then an empty path.
    EXPECT_EQ(icons->getSpriteForType(RebindType::Jump), "");
}

TEST_F(Prompts, ReboundKeysAreWrittenOnBlankCaps) {
    icons->showPrompt(*image, text, RebindType::Use, "ui/prompts/pad_rt.png");
    // Without an override the action has its own drawn icon, so the caption object is switched
    // off.
    EXPECT_EQ(image->picture, icons->useIcon.keyBoardIcon);
    EXPECT_FALSE(text->object().activeSelf());

    rebindUse("<Keyboard>/k");
    EXPECT_EQ(image->picture, icons->genericSmall.keyBoardIcon);
    // A one-letter name fits the small cap, while the arrow key below takes the long one and is
    // not spelled out as "Left".
    EXPECT_EQ(text->text, "K");
    EXPECT_TRUE(text->object().activeSelf());

    rebindUse("<Keyboard>/leftArrow");
    EXPECT_EQ(image->picture, icons->genericLong.keyBoardIcon);
    EXPECT_EQ(text->text.find("Left"), std::string::npos);

    rebindUse("<Mouse>/rightButton");
    // A mouse button has a picture of its own, so the caption left from the key before must be
    // hidden again.
    EXPECT_EQ(image->picture, icons->mouseRight);
    EXPECT_FALSE(text->object().activeSelf());

    down("<Gamepad>/buttonSouth");
    step();
    icons->showPrompt(*image, text, RebindType::Use, "ui/prompts/pad_rt.png");
    EXPECT_EQ(image->picture, "ui/prompts/pad_rt.png") << "controller mode shows the prompt's own picture";
}

TEST_F(Prompts, SwapFollowsControlModeChanges) {
    Object* o = Scene::current().create("Swap");
    auto* swap = o->add<swapIconsForController>();
    swap->controllerSprite = "pad.png";
    swap->keyboardSprite = "key.png";
    swap->toBeReplaced = image;
    // The swap happens during a frame, so the image is read only after a step.
    step();
    EXPECT_EQ(image->picture, "key.png");
    down("<Gamepad>/buttonSouth");
    step();
    EXPECT_EQ(image->picture, "pad.png");
}

} // namespace
} // namespace fm::test
