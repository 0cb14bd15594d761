#include "town/signs/WritableSign.h"

#include "engine/core/Time.h"
#include "engine/render/Model.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "engine/ui/WorldLabel.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "presentation/audio/SoundManager.h"
#include "town/signs/SignManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace fm {

REGISTER_BEHAVIOUR(WritableSign)

bool WritableSign::wantsParts(const Model& model) {
    return model.partIndex("signText") >= 0 || model.partIndex("spin") >= 0;
}

void WritableSign::fitTo(Object& shown) {
    auto* sign = shown.get<WritableSign>() ? shown.get<WritableSign>() : shown.add<WritableSign>();
    sign->signText = shown.findDeep("signText");
    sign->toSpin = shown.findDeep("spin");
}

float WritableSign::angleOf(const std::string& text) {
    float angle = 0;
    const char* first = text.data();
    while (first != text.data() + text.size() && *first == ' ') ++first;
    const auto [end, error] = std::from_chars(first, text.data() + text.size(), angle);
    (void)end;
    return error == std::errc() && std::isfinite(angle) ? angle : 0.0f;
}

float WritableSign::spinEnd(float from, float target, bool aboutZ) {
    float d = std::fmod(target - from + 360.0f, 360.0f);
    if (d < 0) d += 360.0f;
    if (aboutZ) {
        if (d < 180) d += 360;
        return from + d + std::floor(kSpinSeconds) * 360.0f;
    }
    if (d > 180) d -= 360;
    return from + d + std::floor(kSpinSeconds / 4) * 360.0f;
}

void WritableSign::updateSignText(int x, int y) {
    const std::string text = SignManager::getSignText(x, y);
    shown_ = text;
    if (toSpin) {
        const float angle = angleOf(text);
        if (angle == currentSpinSetTo) return;
        // A new angle stops the spin still running, and its ticks, before the next starts.
        stopRoutines("spin");
        stopRoutines("ticks");
        currentSpinSetTo = angle;
        startRoutine(spinTo(angle), "spin");
        return;
    }
    if (cardText_) cardText_->setText(text);
    if (text.empty()) showWords(false);
}

Routine WritableSign::spinTo(float angle) {
    Object* wheel = toSpin.get();
    if (!wheel) co_return;
    startRoutine(makeTickSounds(kSpinSeconds), "ticks");
    const vec3 start = wheel->localEulerAngles();
    const float from = spinOnZ ? start.z : start.y;
    const float end = spinEnd(from, angle, spinOnZ);
    const auto turnTo = [&](float a) {
        const float wrapped = std::fmod(a, 360.0f);
        wheel->setLocalEulerAngles(spinOnZ ? vec3(0, 0, wrapped) : vec3(0, wrapped, 0));
    };
    for (float elapsed = 0; elapsed < kSpinSeconds && toSpin;) {
        elapsed += Time::delta();
        const float t = std::clamp(elapsed / kSpinSeconds, 0.0f, 1.0f);
        const float s = std::clamp(t * t * (3 - 2 * t), 0.0f, 1.0f);
        turnTo(from + s * (end - from));
        co_await nextFrame();
    }
    if (toSpin) turnTo(angle);
}

Routine WritableSign::makeTickSounds(float spinTime) {
    SoundManager* sounds = SoundManager::Instance;
    ASound* tick = sounds ? sounds->find("wheelTick") : nullptr;
    if (!tick) co_return;
    float nextTick = kTickStep, timer = 1;
    while (spinTime > 0) {
        spinTime -= Time::delta();
        if (nextTick < timer) {
            timer = 0;
            nextTick += kTickStep;
            sounds->playASoundAtPoint(tick, object().position());
        } else {
            timer += Time::delta();
        }
        co_await nextFrame();
    }
    sounds->playASoundAtPoint(tick, object().position());
    sounds->playASoundAtPoint(tick, object().position(), 1, 0.9f);
}

Object* WritableSign::makeCard(Object& over, vec3 offset, Text*& words) {
    // The card lives on a canvas of its own, under the windows, and follows its object on screen.
    words = nullptr;
    Scene& scene = Scene::current();
    Object* canvas = scene.findByName("SignCards", true);
    const Object* source = scene.findTemplate("SignCard");
    if (!canvas || !source) return nullptr;
    Object* card = scene.instantiate(*source, canvas);
    card->name = "SignCard";
    if (auto* label = card->get<WorldLabel>()) {
        label->target.reset(&over);
        label->worldOffset = offset;
    }
    Object* text = card->findDeep("Words");
    words = text ? text->get<Text>() : nullptr;
    return card;
}

void WritableSign::showWords(bool on) {
    if (on && !card_ && signText) {
        Text* words = nullptr;
        card_ = makeCard(*signText, vec3(0), words);
        cardText_ = words;
        if (cardText_) cardText_->setText(shown_);
    }
    if (card_ && card_->activeSelf() != on) card_->setActive(on);
}

void WritableSign::onLateFrame() {
    if (toSpin || !signText) return;
    // Words are for reading close by: a field of boards far off would only be clutter.
    const NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    const Object* reader = sharer && sharer->localChar ? &sharer->localChar->object() : nullptr;
    const bool near = reader && glm::length(reader->position() - signText->position()) < kReadableFrom;
    showWords(near && !shown_.empty());
}

void WritableSign::onDisable() {
    // A view given back to its pool takes its words with it.
    if (card_) card_->setActive(false);
}

void WritableSign::onDestroy() {
    if (card_) card_->destroy();
}

} // namespace fm
