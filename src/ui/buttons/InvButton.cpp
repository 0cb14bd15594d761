#include "ui/buttons/InvButton.h"

#include "engine/audio/Audio.h"
#include "engine/core/Time.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Button.h"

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

InvButton* lastUsable(std::vector<Ref<InvButton>>& list) {
    std::erase_if(list, [](const Ref<InvButton>& b) { return !b; });
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if ((*it)->object().activeInHierarchy() && !(*it)->disabled) return it->get();
    return nullptr;
}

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
        button_->hoverChanged.subscribe(this, [this](bool on) {
            if (on && !disabled) playSound(rollOverSound);
        });
    }
}

void InvButton::onEnable() {
    hasBeenPressed = false;
    if (isACloseButton) moveToTop(closeButtons(), this);
    if (isAConfirmButton) moveToTop(confirmButtons(), this);
}

void InvButton::onDisable() { hasBeenPressed = false; }

void InvButton::press() {
    if (disabled || hasBeenPressed || !object().activeInHierarchy()) return;
    hasBeenPressed = true;
    pressFrame_ = Time::frameCount();
    playSound(playOnPress);
}

void InvButton::onFrame() {
    if (!hasBeenPressed || Time::frameCount() == pressFrame_) return;
    hasBeenPressed = false;
    onButtonPress.raise();
}

REGISTER_BEHAVIOUR(InvButton)

} // namespace fm
