#pragma once
// NPCChatBubble: the speech-bubble voice of a live resident. It shows one bubble at a time over the
// resident, only near the camera and never from inside a building the camera is not in, and takes it
// away after its time: greetings to a passing player, cries of fright, and the lines of an exchange
// between two residents. Bubbles are local: each peer shows those its own code asks for.
#include "engine/scene/Behaviour.h"

#include <string>

namespace fm {

class SpeechBubble;

class NPCChatBubble : public Behaviour {
public:
    /// The bubble template, made under the speech-bubble window of the screen.
    Ref<Object> speechBubbleTemplate;
    FIELDS(speechBubbleTemplate)

    Ref<SpeechBubble> myCurrentBubble;
    RoutineHandle myRoutine;

    /// Says `text` for `waitTime` seconds; with `overrideOldBubble` a bubble already shown makes way,
    /// without it the line is dropped while one is shown.
    void tryAndTalk(const std::string& text, float waitTime, bool overrideOldBubble);
    /// True while a bubble of this resident is up.
    bool isTalking() const { return static_cast<bool>(myCurrentBubble); }

    void onDisable() override;

private:
    Routine saySomething(std::string text, float waitTime);
    void removeBubble();
};

} // namespace fm
