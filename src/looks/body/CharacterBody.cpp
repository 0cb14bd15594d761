/*
 * Builds the body once from its model, fits the face to the head and then answers lookups by bone
 * name. build() attaches the bones, wires eyes, effects and relay together, rebinds the animator
 * and last tints the skin. Colours go out through renderer() and face(), while animation events
 * climb to the parent object's behaviours.
 */
#include "looks/body/CharacterBody.h"

#include "engine/animation/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "looks/face/AnimateCharFace.h"
#include "looks/face/EmotionEffects.h"
#include "looks/face/EyesScript.h"

#include <vector>

namespace fm {

std::string_view CharacterBody::pointName(BodyPoint point) {
    switch (point) {
    case BodyPoint::Head:
        return "Head";
    case BodyPoint::Hair:
        return "HairPoint";
    case BodyPoint::Hat:
        return "HeadTop";
    case BodyPoint::Face:
        return "FacePoint";
    case BodyPoint::HandLeft:
        return "HoldL";
    case BodyPoint::HandRight:
        return "HoldR";
    case BodyPoint::Back:
        return "Back";
    }
    return "Head";
}

Object* CharacterBody::bone(std::string_view name) const { return built_ ? object().findDeep(name) : nullptr; }

Object* CharacterBody::point(BodyPoint p) const { return bone(pointName(p)); }

SkinnedMeshRenderer* CharacterBody::renderer() const { return object().get<SkinnedMeshRenderer>(); }

EyesScript* CharacterBody::face() const {
    Object* head = point(BodyPoint::Head);
    return head ? head->get<EyesScript>() : nullptr;
}

void CharacterBody::onCreate() {
    if (!built_) build();
}

void CharacterBody::build() {
    // Set before the work is done because bone() returns null until then, and setSkinColour() at
    // the end reaches the face through it.
    built_ = true;
    // A copy of a built body already carries its bones and face.
    if (!object().findDeep("Head")) Model::load(model)->attach(object(), true);
    // The model must have a part named Head, since the eyes go on it. Face behaviours that a
    // copied body already has are reused, not added twice.
    Object* head = object().findDeep("Head");
    auto* effects = object().get<EmotionEffects>() ? object().get<EmotionEffects>() : object().add<EmotionEffects>();
    auto* eyes = head->get<EyesScript>() ? head->get<EyesScript>() : head->add<EyesScript>();
    eyes->effects = effects;
    eyes->HeadPos = head;
    auto* relay = object().get<AnimateCharFace>() ? object().get<AnimateCharFace>() : object().add<AnimateCharFace>();
    relay->eyes = eyes;
    relay->myEmotionEffects = effects;
    // Comes after the bones are attached, so that the animator can bind to them.
    if (auto* animator = object().get<Animator>()) animator->rebind();
    setSkinColour(parseColour(skin));
}

void CharacterBody::setSkinColour(vec4 linearColour) {
    skinColour_ = linearColour;
    if (auto* r = renderer()) r->material(0).setMainColour(linearColour);
    if (auto* f = face()) f->changeSkinColor(linearColour);
}

void CharacterBody::setEyeColour(vec4 linearColour) {
    if (auto* f = face()) f->changeEyeColor(linearColour);
}

bool CharacterBody::onAnimationEvent(std::string_view name, int argument) {
    // The body is a child of the player object, which carries the held item, footsteps and the rest.
    Object* owner = object().parent();
    if (!owner) return false;
    // A listener may add or remove behaviours while handling the event, so the loop runs over a
    // separate list of Refs and skips those that have gone.
    std::vector<Ref<Behaviour>> listeners;
    for (const auto& b : owner->behaviours()) listeners.emplace_back(b.get());
    // The results are gathered with |=, which does not cut short: later listeners get the event
    // even when an earlier one has handled it.
    bool handled = false;
    for (auto& l : listeners)
        if (Behaviour* b = l.get()) handled |= b->onAnimationEvent(name, argument);
    return handled;
}

REGISTER_BEHAVIOUR(CharacterBody)

} // namespace fm
