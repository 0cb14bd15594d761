/*
 * Carries one log line from its text to its removal, and drives the wobble of a second,
 * independent behaviour. Setting the text starts a routine that fades the line in, counts its
 * remaining time down at the chat box's current speed, fades it out, takes it off the chat box's
 * log and destroys its own object. Without a chat box the line ages at normal speed and skips the
 * log.
 */
#include "multiplayer/chat/ChatBubble.h"

#include "engine/core/Time.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Rect.h"
#include "multiplayer/chat/ChatBox.h"

#include <algorithm>
#include <random>

namespace fm {

void ChatBubble::fillBubble(const std::string& name, const std::string& message) {
    if (contents) contents->setText("<color=orange><" + name + "> </color>" + message);
    startRoutine(life(), "life");
}

float ChatBubble::height() const {
    const UiRect* rect = get<UiRect>();
    return rect ? rect->sizeDelta.y : 0;
}

Routine ChatBubble::life() {
    co_await fade(true);
    // Counted in seconds at speed 1: with chatSpeed at 2 the line stays 12.5 seconds. The speed is
    // read anew each frame, so a change affects lines already showing.
    lifeTimer = 25;
    while (lifeTimer > 0) {
        lifeTimer -= Time::delta() * (ChatBox::chat ? ChatBox::chat->chatSpeed : 1);
        co_await nextFrame();
    }
    co_await fade(false);
    // The log's entry goes before the object does, so the log keeps no reference to a destroyed
    // line.
    if (ChatBox::chat)
        std::erase_if(ChatBox::chat->chatLog, [this](const Ref<ChatBubble>& b) { return b.get() == this; });
    object().destroy();
}

Routine ChatBubble::fade(bool in) {
    for (float t = 0; t < 1; t += 2 * Time::delta()) {
        const float c = std::clamp(t, 0.0f, 1.0f);
        const float face = in ? c : 1 - c;
        if (contents) contents->color.w = face;
        if (backFade)
            backFade->color =
                in ? backFadeFrom + (backFadeTo - backFadeFrom) * c : backFadeTo + (backFadeFrom - backFadeTo) * c;
        co_await nextFrame();
    }
}

namespace {
constexpr float kSmallest = 0.85f, kLargest = 1.1f;
// A wobble needs no shared sequence: its own generator leaves the game's seeded draws alone.
std::minstd_rand& wobbleRandom() {
    static std::minstd_rand random(20261228);
    return random;
}
float wobbleDraw(float a, float b) { return std::uniform_real_distribution<float>(a, b)(wobbleRandom()); }
} // namespace

void ChatBubbleAnimation::drawSpeed() { speed_ = wobbleDraw(0.001f, 0.005f); }

void ChatBubbleAnimation::onEnable() {
    s_ = wobbleDraw(kSmallest, kLargest);
    shrinking_ = s_ > 1;
    drawSpeed();
}

void ChatBubbleAnimation::onFrame() {
    object().setLocalScale({s_, s_, s_});
    if (shrinking_) {
        s_ -= speed_;
        if (s_ <= kSmallest) {
            // A new speed at each turn keeps the rhythm uneven: the 0.25 between the two sizes
            // takes 50 frames at 0.005 and 250 at 0.001.
            drawSpeed();
            shrinking_ = false;
        }
    } else {
        s_ += speed_;
        if (s_ >= kLargest) {
            drawSpeed();
            shrinking_ = true;
        }
    }
}

REGISTER_BEHAVIOUR(ChatBubble)
REGISTER_BEHAVIOUR(ChatBubbleAnimation)

} // namespace fm
