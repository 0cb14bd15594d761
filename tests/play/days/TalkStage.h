#pragma once
// A stage for the conversation window: the shipped main scene with drawing on, this peer hosting so its
// player is the local player in play, and helpers that read the window and work it with real input.
#include "support/Game.h"
#include "support/TempFolder.h"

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
    ~TalkStage();

    Game& game() { return *game_; }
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
    void pointAt(glm::vec2 point);

private:
    TempFolder home_;
    std::unique_ptr<Game> game_;
    bool ready_ = false;
};

} // namespace fm::test
