/*
 * Puts a line of speech over a resident and removes it after a wait. tryAndTalk decides whether
 * the line is shown, and saySomething makes the bubble and times it.
 */
#include "residents/bubbles/NPCChatBubble.h"

#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "presentation/camera/CameraController.h"
#include "residents/bubbles/SpeechBubble.h"
#include "ui/notifications/NotificationManager.h"

namespace fm {

void NPCChatBubble::tryAndTalk(const std::string& text, float waitTime, bool overrideOldBubble) {
    if (!CameraController::control) return;
    const glm::vec3 camera = CameraController::control->object().position();
    const glm::vec3 here = object().position();
    if (glm::distance(camera, here) > SpeechBubble::hideDistance) return;
    // A resident below -11 stays unheard while the camera is at -10 or higher.
    if (camera.y >= -10 && here.y < -11) return;
    if (myCurrentBubble && !overrideOldBubble) return;
    if (overrideOldBubble) {
        // The old routine must stop first, or its timer would later remove the new bubble.
        stopRoutine(myRoutine);
        removeBubble();
    }
    myRoutine = startRoutine(saySomething(text, waitTime));
}

// The text is taken by value because the routine can outlive the caller's string.
Routine NPCChatBubble::saySomething(std::string text, float waitTime) {
    NotificationManager* hud = NotificationManager::manage;
    if (!speechBubbleTemplate || !hud || !hud->speechBubbleWindow) co_return;
    Object* made = Scene::current().instantiate(*speechBubbleTemplate, hud->speechBubbleWindow.get());
    myCurrentBubble.reset(made->getInChildren<SpeechBubble>(true));
    if (myCurrentBubble) myCurrentBubble->setUpBubble(text, &object());
    co_await seconds(waitTime);
    removeBubble();
    myRoutine = {};
}

void NPCChatBubble::removeBubble() {
    if (myCurrentBubble) myCurrentBubble->fadeOutAndDestroy();
    myCurrentBubble.reset(nullptr);
}

void NPCChatBubble::onDisable() {
    removeBubble();
    myRoutine = {};
}

REGISTER_BEHAVIOUR(NPCChatBubble)

} // namespace fm
