#pragma once
// Small behaviours that ride on worn items and some placed objects.
#include "engine/animation/Animator.h"
#include "engine/math/Vec.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Routine.h"

#include <string>
#include <vector>

namespace fm {

/// Tints a worn part in its wearer's hair colour (or skin colour), once, when it first runs; a
/// part on the creator's model takes the local player's colours. A part placed again is tinted again.
class AccessoryMatchCharColour : public Behaviour {
public:
    /// The part to tint; the first renderer of the part when left empty.
    Ref<MeshRenderer> myRen;
    bool matchHair = true, matchSkin = false;
    FIELDS(myRen, matchHair, matchSkin)
    void onStart() override;
};

/// A little companion that sits on a perch of the worn item and runs after it when the wearer moves:
/// it lives as a free object in the world while the item is worn, shown and hidden with it.
class HatBuddy : public Behaviour {
public:
    Ref<Object> buddyTransform, perchPosition, spinner;
    Ref<Animator> buddyAnim;
    float followSpeed = 2, currentSpeed = 0, stopRunningDistance = 0.5f, spinnerSpeed = 5;
    FIELDS(buddyTransform, perchPosition, spinner, buddyAnim, followSpeed, stopRunningDistance, spinnerSpeed)
    quat spinnerDefaultPos{1, 0, 0, 0};
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void onPhysicsStep() override;
};

/// Moves a worn part from where it was placed onto the player's spine bone ("Spine_002", five levels
/// up), so that a back item rides the spine rather than the point it was hung on.
class MoveToPlayerSpineWhenCreated : public Behaviour {
public:
    void onEnable() override;

private:
    Routine moveAfterAFrame();
};

/// Picks one of several coloured variants of its model from its world position, so that every peer
/// and every load shows the same one at the same place.
class RandomiseColour : public Behaviour {
public:
    Ref<MeshRenderer> colours, lowColours;
    /// Model addresses of the variants, detailed and simplified, with equal indices.
    std::vector<std::string> meshes, lowMeshes;
    FIELDS(colours, lowColours, meshes, lowMeshes)
    /// The variant a position shows (reseeds the shared generator, as showing it does).
    static int variantAt(vec3 worldPosition, int count);
    void onEnable() override;
};

} // namespace fm
