#pragma once
#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace fm {

class Object;
class ParticleSystem;

/// The particle-effect service of this peer. It owns one shared emitter per effect of the game and
/// the numbered table `allParts`, and fires a burst at a point when asked: the emitter is moved, then
/// emits, so any number of bursts of one effect can be in flight at once and nothing is created per
/// burst (the stunned stars aside). Most bursts are skipped beyond the terrain that is shown. The
/// effects come from data/presentation/effects.json; nothing here is saved or sent.
class ParticleManager : public Behaviour {
public:
    static ParticleManager* manage;

    using Emitter = ParticleSystem*;
    std::vector<Emitter> allParts;
    std::vector<Emitter> feetDust;
    Emitter sweatParticles = nullptr, waterParticle = nullptr, waterMist = nullptr, bigSplashPart = nullptr,
            giantSplashPart = nullptr, waterWake = nullptr, attackBubble = nullptr, attackParticle = nullptr,
            fishSplash = nullptr, supriseParticle = nullptr, redAttackBubble = nullptr, redAttackParticle = nullptr,
            laughingPart = nullptr, angryPart = nullptr, cryingPart = nullptr, cryingPart2 = nullptr,
            thinkingPart = nullptr, shockedPart = nullptr, sighPart = nullptr, proudPart = nullptr,
            pumpedParticle = nullptr, gleePart = nullptr, playerSpeakingPart = nullptr, questionPart = nullptr,
            shyPart = nullptr, worriedPart = nullptr, sleepingPart = nullptr, groundAttackBubble = nullptr,
            breathFog = nullptr, brokenItemPart = nullptr, fireStatusParticle = nullptr,
            fireStatusGlowParticles = nullptr, poisonStatusParticle = nullptr, callForHelpPart = nullptr,
            teleportParticles = nullptr, motorBikeTracks = nullptr, paintVehicle = nullptr, explosion = nullptr,
            toadSplosion = nullptr, metalDetectorClose = nullptr, metalDetectorFound = nullptr, deathSpark = nullptr,
            deathSmoke = nullptr, healParticle = nullptr, pickUpParticle = nullptr, pickUpBubble = nullptr,
            houseChangePart = nullptr, bubbleBlowerPart = nullptr, wishingWellPart = nullptr, stunnedStars = nullptr;

    /// Any named emitter of the table, or null.
    Emitter find(std::string_view name) const;
    /// The radius within which bursts are shown: the chunk view distance times 15.
    static int viewRadius();

    void emitParticleAtPosition(Emitter partToMove, vec3 position, int emitAmount);
    void waterSplash(vec3 splashPos, int emitAmount);
    void waterBedSplash(vec3 splashPos, int emitAmount);
    void waterWakePart(vec3 splashPos, int emitAmount);
    void bigSplash(const Object& splashPos, int emitAmount, float height);
    void emitAttackParticle(vec3 attackPos, int emitAmount = 25);
    void emitRedAttackParticle(vec3 attackPos, int emitAmount = 25);
    void emitPickupParticle(vec3 attackPos);
    void emitBrokenItemPart(vec3 attackPos, int emitAmount);
    void emitDeathParticle(vec3 position);
    void emitGroundAttackParticles(vec3 attackPos);
    void emitFeetDust(int desiredFootPart, vec3 footPos, quat rotation);
    void breathParticleAtPos(const Object& pos);
    void makeMotorbikeTrack(const Object& wheelPos);
    void startTeleportParticles(ivec2 startPos, ivec2 teleportToPos);
    /// Stars over a stunned object until `stillStunned` says the stun is over or the object is gone.
    void spawnStunnedParticle(Object& belongsTo, Object* headPos, std::function<bool()> stillStunned);

    void onCreate() override;
    void onDestroy() override;

private:
    void buildTable();
    Emitter makeEmitter(const std::string& effect, Object& holder);
    static bool withinView(vec3 p, bool inclusive);
    /// The tile's height, or 0 off the map or without a world.
    static float tileHeight(int x, int y);
    Routine bigSplashRoutine(float x, float z, int n, float height);
    Routine teleportRoutine(vec3 from, vec3 to);
    Routine stunnedRoutine(Ref<Object> stars, Ref<Object> follow, vec3 offset, std::function<bool()> stillStunned);

    std::map<std::string, Emitter, std::less<>> byName_;
};

} // namespace fm
