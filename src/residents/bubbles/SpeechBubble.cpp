/*
 * Places one speech bubble over its speaker and keeps it there until it fades. `setUpBubble` wraps
 * and sizes the text, then starts the `follow` routine, which asks `isVisible` each frame and
 * glides the bubble, jumps it back into view or parks it off screen. Position comes from
 * `screenAnchor`, size from `scaleForDistance`. `fadeOutAndDestroy` starts a second routine that
 * ends the object. A small hover effect for button labels stands at the end.
 */
#include "residents/bubbles/SpeechBubble.h"

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Rect.h"
#include "presentation/camera/CameraController.h"
#include "ui/buttons/InvButton.h"
#include "ui/notifications/NotificationManager.h"
#include "ui/notifications/TopNotification.h"

#include <algorithm>

namespace fm {

namespace {
/// Interiors lie below this height; a camera at or above `outsideCamera` is outdoors.
constexpr float insideBelow = -11, outsideCamera = -10;
/// Room round the text inside the bubble, in canvas units.
constexpr glm::vec2 padding{18, 12};

glm::vec3 rigPosition() {
    return CameraController::control ? CameraController::control->object().position() : glm::vec3(0);
}
glm::vec4 transparent(glm::vec4 c) { return {c.x, c.y, c.z, 0}; }
} // namespace

// Swaps spaces for line breaks in place, so no word is cut and the length stays the same. The
// space itself is counted: after 20 letters, a space as character 21 breaks the line, while a word
// of 30 letters runs on to the space behind it.
std::string SpeechBubble::splitBubbleTextAndPlaceInNewLine(const std::string& text) {
    std::string out = text;
    int count = 0;
    for (char& c : out) {
        ++count;
        if (count > lineLength && c == ' ') {
            c = '\n';
            count = 0;
        }
    }
    return out;
}

// The size is 8 divided by the distance: 1 at 8 units, 0.5 at 16, 0.25 at 32. The cap keeps
// farther speakers at 0.25.
float SpeechBubble::scaleForDistance(float distance) {
    if (distance < fullSizeDistance) return 1;
    return fullSizeDistance / std::min(distance, smallestSizeDistance);
}

void SpeechBubble::onCreate() {
    if (bubbleText) textColour_ = bubbleText->color;
    if (bubble) bodyColour_ = bubble->color;
    if (bubbleTail) tailColour_ = bubbleTail->color;
}

void SpeechBubble::setUpBubble(const std::string& text, Object* followChar) {
    characterSaying.reset(followChar);
    if (bubbleText) bubbleText->setText(splitBubbleTextAndPlaceInNewLine(text));
    fitToText();
    startRoutine(follow(), "follow");
}

void SpeechBubble::fitToText() {
    if (!bubbleText || !bubble) return;
    auto* body = bubble->get<UiRect>();
    if (!body) return;
    // The body is sized round the text it shows; the label fills the body inside its padding.
    glm::vec2 size(bubbleText->preferredWidth(), bubbleText->preferredHeight());
    // Padding counts on both sides: a text of 100 by 20 gives a body of 136 by 44.
    body->sizeDelta = glm::max(size + padding * 2.0f, glm::vec2(60, 44));
}

float SpeechBubble::speakerDistance() const {
    // A missing speaker counts as very far away, well past `hideDistance`.
    return characterSaying ? glm::distance(rigPosition(), characterSaying->position()) : 1e9f;
}

glm::vec3 SpeechBubble::screenAnchor() const {
    Camera* camera = Camera::main();
    if (!camera || !characterSaying) return parkedAt;
    glm::vec3 world = characterSaying->position() + glm::vec3(0, 2, 0) + camera->object().right();
    glm::vec3 anchor = camera->worldToScreen(world);
    // A speaker near the top of the view would have its words cut off by the edge or hidden under the
    // banner: the bubble comes down until its top is clear of both.
    const auto* r = get<UiRect>();
    const auto* body = bubble ? bubble->get<UiRect>() : nullptr;
    if (r && body) {
        float above = 0;
        for (const glm::vec3& corner : body->worldCorners()) above = std::max(above, corner.y - r->worldPosition().y);
        // `above` is how far the body's highest corner rises over the bubble's own position. With
        // a ceiling of 1074 and a rise of 80, the anchor is held at 994 or lower.
        anchor.y = std::min(anchor.y, ceiling(static_cast<float>(camera->pixelSize().y)) - above);
    }
    return anchor;
}

float SpeechBubble::ceiling(float screenTop) {
    constexpr float margin = 6;
    float top = screenTop - margin;
    const NotificationManager* hud = NotificationManager::manage;
    const TopNotification* banner = hud ? hud->topNotification.get() : nullptr;
    if (banner && banner->object().activeInHierarchy())
        if (const auto* rect = banner->get<UiRect>())
            for (const glm::vec3& corner : rect->worldCorners()) top = std::min(top, corner.y - margin);
    return top;
}

bool SpeechBubble::isVisible() const {
    if (!characterSaying) return false;
    if (speakerDistance() > hideDistance) return false;
    // An outdoor camera hides a speaker below -11. A camera below -10 skips this test, so the
    // distance and the view decide.
    if (rigPosition().y >= outsideCamera && characterSaying->position().y < insideBelow) return false;
    Camera* camera = Camera::main();
    if (!camera) return false;
    if (charRen) return camera->sees(charRen->worldBounds());
    // A speaker without a renderer counts as seen when its head is in front of the camera.
    return camera->worldToScreen(characterSaying->position() + glm::vec3(0, 2, 0)).z > 0;
}

void SpeechBubble::moveInstantly() {
    glm::vec3 anchor = screenAnchor();
    if (auto* r = get<UiRect>()) r->setWorldPosition({anchor.x, anchor.y});
    object().setLocalScale(glm::vec3(scaleForDistance(speakerDistance())));
}

void SpeechBubble::moveAndScale() {
    auto* r = get<UiRect>();
    if (!r) return;
    glm::vec3 anchor = screenAnchor();
    glm::vec2 at = r->worldPosition();
    // At 60 frames a second one step covers about 0.42 of the remaining way. Frames of 0.04 s or
    // longer would reach or pass 1, and the cap stops the bubble from overshooting.
    float step = std::min(1.0f, Time::delta() * 25);
    r->setWorldPosition(at + (glm::vec2(anchor) - at) * step);
    object().setLocalScale(glm::vec3(scaleForDistance(speakerDistance())));
}

Routine SpeechBubble::follow() {
    moveInstantly();
    if (characterSaying) charRen.reset(characterSaying->getInChildren<MeshRenderer>());
    for (;;) {
        co_await nextFrame();
        bool visible = isVisible();
        if (parked_) {
            if (!visible) continue;
            parked_ = false;
            // Coming back from the parking place the bubble jumps to its anchor; gliding would
            // drag it in from off screen.
            moveInstantly();
            moveAndScale();
        } else if (visible) {
            moveAndScale();
        } else {
            parked_ = true;
            if (auto* r = get<UiRect>()) r->setWorldPosition({parkedAt.x, parkedAt.y});
        }
    }
}

void SpeechBubble::fadeOutAndDestroy() {
    if (fading_) return;
    fading_ = true;
    startRoutine(fadeAndThenDestroy(), "fade");
}

Routine SpeechBubble::fadeAndThenDestroy() {
    for (float t = 0; t < 1; t += Time::delta() * 10) {
        if (bubbleText) bubbleText->color = glm::mix(textColour_, transparent(textColour_), t);
        if (bubble) bubble->color = glm::mix(bodyColour_, transparent(bodyColour_), t);
        // The tail fades at twice the pace and is clear halfway through; the cap keeps its mix
        // from passing 1.
        if (bubbleTail) bubbleTail->color = glm::mix(tailColour_, transparent(tailColour_), std::min(1.0f, 2 * t));
        co_await nextFrame();
    }
    object().destroy();
}

void TextButtonWiggle::onFrame() {
    if (!myJitter || !mybutton) return;
    bool shaking = myJitter->jitter > 0;
    // Writes the jitter when it disagrees with the hover state, so no separate flag is needed.
    if (shaking != mybutton->hovering) myJitter->jitter = mybutton->hovering ? jitterAmount : 0;
}

REGISTER_BEHAVIOUR(SpeechBubble)
REGISTER_BEHAVIOUR(TextButtonWiggle)

} // namespace fm
