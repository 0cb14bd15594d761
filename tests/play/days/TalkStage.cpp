/*
 * Drives the conversation window for scenarios: the sign starts a conversation, the game is
 * stepped until the window reaches a wanted state, and then its text is read or a row clicked. The
 * readers and waits look at the one global conversation manager rather than at a copy, so they
 * show its state at the moment of the call. runner() dereferences that manager unchecked, so
 * ready() must be true first.
 */
#include "TalkStage.h"

#include "engine/input/Input.h"
#include "engine/net/SyncList.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RichText.h"
#include "items/catalogue/Inventory.h"
#include "residents/ConversationManager.h"
#include "residents/NPCManager.h"
#include "time/weather/WeatherManager.h"
#include "ui/windows/OptionWindow.h"

namespace fm::test {

TalkStage::TalkStage() {
    if (Inventory::instance()) Inventory::instance()->playerName = "Wren";
    // A new game rolls today's and tomorrow's weather as it starts; hosting straight away does not.
    if (WeatherManager::Instance && WeatherManager::tomorrowsWeather() &&
        WeatherManager::tomorrowsWeather()->size() == 0)
        WeatherManager::Instance->CreateNewWeatherPatterns();
    ready_ = stage_.ready() && ConversationManager::manage && NPCManager::sign;
}

ConversationManager& TalkStage::runner() const { return *ConversationManager::manage; }

void TalkStage::signSays(const ConversationObject* convo) {
    runner().TalkToNPC(NPCManager::sign.get(), convo, false, true);
}

std::string TalkStage::shownLine() const {
    const Text* line = runner().conversationText.get();
    if (!line) return {};
    std::string plain = RichText::plain(line->text);
    // A negative maxVisible means no limit, so the whole line counts as shown.
    if (line->maxVisible < 0) return plain;
    // Count code points, not bytes.
    std::string out;
    std::size_t i = 0;
    // decodeUtf8 moves i past one whole character: with "Fête" and maxVisible 2, i goes 0, 1, 3
    // and the result is "Fê", three bytes long.
    for (int shown = 0; i < plain.size() && shown < line->maxVisible; ++shown) {
        const std::size_t start = i;
        decodeUtf8(plain, i);
        out.append(plain, start, i - start);
    }
    return out;
}

bool TalkStage::waitForLineEnd(int maxFrames) {
    return game().waitFor([this] { return runner().nextArrowBounce && runner().nextArrowBounce->activeInHierarchy(); },
                          maxFrames);
}

bool TalkStage::waitForOptions(int maxFrames) {
    return game().waitFor([this] { return runner().inOptionScreen && !runner().optionButtons.empty(); }, maxFrames);
}

bool TalkStage::waitForEnd(int maxFrames) {
    return game().waitFor([] { return !ConversationManager::IsConversationActive(); }, maxFrames);
}

std::string TalkStage::optionText(int i) const {
    const auto& rows = runner().optionButtons;
    if (i < 0 || i >= static_cast<int>(rows.size()) || !rows[static_cast<std::size_t>(i)]) return {};
    const Text* label = rows[static_cast<std::size_t>(i)]->OptionText.get();
    return label ? label->text : std::string();
}

glm::vec2 TalkStage::optionCentre(int i) const {
    const auto& rows = runner().optionButtons;
    // An index without a row gives {-1, -1}, so check that the row exists before clicking there.
    if (i < 0 || i >= static_cast<int>(rows.size()) || !rows[static_cast<std::size_t>(i)]) return {-1, -1};
    auto corners = rows[static_cast<std::size_t>(i)]->object().get<UiRect>()->worldCorners();
    // Corners 0 and 2 are diagonal opposites: (100, 40) and (300, 80) give (200, 60).
    return (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
}

void TalkStage::clickAt(glm::vec2 point) {
    pointAt(point);
    // Press and release each get their own step, so the game sees the button down for a frame.
    Input::simulate("<Mouse>/leftButton", 1);
    game().step();
    Input::simulate("<Mouse>/leftButton", 0);
    game().step();
}

} // namespace fm::test
