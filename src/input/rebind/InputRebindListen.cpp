// Interactive rebinding: the player presses the key or mouse button that should perform an action.
// Gamepad controls are never taken. Escape or the gamepad's back, start or east button cancels, and
// the wait gives up by itself, so a player is never left with every action switched off.
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "input/InputMaster.h"
#include "input/actions/ActionSet.h"
#include "input/rebind/InputRebind.h"
#include "input/rebind/RemapButton.h"
#include "ui/notifications/NotificationManager.h"
#include "ui/notifications/PickUpNotification.h"

namespace fm {
namespace {

/// Controls that end a waiting rebinding without changing anything.
constexpr const char* cancelPaths[] = {"<Keyboard>/escape", "<Gamepad>/buttonEast", "<Gamepad>/start",
                                       "<Gamepad>/select"};
/// After a control matches, a better one may still come in this long.
constexpr float settleSeconds = 0.1f;

bool cancelPressed() {
    for (const char* path : cancelPaths)
        if (Input::pressed(path)) return true;
    return false;
}

/// The keyboard or mouse control pressed this frame, or empty.
std::string pressedControl() {
    for (int button = 0; button < 3; ++button)
        if (Input::mousePressed(button)) {
            static const char* names[] = {"<Mouse>/leftButton", "<Mouse>/rightButton", "<Mouse>/middleButton"};
            return names[button];
        }
    for (const std::string& key : Input::keyNames())
        if (key != "escape" && Input::keyPressed(key)) return Input::keyPath(key);
    return {};
}

} // namespace

void InputRebind::startRebind(RebindType type, int id, bool alt) {
    if (int(type) < 0 || int(type) >= int(RebindType::VoiceChat)) return;
    InputAction* action = actionOf(type);
    int index = targetIndex(type, id);
    if (!action || index < 0 || index >= int(action->bindings.size())) return;
    // A second request while one waits replaces it.
    stopRoutines("rebind");
    currentlyMapping = Ref<RemapButton>();
    for (RemapButton* row : rows())
        if (row->myType == type && (alt ? row->myAltTypeId : row->myTypeId) == id) {
            currentlyMapping = Ref<RemapButton>(row);
            row->checkListening(type, alt);
            break;
        }
    setActionsEnabled(false);
    waitingAction_ = action;
    waitingIndex_ = index;
    cancelled_ = false;
    binding = true;
    startRoutine(waitForKey(action, index, isComposite(type)), "rebind");
}

void InputRebind::cancelRebind() {
    if (!binding) return;
    cancelled_ = true;
    complete({});
}

void InputRebind::complete(const std::string& newPath) {
    binding = false;
    if (!newPath.empty() && waitingAction_) waitingAction_->bindings[std::size_t(waitingIndex_)].overridePath = newPath;
    setActionsEnabled(true);
    log::info("Rebind Complete");
    // Hints and the prompt shown now still name the old key: empty them so they refill with the new.
    if (NotificationManager* notices = NotificationManager::manage) {
        notices->resetHintButtons();
        if (PickUpNotification* prompt = notices->buttonPromptNotification.get()) {
            prompt->fillButtonPrompt("", "");
            // A hidden prompt keeps its last text through the fill; it must not skip the same text later.
            prompt->lastButtonPromptText.clear();
        }
    }
    StoreControlOverrides();
}

Routine InputRebind::waitForKey(InputAction* action, int index, bool composite) {
    double started = Time::unscaledTime();
    std::string candidate;
    double candidateAt = 0;
    while (binding) {
        co_await nextFrame();
        if (!binding) break;
        if (cancelPressed() || Time::unscaledTime() - started > giveUpSeconds) {
            cancelRebind();
            break;
        }
        std::string pressed = pressedControl();
        if (!pressed.empty()) candidate = pressed, candidateAt = Time::unscaledTime();
        if (!candidate.empty() && Time::unscaledTime() - candidateAt >= settleSeconds) complete(candidate);
    }
    // The row shows the new names once the rebinding is over.
    co_await nextFrame();
    if (!currentlyMapping) co_return;
    RemapButton& row = *currentlyMapping;
    if (composite)
        row.finishListening(getBindingName(action, row.myTypeId + 2), getBindingName(action, row.myAltTypeId + 2));
    else
        row.finishListening(getBindingName(action, 1), getBindingName(action, row.myAltTypeId));
}

} // namespace fm
