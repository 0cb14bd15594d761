/*
 * Runs frames with drawing switched on and checks the resulting pictures. UiShot overrides
 * drawing(), which the fixture's SetUp reads to start the engine and choose the screen size. One
 * test saves the sample card to a file, the other reads the screen back and compares colours.
 */
#include "SamplePanel.h"
#include "UiFixture.h"
#include "engine/core/SourceDir.h"

#include "engine/render/Renderer.h"
#include "engine/ui/Snapshot.h"

#include <filesystem>

namespace fm {
namespace {

class UiShot : public test::UiFixture {
protected:
    bool drawing() const override { return true; }
};

TEST_F(UiShot, DrawsAPanelWithLatinCyrillicAndJapaneseText) {
    Object* card = test::buildSamplePanel(&root());
    Engine::frame(1.0f / 60);
    // Every button is a comfortable touch target at the reference size.
    std::vector<Button*> buttons;
    card->getAllInChildren(buttons);
    ASSERT_EQ(buttons.size(), 2u);
    for (auto* b : buttons) EXPECT_GE(glm::min(b->get<UiRect>()->size().x, b->get<UiRect>()->size().y), 44);
    std::string path = std::string(FENMOOR_SOURCE_DIR) + "/build/shots/ui_panel.png";
    // Removes any picture from an earlier run, so the size check below cannot pass on a stale
    // file.
    std::filesystem::remove(path);
    ASSERT_TRUE(UiSnapshot::take(path, {0.56f, 0.78f, 0.80f, 1}));
    EXPECT_GT(std::filesystem::file_size(path), 10000u);
}

TEST_F(UiShot, TheRendererDrawsTheInterfaceEvenWithoutACamera) {
    UiImage* card = panel("card", &root(), {0, 0}, {400, 200});
    card->color = palette::cream;
    card->cornerRadius = 20;
    Engine::frame(1.0f / 60);
    Image screen = Renderer::readScreen();
    ASSERT_FALSE(screen.empty());
    // The first patch is centred on (640, 360), the middle of a 1280 by 720 screen, well inside
    // the card.
    glm::vec4 middle = screen.average(600, 340, 80, 40), corner = screen.average(0, 0, 40, 40);
    EXPECT_NEAR(middle.x, palette::cream.x, 0.02f);
    EXPECT_NEAR(middle.z, palette::cream.z, 0.02f);
    EXPECT_LT(corner.x, 0.05f) << "outside the card the screen stays clear";
}

} // namespace
} // namespace fm
