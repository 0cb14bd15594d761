// The creation screen's controls: previous/next for each look, randomise, confirm, and the turntable
// the player spins with a drag or the right stick.
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Maths.h"
#include "engine/math/Random.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Rect.h"
#include "input/InputMaster.h"
#include "looks/creation/CharacterCreatorScript.h"
#include "looks/face/EyesScript.h"
#include "looks/face/FaceCells.h"
#include "ui/text/TranslatedLabel.h"

#include <fmt/format.h>

namespace fm {

namespace {
/// The names of the rows under `looksList`, in look order.
const char* const lookRows[] = {"Hair", "HairColour", "Eyes", "EyeColour", "Skin", "Shirt", "Nose", "Mouth"};
} // namespace

// Together with lookCount and setLook this lets the buttons, labels and randomiser treat all looks
// alike by number. A new look needs a case in all three, a name in lookRows and a label in
// refreshLabels.
int CharacterCreatorScript::lookIndex(int look) const {
    switch (look) {
    case HairStyle:
        return hairStyleNo;
    case HairColour:
        return hairColourNo;
    case EyeStyle:
        return eyeStyleNo;
    case EyeColour:
        return eyeColorNo;
    case SkinTone:
        return skinToneNo;
    case Shirt:
        return shirtNo;
    case Nose:
        return noseNo;
    case Mouth:
        return mouthNo;
    default:
        return 0;
    }
}

// The first five counts are fixed, so extra table entries are never offered on the screen. Shirts,
// noses and mouths follow the size of their tables.
int CharacterCreatorScript::lookCount(int look) const {
    switch (look) {
    case HairStyle:
        return 20; // the styles every save may name; the table may hold more for residents
    case HairColour:
        return 6;
    case EyeStyle:
        return 17;
    case EyeColour:
        return 5;
    case SkinTone:
        return 6;
    case Shirt:
        return static_cast<int>(allShirts.size());
    case Nose:
        return static_cast<int>(noseMeshes.size());
    case Mouth:
        return static_cast<int>(mouthTypes.size());
    default:
        // With a count of 1, stepping an unknown look stays at index 0, and setLook ignores it.
        return 1;
    }
}

// Goes through the change methods, so each new value is both stored and shown on the model.
void CharacterCreatorScript::setLook(int look, int value) {
    switch (look) {
    case HairStyle:
        changeHairStyle(value);
        break;
    case HairColour:
        changeHairColourNo(value);
        break;
    case EyeStyle:
        changeEyeStyle(value);
        break;
    case EyeColour:
        changeEyeColor(value);
        break;
    case SkinTone:
        changeSkinTone(value);
        break;
    case Shirt:
        changeShirt(value);
        break;
    case Nose:
        changeNose(value);
        break;
    case Mouth:
        changeMouth(value);
        break;
    default:
        break;
    }
}

void CharacterCreatorScript::stepLook(int look, int direction) {
    // An empty table would give a count of 0 and a division by zero in the next step.
    int count = std::max(1, lookCount(look));
    // Wraps at both ends. The remainder of a negative number is negative in C++, hence the added
    // count: from index 0 with direction -1 and 6 entries, -1 becomes 5. From 5 with direction 1
    // it returns to 0.
    int next = ((lookIndex(look) + direction) % count + count) % count;
    setLook(look, next);
    refreshLabels();
}

void CharacterCreatorScript::randomiseCharacter() {
    for (int look = 0; look < lookKinds; ++look) {
        int count = lookCount(look);
        // With fewer than two entries no draw could differ from the present one, and the loop
        // below would never end.
        if (count < 2) continue;
        int before = lookIndex(look);
        int drawn = before;
        // Draws again until the value differs, so each look that has a choice really changes. The
        // upper bound of the draw is not included, which keeps the index inside the table.
        while (drawn == before) {
            drawn = Random::range(0, count);
            setLook(look, drawn);
        }
    }
    refreshLabels();
}

void CharacterCreatorScript::refreshLabels() {
    // Must stay in the order of the Look enum, because the loop uses the look number as the index.
    Ref<Text>* labels[] = {&hairLabel, &hairColourLabel, &eyeLabel,  &eyeColourLabel,
                           &skinLabel, &shirtLabel,      &noseLabel, &mouthLabel};
    // Labels that are not set are skipped. The shown number counts from one, so index 2 of 20
    // reads "3 / 20".
    for (int look = 0; look < lookKinds; ++look)
        if (Ref<Text>& label = *labels[look])
            label->text = fmt::format("{} / {}", lookIndex(look) + 1, std::max(1, lookCount(look)));
}

void CharacterCreatorScript::bindButtons() {
    if (looksList) {
        for (int look = 0; look < lookKinds; ++look) {
            for (int direction : {-1, 1}) {
                // Rows are found by name; a missing row or button is left unbound without an
                // error.
                Object* row = looksList->find(lookRows[look]);
                Object* button = row ? row->find(direction < 0 ? "Prev" : "Next") : nullptr;
                // Look and direction are captured by value, so each button keeps its own pair
                // after the loops have moved on.
                if (auto* b = button ? button->get<InvButton>() : nullptr)
                    b->onButtonPress.subscribe(this, [this, look, direction] { stepLook(look, direction); });
            }
        }
    }
    if (randomButton) randomButton->onButtonPress.subscribe(this, [this] { randomiseCharacter(); });
    if (confirmButton) confirmButton->onButtonPress.subscribe(this, [this] { confirmAndHost(); });
    if (backButton) backButton->onButtonPress.subscribe(this, [this] { closeCharCreator(); });
}

void CharacterCreatorScript::onFrame() {
    if (!started_) return;
    float dt = Time::delta();
    // Turntable: a drag with the pointer, or the right stick.
    float v =
        InputMaster::usingMouse() && Input::mouseHeld(0) ? -2.f * Input::mouseDelta().x : 3.f * Input::rightStick().x;
    // Eases towards twice the input instead of jumping, so the turntable runs on a little after
    // the input stops. At 0.05 seconds a frame it closes 0.4 of the gap; the clamp keeps frames
    // longer than 0.125 seconds from overshooting.
    turnSpeed += (2 * v - turnSpeed) * std::clamp(8 * dt, 0.f, 1.f);
    // Below this speed the fading remainder is ignored and the model stands still.
    if (std::abs(turnSpeed) > 0.01f && CharacterRotateTransform)
        CharacterRotateTransform->rotate(vec3(0, turnSpeed, 0));
    aimEyes();
    // Now and then the model looks into the camera, then away again.
    lookTimer -= dt;
    // Each glance, and each pause between glances, lasts 8 to 12 seconds unless a look change
    // resets the timer.
    if (lookTimer <= 0) {
        lookingAtCamera = !lookingAtCamera;
        lookTimer = Random::range(8.f, 12.f);
    }
}

void CharacterCreatorScript::aimEyes() {
    EyesScript* f = face();
    if (!f) return;
    // The target is made once, as a child of the head, so its local position is a direction
    // relative to the head and turns with it. Without a head the eyes are left alone.
    if (!f->eyeLookAtTrans) {
        Object* head = model ? model->findDeep("Head") : nullptr;
        if (!head) return;
        Object* target = Scene::current().create("CreatorLookAt", head);
        f->eyeLookAtTrans = target;
    }
    Object& target = *f->eyeLookAtTrans;
    // The eyes read the target's local x and y: up at new hair, down at a new shirt, or into the camera.
    vec3 aim(0);
    // The first case that holds wins: a photo looks straight ahead whatever else is playing, then
    // come new hair, the camera and last the shirt. If none holds, the aim stays zero.
    if (takingPhoto)
        aim = vec3(0);
    else if (playingLookAtHairAnimation)
        aim = vec3(0, 0.75f, 0);
    else if (lookingAtCamera && myCamera) {
        vec3 toCamera = myCamera->position() - target.position();
        // Turns the world direction into the target's own axes. The length test avoids normalising
        // a zero vector, which would give invalid numbers.
        if (glm::length(toCamera) > 0.00001f) aim = glm::inverse(target.rotation()) * glm::normalize(toCamera);
    } else if (playingLookAtShirtAnimation)
        aim = vec3(0, -0.75f, 0);
    target.setLocalPosition(aim);
}

} // namespace fm
