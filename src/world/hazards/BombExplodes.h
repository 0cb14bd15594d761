#pragma once
// BombExplodes: a set-down charge. It drops to the ground, fizzes for two seconds and goes off. Every
// peer runs its own fuse from the moment the object appears there and shows the flash, the boom, the
// smoke and a shake that fades with distance; the host alone hurts and sets alight what stands within
// reach, clears the small things (trees, plants, rocks) off the tiles around it and presses the ground
// there down one step, which reaches everyone through the tile calls. The harmless kind only bursts
// into its effect and goes.
#include "engine/core/Ref.h"
#include "engine/math/Vec.h"
#include "engine/net/NetworkBehaviour.h"
#include "engine/render/Light.h"

#include <string>

namespace fm {

class BombExplodes : public NetworkBehaviour {
public:
    Ref<Object> hideOnExplode;
    /// Named sound of the explosion.
    std::string bombExplodesSound;
    /// What the falling charge comes to rest on, and what its blast can reach (everything by default:
    /// what has no health is passed over).
    unsigned landOnMask = 3073, damageLayer = ~0u;
    Ref<Light> explosionLight;
    bool isToadBomb = false;
    /// Template made locally where the harmless kind bursts.
    std::string toadBombEffect;
    FIELDS(hideOnExplode, bombExplodesSound, landOnMask, damageLayer, explosionLight, isToadBomb, toadBombEffect)

    static constexpr float fuseSeconds = 2, reach = 4;
    static constexpr int damage = 25;

    /// Host: whether a blast breaks what stands on the tile (wood, plants, stone).
    static bool shouldDestroyOnTile(int x, int y);
    /// Host: clears and lowers one tile at an offset from the charge's tile.
    static void blowUpPos(int xPos, int yPos, int xdif, int yDif, bool ignoreHeight);
    /// The camera's jolt at `distance` from the blast (none from 18.75 on).
    static float shakeAt(float distance);

    void onStartClient() override;

private:
    int xPos_ = 0, yPos_ = 0, fallToHeight_ = -2;
    float fallSpeed_ = 9;
    vec3 particlePos_{0};
    void takeTile();
    bool fallStep(float dt);
    Routine fuse();
    Routine toadFuse();
    Routine flash();
    void burstAt(vec3 at, int sparks, int smoke);
};

} // namespace fm
