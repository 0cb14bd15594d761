#include "input/rebind/RemapButton.h"

#include "engine/scene/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "input/phone/TransLoader.h"
#include "input/rebind/InputRebind.h"

namespace fm {

namespace {
/// A row names the key alone: "LMB" reads plainly beside the keys, so the device tag of a mouse
/// button's name, there for the prompts to tell a mouse button, is left off. A key with a word for
/// a name (the space bar) is named in the player's language.
std::string shownName(std::string name) {
    if (const auto at = name.find(" [Mouse]"); at != std::string::npos) name.erase(at);
    return TransLoaderHalper::ToTrans(name);
}
} // namespace

void RemapButton::onStart() {
    if (mainButton) mainButton->clicked.subscribe(this, [this] { startRebind(); });
    if (altButton) altButton->clicked.subscribe(this, [this] { startRebindAlt(); });
    if (resetButton) resetButton->clicked.subscribe(this, [this] { resetRebind(); });
}

void RemapButton::startRebind() {
    if (InputRebind::rebind) InputRebind::rebind->startRebind(myType, myTypeId, false);
}

void RemapButton::startRebindAlt() {
    if (InputRebind::rebind) InputRebind::rebind->startRebind(myType, myAltTypeId, true);
}

void RemapButton::resetRebind() {
    if (InputRebind::rebind) InputRebind::rebind->resetToDefault(myType, myTypeId, myAltTypeId);
}

void RemapButton::checkListening(RebindType checkType, bool alt) {
    if (checkType != myType) return;
    Ref<Text>& shown = alt ? altKey : currentKey;
    if (shown) shown->setText(listeningText);
    ++altBounces;
}

void RemapButton::finishListening(const std::string& newName, const std::string& altName) {
    const std::string newText = shownName(newName), altText = shownName(altName);
    std::string mainBefore = currentKey ? currentKey->text : std::string();
    std::string altBefore = altKey ? altKey->text : std::string();
    if (mainBefore != newText) ++mainBounces;
    if (!altText.empty() && altText != altBefore) ++altBounces;
    if (currentKey) currentKey->setText(newText);
    if (altKey) altKey->setText(altText);
}

REGISTER_BEHAVIOUR(RemapButton)

} // namespace fm
