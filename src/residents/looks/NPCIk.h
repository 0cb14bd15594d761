#pragma once
// NPCIk: where a live resident turns its head and eyes. It keeps a world-space look point that glides
// toward whatever the resident wants to look at (the player it talks to, the nearest person or thing
// straight ahead, a held item, the sky) and two weights, for the head and a little of the body, that
// glide toward their goals; the animator's look-at pass applies them each frame and the eyes follow.
// Things that fall behind the resident are let go; while it talks it only glances at others. Each
// peer aims its own view of the residents near its camera; nothing is sent.
#include "engine/physics/Layers.h"
#include "engine/scene/Behaviour.h"

namespace fm {

class Animator;
class EyesScript;
class NPCAI;

class NPCIk : public Behaviour {
public:
    /// The look point, placed in the world once the behaviour is active.
    Ref<Object> lookTrans;
    /// What the resident wants to look at, or none.
    Ref<Object> wantToLookAt;
    Ref<Animator> myAnim;
    Ref<EyesScript> eyes;
    float lookingAtWeight = 0;
    /// What the resident notices round it (by layer name, e.g. "Char", "NPC").
    std::vector<std::string> lookLayers{"Char", "NPC"};
    bool lookAtSky = false;
    float bodyWeight = 0;
    FIELDS(lookTrans, myAnim, eyes, lookLayers)

    // What the resident's behaviour tells the aiming each frame: the player it talks to, whether it is
    // scared, and the item it holds (using one in its right hand; or a point of it to look at, and the
    // head weight wanted for that).
    Ref<Object> talkingToTransform;
    bool talking = false, isScared = false;
    bool usingRightHandItem = false;
    Ref<Object> heldLookable;
    float heldLookingWeight = 0;

    /// Beyond this distance from the camera rig a resident does no aiming.
    static constexpr float aimDistance = 50;

    /// Moves the look point toward `desiredPos` at rate `multiplier` and updates the head weight.
    void moveLookTrans(glm::vec3 desiredPos, float multiplier, float dt);
    /// One aiming update over `dt` seconds with the camera rig `rigDistance` away (the physics step's work).
    void aim(float dt, float rigDistance);
    /// The target search: what the resident wants to look at now.
    void chooseTarget();

    void onEnable() override;
    void onPhysicsStep() override;
    void onIK() override;

    /// x blended toward v at rate k over dt (a negative step counts as none).
    static float blend(float x, float v, float k, float dt);

private:
    unsigned lookMask_ = 0;
    float lookWait_ = 1;
    Routine randomLookAt();
    void readResident();
    void eyesStraight();
    void aimEyesAlong(glm::vec3 direction);
};

} // namespace fm
