/*
 * Animation events arrive by name and are routed to the matching method. For a full step,
 * takeAStep picks the splash, the dust or the tagged surface's sound, then passes its position and
 * an on-tile flag to makeFootStepNoiseType, which adds the water, deck or ground sound. Both kinds
 * of step share oldPosition to silence feet that move in place. The wake is a separate loop
 * started on enable.
 */
#include "player/effects/FootStepEffects.h"

#include "engine/math/Maths.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Registry.h"
#include "looks/equip/EquipItemToChar.h"
#include "player/CharMovement.h"
#include "presentation/audio/SoundManager.h"
#include "presentation/camera/CameraController.h"
#include "presentation/effects/ParticleManager.h"
#include "world/grid/WorldManager.h"

namespace fm {

REGISTER_BEHAVIOUR(FootStepEffects)

namespace {
/// Tile objects with a footing of their own: shallow water in a pond, and a wooden deck.
constexpr int kPondWaterObject = 527, kDeckObject = 15;

SoundManager* sounds() { return SoundManager::Instance; }

/// Steps: half the world coordinate, rounded half to even.
ivec2 stepTile(vec3 p) { return {math::roundHalfEven(p.x / 2), math::roundHalfEven(p.z / 2)}; }
/// Sounds: the coordinate plus a half rounded to a whole unit, then halved toward zero.
ivec2 soundTile(vec3 p) { return {math::roundHalfEven(p.x + 0.5f) / 2, math::roundHalfEven(p.z + 0.5f) / 2}; }

bool onMap(ivec2 t) { return WorldManager::isPositionOnMap(t.x, t.y); }
// This and objectAt dereference the world directly, so a world must exist; callers test onMap
// first.
bool waterAt(ivec2 t) { return WorldManager::instance()->waterMap(t.x, t.y); }
int objectAt(ivec2 t) { return WorldManager::instance()->onTileMap(t.x, t.y); }

void play(const Ref<ASound>& sound, vec3 at, float volume = 1, float pitch = 1) {
    if (sounds() && sound) sounds()->playASoundAtPoint(sound.get(), at, volume, pitch);
}
} // namespace

void FootStepEffects::onStart() {
    hasCharMovement = getInParents<CharMovement>();
    // A built body names its feet; they exist only once the body has been made.
    if (!leftFoot) leftFoot = object().findDeep("FootL");
    if (!rightFoot) rightFoot = object().findDeep("FootR");
    tileOnlyMask |= Layers::bit(Layers::byName("Tiles"));
    // Taking the movement component's mask makes the ground tests here agree with the ones used
    // for walking and jumping.
    if (hasCharMovement) jumpLayers = hasCharMovement->jumpLayers;
    hasFeet = leftFoot || rightFoot;
}

void FootStepEffects::onEnable() { startRoutine(waterWake(), "wake"); }

bool FootStepEffects::onAnimationEvent(std::string_view name, int argument) {
    if (name == "Step" || name == "takeAStep")
        takeAStep(argument);
    else if (name == "makeSmallFootStep")
        makeSmallFootStep();
    else if (name == "LadderSound")
        LadderSound();
    else if (name == "flapWing")
        flapWing();
    else if (name == "treadWater")
        treadWater();
    else if (name == "bigSplashDelay")
        bigSplashDelay();
    else if (name == "jumpNoise")
        jumpNoise();
    else
        return false;
    return true;
}

bool FootStepEffects::farFromCamera(float distance) const {
    const CameraController* cam = CameraController::control;
    // A missing camera counts as far, so steps stay silent without one.
    return !cam || glm::distance(cam->object().position(), object().position()) > distance;
}

bool FootStepEffects::ridingVehicle() const { return hasCharMovement && hasCharMovement->standingOnTrans; }

ASound* FootStepEffects::getFootStepSoundForSurface() const {
    if (!sounds()) return nullptr;
    const GameSounds& s = sounds()->sounds;
    RaycastHit hit;
    // The ray starts 0.25 above the object and is 0.33 long, so it reaches 0.08 below it. A miss
    // sounds like wood, as does an unknown tag.
    if (!Physics::raycast(object().position() + kUp * 0.25f, -kUp, hit, 0.33f, jumpLayers, Triggers::Ignore))
        return s.footStepWood.get();
    const std::string& tag = hit.object->tag;
    if (tag == "CarpetFoot") return s.carpetFootStep.get();
    if (tag == "StoneFoot") return s.footStepStone.get();
    if (tag == "WaterFoot") return s.footStepWater.get();
    if (tag == "MetalFoot") return s.steelFootStep.get();
    return s.footStepWood.get();
}

ASound* FootStepEffects::groundSound(int x, int y) {
    const WorldManager& world = *WorldManager::instance();
    const GameSounds& s = sounds()->sounds;
    const int ground = world.tileTypeMap(x, y);
    // An id outside the tile table must not be used as an index, so it falls back to dirt here.
    if (!world.validGroundId(ground)) return s.footStepDirt.get();
    const TileTypes& type = world.tileTypes[static_cast<std::size_t>(ground)];
    // The order decides for types that fit several tests: stone wins over grass, and grass over a
    // key containing "sand".
    if (type.isStone) return s.footStepStone.get();
    if (type.isGrassGrowable || type.isMowedGrass) return s.footStepGrass.get();
    if (type.key.find("sand") != std::string::npos) return s.footStepSand.get();
    return s.footStepDirt.get();
}

bool FootStepEffects::onTiles() const {
    const vec3 pos = object().position();
    // The sphere finds a tile layer nearby, but something else may lie on top of it. The ray below
    // settles that by what it hits first; if it hits nothing, the sphere's answer stands.
    if (!Physics::checkSphere(pos, 0.3f, tileOnlyMask, Triggers::Ignore)) return false;
    RaycastHit hit;
    if (!Physics::raycast(pos + kUp * 0.25f, -kUp, hit, 0.33f, jumpLayers, Triggers::Ignore)) return true;
    return hit.object->layer() == Layers::byName("Tiles");
}

void FootStepEffects::takeAStep(int foot) {
    if (farFromCamera(20) || !WorldManager::instance()) return;
    const vec3 pos = object().position();
    // A step in the air, or within 0.5 of the last one, is dropped but still moves oldPosition.
    // The distance is therefore measured between successive events: steps 0.4 apart stay silent
    // however far they lead.
    if (!Physics::checkSphere(pos, 0.3f, jumpLayers, Triggers::Ignore) || glm::distance(pos, oldPosition) <= 0.5f) {
        oldPosition = pos;
        return;
    }
    // At x = 5 the half is 2.5, which rounds to the even tile 2; at x = 7, 3.5 rounds to 4.
    const ivec2 tile = stepTile(pos);
    if (!onMap(tile)) return;
    // Only the last branch clears this. The deep and vehicle branches can leave it set because
    // makeFootStepNoiseType has its own exits for them.
    bool onATile = true;
    if (waterAt(tile) && pos.y >= -1 && pos.y <= 0.6f) {
        if (ParticleManager::manage) ParticleManager::manage->waterSplash(pos, 3);
    } else if (objectAt(tile) == kPondWaterObject) {
        if (ParticleManager::manage) ParticleManager::manage->waterSplash(pos, 3);
    } else if (pos.y < -6) {
        if (sounds()) sounds()->playASoundAtPoint(getFootStepSoundForSurface(), pos, 1, 1);
    } else if (ridingVehicle()) {
        // Measured in the carrier's own space, so its travel does not count as walking; only a
        // shift of more than 0.1 aboard it makes a sound.
        const vec3 local = hasCharMovement->standingOnTrans->inverseTransformPoint(pos);
        if (glm::distance(local, lastPassengerPos) > 0.1f) {
            if (sounds()) sounds()->playASoundAtPoint(getFootStepSoundForSurface(), pos, 1, 1);
            lastPassengerPos = local;
        }
    } else if (onTiles()) {
        // Foot 0 is the left and 1 the right; with another number, or a foot that was not found,
        // no dust appears.
        const Object* feet = foot == 0 ? leftFoot.get() : foot == 1 ? rightFoot.get() : nullptr;
        const WorldManager& world = *WorldManager::instance();
        const int ground = world.tileTypeMap(tile.x, tile.y);
        const int dust =
            world.validGroundId(ground) ? world.tileTypes[static_cast<std::size_t>(ground)].footStepParticle : -1;
        if (hasFeet && feet && dust >= 0 && ParticleManager::manage)
            ParticleManager::manage->emitFeetDust(dust, feet->position(), object().rotation());
    } else {
        if (sounds()) sounds()->playASoundAtPoint(getFootStepSoundForSurface(), pos, 1, 1);
        // The surface has already sounded, so the flag keeps a ground sound from being added. A
        // deck on the tile still adds its wood.
        onATile = false;
    }
    makeFootStepNoiseType(pos, onATile);
    oldPosition = pos;
}

void FootStepEffects::makeFootStepNoiseType(vec3 position, bool isOnATile) {
    // A rider's step was already sounded in takeAStep, so it ends here.
    if (farFromCamera(20) || !sounds() || ridingVehicle()) return;
    // This rounding can pick another tile than the step did: x = 5 becomes 5.5, then 6, then tile
    // 3, where stepTile gives 2.
    const ivec2 tile = soundTile(position);
    if (!onMap(tile)) return;
    const GameSounds& s = sounds()->sounds;
    // The height range applies to the water map alone; a pond object counts at any height. At y =
    // -1.5 the underwater sound plays, at y = 0 the plain water one.
    if ((waterAt(tile) && position.y >= -5 && position.y < 0.4f) || objectAt(tile) == kPondWaterObject) {
        play(position.y <= -1 ? s.underwaterFootSteps : s.footStepWater, position);
        return;
    }
    if (position.y < -6) return;
    ASound* sound = nullptr;
    if (objectAt(tile) == kDeckObject)
        sound = s.footStepWood.get();
    else if (isOnATile)
        sound = groundSound(tile.x, tile.y);
    if (!sound) return;
    // Bare feet slap: a player without shoes hears each step an octave up.
    const EquipItemToChar* equip = getInParents<EquipItemToChar>();
    // Requiring hasCharMovement leaves walkers without that component at normal pitch, whatever
    // their shoe id.
    const bool barefoot = hasCharMovement && equip && equip->shoeId.get() == -1;
    sounds()->playASoundAtPoint(sound, position, 1, barefoot ? 2.0f : 1.0f);
}

void FootStepEffects::makeSmallFootStep() {
    const vec3 pos = object().position();
    // Unlike in takeAStep, a move that is too short leaves oldPosition alone, so small moves add
    // up: at 0.02 per event in a straight line, the third one sounds.
    if (farFromCamera(20) || !sounds() || glm::distance(pos, oldPosition) < 0.05f) return;
    oldPosition = pos;
    const ivec2 tile = soundTile(pos);
    if (!onMap(tile)) return;
    const GameSounds& s = sounds()->sounds;
    // Within this height band only water is heard, at half the pitch (3 by default); a dry tile
    // stays silent.
    if (pos.y >= -5 && pos.y < 0.4f) {
        if (waterAt(tile)) play(s.footStepWater, pos, smallStepVolume, smallStepPitch / 2);
        return;
    }
    // Deep rooms, vehicles and decks are taken as wood without a ray or tag test; otherwise the
    // ground type decides.
    ASound* sound = pos.y < -6 || ridingVehicle() || objectAt(tile) == kDeckObject ? s.footStepWood.get()
                                                                                   : groundSound(tile.x, tile.y);
    sounds()->playASoundAtPoint(sound, pos, smallStepVolume, smallStepPitch);
}

void FootStepEffects::LadderSound() {
    const WorldManager* world = WorldManager::instance();
    if (!world || !sounds()) return;
    const ivec2 tile = stepTile(object().position());
    if (!onMap(tile)) return;
    // The settings may be null, so they are tested before the ladder piece is read.
    const TileObjectSettings* rules = world->settingsOf(objectAt(tile));
    // Every ladder is built of wooden rungs, so a climb knocks on wood.
    if (rules && !rules->connect.ladderPiece.empty()) play(sounds()->sounds.footStepWood, object().position());
}

void FootStepEffects::flapWing() {
    if (wingSound.empty() || !sounds()) return;
    // The name is looked up at each flap, and one that finds no sound stays silent.
    if (ASound* sound = sounds()->find(wingSound)) sounds()->playASoundAtPoint(sound, object().position(), 1, 1);
}

void FootStepEffects::treadWater() {
    if (!sounds()) return;
    const vec3 pos = object().position();
    play(sounds()->sounds.treadWater, pos);
    if (!ParticleManager::manage) return;
    const vec3 ahead = object().forward(), side = object().right();
    // Two wakes, one ahead on either side of the body, accompany a single sound.
    ParticleManager::manage->waterWakePart(pos + ahead + side, 3);
    ParticleManager::manage->waterWakePart(pos + ahead - side, 3);
}

void FootStepEffects::enterDeepWater() {
    if (sounds()) play(sounds()->sounds.bigWaterSplash, object().position());
    if (ParticleManager::manage) ParticleManager::manage->bigSplash(object(), 5, 0.61f);
}

void FootStepEffects::bigSplashDelay() {
    if (ParticleManager::manage) ParticleManager::manage->bigSplash(object(), 1, 0.61f);
}

Routine FootStepEffects::waterWake() {
    while (true) {
        const vec3 pos = object().position();
        const CameraController* cam = CameraController::control;
        // The world is tested here because waterAt below dereferences it.
        if (cam && cam->IsCloseToCamera(pos) && pos.y >= -5 && pos.y <= 0.6f && WorldManager::instance()) {
            const ivec2 tile = soundTile(pos);
            // Off the map counts as water, and testing that first keeps waterAt from being asked
            // about such a tile.
            if (!onMap(tile) || waterAt(tile)) {
                if (ParticleManager::manage) ParticleManager::manage->waterWakePart(pos, 3);
                // After a wake the loop rests 0.15 seconds, giving six or seven a second; the
                // continue skips the frame wait, which serves the rounds without a wake.
                co_await seconds(0.15);
                continue;
            }
        }
        co_await nextFrame();
    }
}

} // namespace fm
