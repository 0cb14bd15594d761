#include "TalkStage.h"

#include "engine/input/Input.h"
#include "engine/net/Network.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RichText.h"
#include "generation/island/GenerateMap.h"
#include "items/catalogue/Inventory.h"
#include "presentation/title/CameraWonderOnMenu.h"
#include "residents/ConversationManager.h"
#include "residents/NPCManager.h"
#include "ui/loading/LoadingScreen.h"
#include "ui/title/TitleMenu.h"
#include "ui/windows/OptionWindow.h"

namespace fm::test {

TalkStage::TalkStage() {
    GameOptions options;
    options.drawing = true;
    options.scene = "scenes/main.json";
    options.home = home_.path();
    game_ = std::make_unique<Game>(options);
    if (!game_->waitForScene("scenes/main.json")) return;
    game_->step(5);
    if (!game_->waitForUnseen([] { return !GenerateMap::instance()->generating; }, 3600)) return;
    GenerateMap::instance()->generateNow(2026);
    if (CameraWonderOnMenu::wonder) CameraWonderOnMenu::wonder->setEnabled(false);
    if (TitleMenu::menu) TitleMenu::menu->object().setActive(false);
    Network::setPlayerTemplate("Player");
    if (!Network::host(static_cast<std::uint16_t>(freeLoopbackPort()))) return;
    ready_ = game_->waitForUnseen(
        [] {
            const LoadingScreen* loading = Scene::current().findObjectOfType<LoadingScreen>();
            return Inventory::instance() && Inventory::instance()->localChar && !GenerateMap::instance()->generating &&
                   !(loading && loading->showing());
        },
        3600);
    game_->stepUnseen(90);
    if (Inventory::instance()) Inventory::instance()->playerName = "Wren";
    ready_ = ready_ && ConversationManager::manage && NPCManager::sign;
}

TalkStage::~TalkStage() {
    Network::stop();
    game_.reset();
}

ConversationManager& TalkStage::runner() const { return *ConversationManager::manage; }

void TalkStage::signSays(const ConversationObject* convo) {
    runner().TalkToNPC(NPCManager::sign.get(), convo, false, true);
}

std::string TalkStage::shownLine() const {
    const Text* line = runner().conversationText.get();
    if (!line) return {};
    std::string plain = RichText::plain(line->text);
    if (line->maxVisible < 0) return plain;
    // Count code points, not bytes.
    std::string out;
    std::size_t i = 0;
    for (int shown = 0; i < plain.size() && shown < line->maxVisible; ++shown) {
        const std::size_t start = i;
        decodeUtf8(plain, i);
        out.append(plain, start, i - start);
    }
    return out;
}

bool TalkStage::waitForLineEnd(int maxFrames) {
    return game_->waitFor([this] { return runner().nextArrowBounce && runner().nextArrowBounce->activeInHierarchy(); },
                          maxFrames);
}

bool TalkStage::waitForOptions(int maxFrames) {
    return game_->waitFor([this] { return runner().inOptionScreen && !runner().optionButtons.empty(); }, maxFrames);
}

bool TalkStage::waitForEnd(int maxFrames) {
    return game_->waitFor([] { return !ConversationManager::IsConversationActive(); }, maxFrames);
}

std::string TalkStage::optionText(int i) const {
    const auto& rows = runner().optionButtons;
    if (i < 0 || i >= static_cast<int>(rows.size()) || !rows[static_cast<std::size_t>(i)]) return {};
    const Text* label = rows[static_cast<std::size_t>(i)]->OptionText.get();
    return label ? label->text : std::string();
}

glm::vec2 TalkStage::optionCentre(int i) const {
    const auto& rows = runner().optionButtons;
    if (i < 0 || i >= static_cast<int>(rows.size()) || !rows[static_cast<std::size_t>(i)]) return {-1, -1};
    auto corners = rows[static_cast<std::size_t>(i)]->object().get<UiRect>()->worldCorners();
    return (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
}

void TalkStage::pointAt(glm::vec2 point) {
    Input::simulateMouse(point);
    game_->step();
}

void TalkStage::clickAt(glm::vec2 point) {
    pointAt(point);
    Input::simulate("<Mouse>/leftButton", 1);
    game_->step();
    Input::simulate("<Mouse>/leftButton", 0);
    game_->step();
}

} // namespace fm::test
