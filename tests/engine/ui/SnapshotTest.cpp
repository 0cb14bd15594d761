#include "SamplePanel.h"
#include "UiFixture.h"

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
    std::filesystem::remove(path);
    ASSERT_TRUE(UiSnapshot::take(path, {0.56f, 0.78f, 0.80f, 1}));
    EXPECT_GT(std::filesystem::file_size(path), 10000u);
}

} // namespace
} // namespace fm
