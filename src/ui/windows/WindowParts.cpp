/*
 * Null-tolerant helpers for filling windows: each looks up its target and quietly does nothing
 * when that is absent.
 */
#include "ui/windows/WindowParts.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/buttons/InvButton.h"

namespace fm::windowparts {

void show(const Ref<Object>& part, bool on) {
    if (part && part->activeSelf() != on) part->setActive(on);
}

void onPress(const Ref<Object>& part, Behaviour* owner, std::function<void()> action) {
    if (!part) return;
    // The inventory button is tried first, so a part carrying both kinds runs the action once per
    // press of that one only.
    if (auto* button = part->get<InvButton>())
        button->onButtonPress.subscribe(owner, std::move(action));
    else if (auto* plain = part->get<Button>())
        plain->clicked.subscribe(owner, std::move(action));
}

void setChildText(Object& row, const char* child, const std::string& text) {
    if (Object* o = row.find(child))
        if (auto* label = o->get<Text>()) label->setText(text);
}

} // namespace fm::windowparts
