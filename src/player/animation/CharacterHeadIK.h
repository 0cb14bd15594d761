#pragma once
// CharacterHeadIK: turns a character's head, upper body and eyes toward something worth looking at
// nearby: what the held item wants looked at, or the nearest interesting object in front. Runs on every
// copy of every player, needs nothing from the network, and stops beyond 50 units from the camera.
#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"

#include <string>

namespace fm {

class Animator;
class EquipItemToChar;
class EyesScript;

class CharacterHeadIK : public Behaviour {
public:
    /// Physics layers of things worth a look.
    unsigned lookLayers = 0;
    FIELDS(lookLayers)

    Ref<EquipItemToChar> myEquip;
    /// The point the head looks at; detached from the body when the component starts.
    Ref<Object> lookTrans;
    Ref<Object> wantToLookAt;
    std::string lookingAtTag;
    float lookingAtWeight = 0;
    float bodyWeight = 0;
    bool isEating = false;
    float lookWait = 0.25f;
    Ref<Animator> myAnim;
    Ref<EyesScript> eyes;

    void setIsEating(bool newEating) { isEating = newEating; }

    void onStart() override;
    void onFrame() override;
    void onIK() override;
    void onDestroy() override;

    /// The weight and target update of one frame of `dt` seconds.
    void update(float dt);

private:
    Routine searchRoutine();
    void moveLookPoint(vec3 desired, float multiplier, float dt);
    void aimEyes(vec3 from, vec3 to);
    void eyesToCentre();
    bool busy() const;
};

} // namespace fm
