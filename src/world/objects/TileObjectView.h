#pragma once
// TileObjectView: the shown form of the object on one tile (a tree, a rock, a dock), taken from a pool
// per tile object id when its chunk is shown and given back, hidden, when it is not. It stands at
// (2x, height, 2y); a rotatable or multi-tile object is turned by the tile's rotation, any other gets a
// yaw (and, when its rules ask, a scale) drawn from the global generator seeded by its tile, so every
// peer shows the same tile alike. Growing things show their stage by a model per stage, or by size.
#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"

#include <memory>
#include <string>
#include <vector>

namespace fm {

class Model;
struct TileObjectSettings;

class TileObjectView : public Behaviour {
public:
    int tileObjectId = -1;
    int xPos = 0, yPos = 0;
    /// Which look is on: the normal one, or the sun-bleached beach look of objects standing on sand.
    bool showingNormal = true;
    FIELDS(tileObjectId, xPos, yPos)

    /// Health left of the object on this tile while a tool works it; full again when given back.
    float health = 100;
    float currentHealth() const { return health; }

    // --- What a hit, a death and a placing look like on this peer (TileObjectViewEffects.cpp).
    /// A hit: its sound, a shake and squash when near the camera, and hit particles.
    void damage(bool damageWithSound, bool damageParticleOn);
    /// The death's particles and sound (the drops are the host's).
    void onDeath();
    /// A thing newly put on an empty tile grows into place.
    void placeDown();
    /// The spring that settles the shake: new shake and velocity after one step.
    static void calcSpring(float shake, float velocity, float& outShake, float& outVelocity);
    bool damageAnimPlaying = false, bounceAnimPlaying = false;
    /// Where death and hit particles burst; empty for the object's own position.
    std::vector<Ref<Object>> particlePositions, damageParticlePositions;

    /// The size a growing thing shows at a growth stage, as a share of its grown size.
    static float stageScale(const TileObjectSettings& rules, int stage);
    /// Shows the view for island tile (x, y): place, turn, scale, stage.
    void setXAndY(int x, int y);
    /// A thing with a model per stage shows the model of this status (bounded to its last stage).
    void setStage(int status);
    /// The stage model shown, -1 for none.
    int showingStage = -1;

    /// A shown view of `id` (from the pool, or made), or none when the id has no look.
    static TileObjectView* take(int id);
    /// A new view of `id` that belongs to no pool (a placement's ghost, a thing on a table); it stops
    /// no walker. The caller destroys it.
    static TileObjectView* makeUnpooled(int id);
    /// Hides a view and puts it back in its pool.
    static void giveBack(TileObjectView* view);
    /// The model an object row shows, or none.
    static std::shared_ptr<const Model> modelOf(const TileObjectSettings& rules);
    /// Forgets the pools (their objects belong to the scene and go with it).
    static void clearPools();
    /// The box by which something of this kind stops a walker on its tile, standing on the view's floor
    /// at its middle (zero for none): a tree's by its trunk, and a box for whatever is not walked over
    /// that is neither a fence, a gate, a bridge nor a landmark stood in.
    static vec3 solidSize(const TileObjectSettings& rules);

    void onDisable() override;

private:
    static Object* spawnStages(const TileObjectSettings& rules);
    /// A solid box of `size` standing on the view's floor at `offset`; returns its object.
    static Object* addSolid(Object& shown, vec3 size, vec3 offset);
    /// A new view; `solid` gives things that stand in the way their box (pooled views on the tiles).
    static TileObjectView* build(const TileObjectSettings& rules, bool solid);
    Routine damageNoAnim();
    Routine damageBounce(float amount);
    Routine animateAppear();
    /// The yaw and scale the view stands with; the shake and squash work on top of them.
    quat restRotation_{1, 0, 0, 0};
    vec3 restScale_{1};
    void getRandomRot(int x, int y, const TileObjectSettings& rules);
    void matchBiome(const TileObjectSettings& rules);
    void setMapRotation(int x, int y, const TileObjectSettings& rules);
    /// Turns a gate set into a wall across the gap, by which neighbours along x or along y stand solid.
    void alignWithWall(int x, int y, const TileObjectSettings& rules);
};

} // namespace fm
