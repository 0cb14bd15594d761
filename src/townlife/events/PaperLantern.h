#pragma once
// The two festival shows in the sky. PaperLantern: one of Sky Fest's flying lanterns, moved by the host
// and shared with every peer by its transform synchroniser: it drifts with the wind around the players,
// sinks to float a little above the land, rises away after 35 to 39 seconds and comes back somewhere
// else in a new colour; one knocked down drops a small gift and starts again elsewhere. EventFireworks:
// Island Day's evening show, riding with the camera rig and bursting every few seconds over the town
// with a delayed bang and a coloured flash. SkyAurora: Sky Fest's last light, a curtain of colour over
// the far sky that fades in over 25 seconds.
#include "engine/core/Ref.h"
#include "engine/math/Vec.h"
#include "engine/net/SyncVar.h"
#include "engine/scene/Behaviour.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fm {

class Animator;
class Damageable;
class Light;
class Material;
class Object;

class PaperLantern : public NetworkBehaviour {
public:
    int currentX = 0, currentY = 0;
    float speed = 0.5f;
    float heightDif = 1;
    float currentLifeTime = 0;
    float totalLifeTime = 10;
    /// The model of each colour, one is shown.
    std::vector<std::string> colourMeshes;
    /// The drop of a lantern knocked down (a loot table).
    std::string lootTable;
    /// How far over the land a lantern floats: between the island and the camera's eye.
    float floatAboveLand = 12;
    /// The height it climbs away to before it is sent elsewhere.
    float topHeight = 45;
    FIELDS(colourMeshes, lootTable, floatAboveLand, topHeight)

    SyncVar<std::int32_t> showingColour{this, 0, &PaperLantern::OnChangeColour};
    bool dead = false;
    Ref<Object> closestColliderTransform;
    float closeColliderCheckTimer = 0;

    /// Host: a lantern of the template at a point, spawned on every peer.
    static PaperLantern* spawn(const std::string& templateName, vec3 at);

    void RandomiseSettings();
    void OnChangeColour(const std::int32_t& oldColour, const std::int32_t& newColour);
    /// The level a lantern floats at over a point: above the land (as if no higher than 18), or 0 off the map.
    float GetCurrentHeight(vec3 nextPos);
    void SetCurrentXAndY(vec3 nextPos);
    vec3 ClosestColliderAvoidence();
    void GetClosestColliderToAvoid();
    bool IsLifeTimeUp() const { return currentLifeTime >= totalLifeTime; }
    /// Host: sends the lantern elsewhere, or takes it away once the lantern time is over.
    void ResetPosition();
    /// Host: a hit knocks the lantern down: it is sent away at once.
    void HitDead();
    /// Every peer, from the health hook: a hit lantern puffs and, on the host, drops its gift and goes.
    /// False for anything that is not a lantern.
    static bool takeHit(Object& hit);

    /// The paper body's lean at a moment: a slow sway on two axes, out of step with other lanterns by
    /// its offset (0..1), and smaller once it has climbed high ("IsSmall").
    static vec3 swayAngles(double seconds, float offset, bool small);

    void onStart() override;
    void onEnable() override;
    void onFrame() override;

private:
    Routine flight();
    Routine look();
    void showColour(int colour);
    Ref<Object> shown_;
    Ref<Animator> anim_;
    float swayOffset_ = 0;
    bool small_ = false;
};

class EventFireworks : public Behaviour {
public:
    std::string rocketEffect = "firework_rocket";
    /// One of these bursts at each bang.
    std::vector<std::string> burstEffects;
    std::string fireworksSound = "fireworksSound";
    std::vector<vec3> lightFlashColours;
    float fireworksWaitBeforeExplode = 5;
    /// How far a rocket climbs before it bursts: the rocket effect's rise over its wait.
    float rocketClimb = 40;
    FIELDS(rocketEffect, burstEffects, fireworksSound, lightFlashColours, fireworksWaitBeforeExplode, rocketClimb)

    void onEnable() override;

private:
    Routine launches();
    Routine bangAndFlash(vec3 burstAt);
    Ref<Light> flash_;
};

class SkyAurora : public Behaviour {
public:
    std::string model = "models/sky/aurora.json";
    float distance = 26, height = 16, scale = 2.4f;
    /// Set by the festival's fade, 0 to 1.
    float alpha = 0;
    FIELDS(model, distance, height, scale)

    void onStart() override;
    void onLateFrame() override;

private:
    Ref<Object> curtain_;
    std::shared_ptr<Material> look_;
};

} // namespace fm
