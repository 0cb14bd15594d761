/*
 * Keeps a number on the play screen's canvas over a drifting world object. Setting the number and
 * starting both ask for the label: the first call makes it and the second finds it there. Each
 * frame moves the object, then places and fades the label by its age. A timer set at the start
 * destroys the object, which takes the label with it.
 */
#include "animals/combat/DamageNumberPop.h"

#include "engine/core/Time.h"
#include "engine/math/Maths.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Group.h"
#include "engine/ui/Text.h"
#include "engine/ui/WorldLabel.h"
#include "ui/notifications/NotificationManager.h"

#include <algorithm>
#include <string>
#include <vector>

namespace fm {

REGISTER_BEHAVIOUR(DamageNumberPop)

void DamageNumberPop::makeLabel() {
    NotificationManager* notices = NotificationManager::manage;
    if (label_ || !labelTemplate || !notices) return;
    label_ = Ref<Object>(Scene::current().instantiate(*labelTemplate, &notices->object()));
    label_->setActive(true);
    if (auto* follow = label_->get<WorldLabel>()) follow->target = Ref<Object>(&object());
    damageText = label_->getInChildren<Text>(true);
}

void DamageNumberPop::showText(const std::string& shown) {
    // The number and its shadow beneath it say the same.
    std::vector<Text*> texts;
    if (label_) label_->getAllInChildren(texts, true);
    for (Text* text : texts) text->setText(shown);
}

void DamageNumberPop::setDamageText(int number) {
    makeLabel();
    showText(std::to_string(number));
    leftOrRight = Random::range(-1.0f, 1.0f);
}

void DamageNumberPop::onStart() {
    makeLabel();
    invoke(lifeSeconds, [this] { destroySelf(); });
}

void DamageNumberPop::onFrame() {
    if (Camera* camera = Camera::main()) object().lookAt(camera->object().position());
    object().setPosition(object().position() + vec3(leftOrRight / 10, 0, -leftOrRight / 10));
    // Dividing each frame makes the drift die out at once: a start of 1 moves 0.1, 0.01 and so on,
    // about 0.11 in all.
    leftOrRight /= 10;
    // On screen the number springs up off the head, so the numbers of quick hits stand apart, and
    // fades over its last moments instead of vanishing.
    age_ += Time::delta();
    if (!label_) return;
    if (auto* follow = label_->get<WorldLabel>())
        follow->screenOffset.y = risePixels * math::easeOut(age_ / riseSeconds);
    Object* fade = label_->find("Fade");
    // With the defaults the label is opaque until 2.5 s and half faded at 2.875 s.
    if (auto* group = fade ? fade->get<UiGroup>() : nullptr)
        group->alpha = std::clamp((lifeSeconds - age_) / fadeSeconds, 0.0f, 1.0f);
}

void DamageNumberPop::destroySelf() { object().destroy(); }

void DamageNumberPop::onDestroy() {
    // The label hangs under the notification object, so it would outlive this one if not destroyed
    // here.
    if (label_) label_->destroy();
}

} // namespace fm
