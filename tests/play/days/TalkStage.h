#pragma once
// A stage for the conversation window: the item windows' stage (the shipped main scene drawn, this peer
// hosting, its player in play), from which a scenario reads the conversation window and works it by real input.
#include "../items/WindowsStage.h"
#include "support/Game.h"

#include <glm/vec2.hpp>

#include <memory>
#include <string>

namespace fm {
class ConversationObject;
class ConversationManager;
} // namespace fm

namespace fm::test {

class TalkStage {
public:
    TalkStage();

    Game& game() { return stage_.game(); }
    bool ready() const { return ready_; }
    ConversationManager& runner() const;

    /// The sign speaker starts reading `convo` as it is, as a bed or a notice starts it.
    void signSays(const ConversationObject* convo);
    /// Steps until the current line is typed out and waits for a click.
    bool waitForLineEnd(int maxFrames = 600);
    /// Steps until the options are offered.
    bool waitForOptions(int maxFrames = 900);
    /// Steps until no conversation runs.
    bool waitForEnd(int maxFrames = 900);
    /// The line in the window, as typed so far (tags removed).
    std::string shownLine() const;
    /// The text of option row i, or empty.
    std::string optionText(int i) const;
    /// The centre of option row i in window pixels.
    glm::vec2 optionCentre(int i) const;
    /// Moves the pointer there and clicks with the left button.
    void clickAt(glm::vec2 point);
    void pointAt(glm::vec2 point) { stage_.pointAt(point); }

private:
    WindowsStage stage_;
    bool ready_ = false;
};

} // namespace fm::test
