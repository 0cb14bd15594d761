#pragma once
// ChatBubble: one line of the chat log: "<name> message". It fades in, ages for 25 seconds (faster
// while the log is busy), fades out and goes.
#include "engine/scene/Behaviour.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

#include <string>

namespace fm {

class ChatBubble : public Behaviour {
public:
    Ref<Text> contents;
    Ref<UiImage> backFade;
    glm::vec4 backFadeFrom{1, 1, 1, 0}, backFadeTo{1, 1, 1, 0.85f};
    float lifeTimer = 25;
    FIELDS(contents, backFade, backFadeFrom, backFadeTo, lifeTimer)

    void fillBubble(const std::string& name, const std::string& message);
    /// The line's height in the log.
    float height() const;

private:
    Routine life();
    Routine fade(bool in);
};

/// ChatBubbleAnimation: makes its object wobble gently, growing and shrinking between two sizes.
class ChatBubbleAnimation : public Behaviour {
public:
    void onEnable() override;
    void onFrame() override;

private:
    void drawSpeed();
    float s_ = 1, speed_ = 0.003f;
    bool shrinking_ = false;
};

} // namespace fm
