#pragma once
// MeteorMoves: the falling meteor of a meteor-shower night. On the host it picks a free grassy spot in
// the middle of the island, starts high above a random point and flies straight down at it; at the
// landing every peer sees a burst and feels a jolt (softer from afar), and the host leaves a glowing
// meteorite on the ground to carry off. Once the rock is taken (or the day ends and the rock with it)
// the glow fades and the meteor goes. A meteor hurts nothing.
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec.h"
#include "engine/net/NetworkBehaviour.h"
#include "engine/net/RemoteCall.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Light.h"

#include <string>

namespace fm {

class PickUpAndCarry;

class MeteorMoves : public NetworkBehaviour {
public:
    /// The trail seen from far and from close, and the landing bursts.
    Ref<ParticleSystem> farPartRen, closePartRen, closeHitGroundPartRen, farHitGroundPartRen;
    /// The rock shown while flying.
    Ref<Object> fakeRock;
    Ref<Light> groundLight;
    /// Named landing sounds.
    std::string meteorHitsClose, meteorHitsFar;
    Ref<AudioSource> meteorSound;
    FIELDS(farPartRen, closePartRen, closeHitGroundPartRen, farHitGroundPartRen, fakeRock, groundLight, meteorHitsClose,
           meteorHitsFar, meteorSound)

    /// The carryable list's entry of the meteorite.
    static constexpr int meteoriteCarryable = 14;
    static constexpr float speed = 15, closeRange = 100;

    bool grounded = false;
    Ref<PickUpAndCarry> myCarry;
    vec3 checkClosePosition{0};
    vec3 lastPos{0};

    /// Host: chooses the landing tile and the starting point; false (and the meteor removed) when the
    /// island has no free spot.
    bool SetRandomPosition();
    /// Nothing but water, or anything but grass, on the tile keeps a meteor off it.
    static bool tileIsEmptyOrHasGrass(int x, int y);

    CallToAll<> FM_REMOTE(RPCPlayLandedExplosion, &MeteorMoves::onLandedExplosion);
    CallToAll<> FM_REMOTE(RpcFadeOutLight, &MeteorMoves::onFadeOutLight);

    void onStartServer() override;
    void onFrame() override;

private:
    void onLandedExplosion();
    void onFadeOutLight();
    Routine flight();
    Routine fadeLight();
};

} // namespace fm
