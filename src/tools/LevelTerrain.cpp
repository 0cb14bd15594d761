/*
 * Decides what a swing of a raising or lowering tool does to the selected tile: work it, bounce
 * off with a clang, or nothing. The choice rests on the tile's height against the holder's feet,
 * and only the holder's own peer makes it. Worked tiles are locked, and a locked tile answers the
 * next swing with a clang.
 */
#include "tools/LevelTerrain.h"

#include "engine/animation/Animator.h"
#include "engine/math/Maths.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "interaction/CharInteract.h"
#include "player/CharMovement.h"
#include "presentation/effects/ParticleManager.h"
#include "tools/ToolDoesDamage.h"
#include "world/grid/WorldManager.h"

namespace fm {

REGISTER_BEHAVIOUR(LevelTerrain)

namespace {
constexpr int kClangParticles = 5;
}

void LevelTerrain::onCreate() {
    myCharInteract = getInParents<CharInteract>();
    myCharMovement = getInParents<CharMovement>();
    Animator* anim = get<Animator>();
    // Kept only if the animator knows the trigger, so clang needs no check beyond null.
    if (anim && anim->hasParameter("Clang")) myAnim = anim;
}

// With feet at 3, raising works on tiles up to 3 and lowering only on a tile at 4. For either tool
// a tile at 5 or more clangs, and what remains does nothing.
LevelTerrain::Outcome LevelTerrain::outcomeFor(int tile, float feet) const {
    const int level = math::roundHalfEven(feet), above = math::roundHalfEven(feet + 1);
    if (movesUp && tile <= level) return Outcome::Work;
    if (!movesUp && tile == above) return Outcome::Work;
    return tile > above ? Outcome::Clang : Outcome::Nothing;
}

void LevelTerrain::doLevelTerrain() {
    WorldManager* world = WorldManager::instance();
    if (!myCharInteract || !myCharMovement || !world || !myCharMovement->isLocalPlayer()) return;
    const ivec2 at = myCharInteract->selectedTile;
    if (!myCharInteract->CheckIfCanDamage(at) || world->checkTileClientLock(at.x, at.y)) {
        clang();
        return;
    }
    switch (outcomeFor(world->heightMap(at.x, at.y), myCharMovement->object().position().y)) {
    case Outcome::Work:
        // Only from firm ground: a jump does not reach down or up a step.
        if (!myCharMovement->grounded) return;
        myCharInteract->doDamage(true);
        // Locked after the hit, so that a second swing cannot work the same tile while it is
        // pending.
        world->lockTileClient(at.x, at.y);
        return;
    case Outcome::Clang:
        clang();
        return;
    case Outcome::Nothing:
        return;
    }
}

void LevelTerrain::clang() {
    if (myAnim) myAnim->setTrigger("Clang");
    // The blade bounces off: its knock and a few chips, as any tool that meets what it cannot work.
    if (auto* tool = get<ToolDoesDamage>()) tool->playClangSound();
    const WorldManager* world = WorldManager::instance();
    // Without a CharInteract the tile is (-1, -1), which fails the map test, so no chips are
    // thrown.
    const ivec2 at = myCharInteract ? myCharInteract->selectedTile : ivec2(-1);
    if (world && WorldManager::isPositionOnMap(at.x, at.y))
        if (auto* particles = ParticleManager::manage)
            particles->emitAttackParticle(vec3(2.0f * at.x, float(world->heightMap(at.x, at.y)), 2.0f * at.y),
                                          kClangParticles);
}

} // namespace fm
