/*
 * Turns clicks, hover and selection into one button behaviour with sound, tint and a delayed
 * action. press only records the request and its frame; onFrame raises onButtonPress on a later
 * frame through runAction. Close and confirm buttons also join shared lists when enabled, from
 * which the most recently enabled usable one is picked.
 */
#include "ui/buttons/InvButton.h"

#include "engine/audio/Audio.h"
#include "engine/core/Time.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Button.h"
#include "ui/windows/ButtonAnimation.h"

#include <algorithm>

#include <vector>

namespace fm {

namespace {
/// Close and confirm buttons in the order their windows opened; the last active one answers.
std::vector<Ref<InvButton>>& closeButtons() {
    static std::vector<Ref<InvButton>> list;
    return list;
}
std::vector<Ref<InvButton>>& confirmButtons() {
    static std::vector<Ref<InvButton>> list;
    return list;
}

// Drops dead references, then searches from the back. Hidden or disabled buttons are passed over
// but stay listed, so an earlier window's button answers again once the later one is hidden.
InvButton* lastUsable(std::vector<Ref<InvButton>>& list) {
    std::erase_if(list, [](const Ref<InvButton>& b) { return !b; });
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if ((*it)->object().activeInHierarchy() && !(*it)->disabled) return it->get();
    return nullptr;
}

// Removing the button before appending keeps it in the list once, at the end, however often it is
// enabled.
void moveToTop(std::vector<Ref<InvButton>>& list, InvButton* button) {
    std::erase_if(list, [button](const Ref<InvButton>& b) { return !b || b.get() == button; });
    list.emplace_back(button);
}

void playSound(const std::string& address) {
    if (address.empty()) return;
    guarded("button sound", [&] { Audio::play(Audio::clip(address), 0.8f); });
}
} // namespace

InvButton* InvButton::activeCloseButton() { return lastUsable(closeButtons()); }
InvButton* InvButton::activeConfirmButton() { return lastUsable(confirmButtons()); }
void InvButton::setAsActiveCloseButton(InvButton* button) {
    if (button) moveToTop(closeButtons(), button);
}

void InvButton::onCreate() {
    button_ = Ref<Button>(object().get<Button>());
    if (button_) {
        button_->clicked.subscribe(this, [this] { press(); });
        // Hover and selection share this handler, so a button reached by selection looks the same
        // as one under the pointer.
        auto follow = [this](bool on) { on ? RollOver() : RollOut(); };
        button_->hoverChanged.subscribe(this, follow);
        button_->selectionChanged.subscribe(this, follow);
    }
    if (imageToTint) defaultColor = imageToTint->color;
}

void InvButton::RollOver() {
    if (!isActiveAndEnabled()) return;
    if (disabled) {
        hovering = false;
        return;
    }
    hovering = true;
    if (auto* anim = get<ButtonAnimation>()) anim->hoverOver();
    // Hover and selection can both turn on for one visit; the flag keeps the sound to one play
    // until RollOut.
    if (!soundPlayed_) {
        soundPlayed_ = true;
        playSound(rollOverSound);
    }
    changeFadeColor(hoverColor);
}

void InvButton::RollOut() {
    hovering = false;
    soundPlayed_ = false;
    if (auto* anim = get<ButtonAnimation>()) anim->rollOut();
    changeFadeColor(defaultColor);
}

void InvButton::changeFadeColor(glm::vec4 fadeTo) {
    if (!imageToTint) return;
    // Stops the running fade first, or two fades would pull the tint towards different colours.
    stopRoutines("fadeTintToColor");
    if (object().activeInHierarchy()) startRoutine(fadeTintToColor(fadeTo), "fadeTintToColor");
}

Routine InvButton::fadeTintToColor(glm::vec4 fadeTo) {
    // Progress grows by 5 per second, so the fade lasts about 0.2 seconds; at 0.02 per frame each
    // step adds 0.1. Mixing starts from the current colour, so the change is not linear.
    for (float progress = 0; progress <= 1; progress += 5 * Time::delta()) {
        if (!imageToTint) co_return;
        imageToTint->color = glm::mix(imageToTint->color, fadeTo, std::clamp(progress, 0.0f, 1.0f));
        co_await nextFrame();
    }
    if (imageToTint) imageToTint->color = fadeTo;
}

void InvButton::onEnable() {
    hasBeenPressed = false;
    if (imageToTint) imageToTint->color = defaultColor;
    if (isACloseButton) moveToTop(closeButtons(), this);
    if (isAConfirmButton) moveToTop(confirmButtons(), this);
}

void InvButton::onDisable() {
    // Drops a press still waiting for its frame, so a button hidden in between does not act when
    // shown again.
    hasBeenPressed = false;
    hovering = false;
    soundPlayed_ = false;
}

void InvButton::press() {
    if (disabled || hasBeenPressed || !object().activeInHierarchy()) return;
    hasBeenPressed = true;
    pressFrame_ = Time::frameCount();
    playSound(playOnPress);
}

void InvButton::onFrame() {
    // The frame check holds the action back even if onFrame runs later in the same frame as the
    // press.
    if (!hasBeenPressed || Time::frameCount() == pressFrame_) return;
    hasBeenPressed = false;
    runAction();
}

void InvButton::runAction() {
    if (!isActiveAndEnabled() || disabled) return;
    onButtonPress.raise();
    // Checked after the action, which may have hidden this button.
    if (auto* anim = get<ButtonAnimation>(); anim && object().activeSelf()) anim->press();
}

REGISTER_BEHAVIOUR(InvButton)

} // namespace fm
