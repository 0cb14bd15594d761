/*
 * Builds the particle emitters once from the effect table, then answers burst requests by moving
 * an emitter and firing it. onCreate publishes the manager and fills the numbered list, the dust
 * list and the name map, from which the named fields are set. Most requests then pass a
 * view-distance test, settle the height of the burst and end in burst(). Foot dust, breath and
 * motorbike tracks skip that test and drive their emitters directly.
 */
#include "presentation/effects/ParticleManager.h"

#include "engine/core/Fault.h"
#include "engine/core/Time.h"
#include "engine/math/Maths.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "presentation/audio/SoundManager.h"
#include "presentation/camera/CameraController.h"
#include "presentation/effects/EffectTable.h"
#include "world/grid/WorldManager.h"
#include "world/terrain/ChunkLoader.h"

namespace fm {

ParticleManager* ParticleManager::manage = nullptr;

void ParticleManager::onCreate() {
    manage = this;
    buildTable();
}

// A scene that is unloaded takes its manager with it; the next scene publishes its own.
void ParticleManager::onDestroy() {
    // Another manager may have published itself before this one is destroyed; clearing the pointer
    // regardless would wipe out the newer one.
    if (manage == this) manage = nullptr;
}

ParticleManager::Emitter ParticleManager::makeEmitter(const std::string& effect, Object& holder) {
    Object* o = object().scene()->create(effect);
    o->setParent(&holder, false);
    auto* system = o->add<ParticleSystem>();
    system->setEffect(EffectTable::resolve(effect));
    return system;
}

void ParticleManager::buildTable() {
    EffectTable table = EffectTable::load();
    std::map<std::string, Emitter> byEffect;
    // Emitters are keyed by effect, not by entry: if allParts and a named entry both use one
    // effect, they get the same pointer. A setting changed through one is therefore changed for
    // the other too.
    auto emitterFor = [&](const std::string& effect) {
        auto it = byEffect.find(effect);
        if (it != byEffect.end()) return it->second;
        return byEffect[effect] = makeEmitter(effect, object());
    };
    // Entries are appended in file order, repeats included, because callers use the position as
    // the effect's number. Dropping a repeat would shift every number after it.
    for (const auto& e : table.allParts) allParts.push_back(emitterFor(e));
    for (const auto& e : table.feetDust) feetDust.push_back(emitterFor(e));
    // If a name occurs twice, the later entry replaces the earlier one.
    for (const auto& n : table.named) byName_[n.name] = emitterFor(n.effect);
    std::pair<const char*, Emitter*> fields[] = {
        {"sweatParticles", &sweatParticles},
        {"waterParticle", &waterParticle},
        {"waterMist", &waterMist},
        {"bigSplashPart", &bigSplashPart},
        {"giantSplashPart", &giantSplashPart},
        {"waterWake", &waterWake},
        {"attackBubble", &attackBubble},
        {"attackParticle", &attackParticle},
        {"fishSplash", &fishSplash},
        {"supriseParticle", &supriseParticle},
        {"redAttackBubble", &redAttackBubble},
        {"redAttackParticle", &redAttackParticle},
        {"laughingPart", &laughingPart},
        {"angryPart", &angryPart},
        {"cryingPart", &cryingPart},
        {"cryingPart2", &cryingPart2},
        {"thinkingPart", &thinkingPart},
        {"shockedPart", &shockedPart},
        {"sighPart", &sighPart},
        {"proudPart", &proudPart},
        {"pumpedParticle", &pumpedParticle},
        {"gleePart", &gleePart},
        {"playerSpeakingPart", &playerSpeakingPart},
        {"questionPart", &questionPart},
        {"shyPart", &shyPart},
        {"worriedPart", &worriedPart},
        {"sleepingPart", &sleepingPart},
        {"groundAttackBubble", &groundAttackBubble},
        {"breathFog", &breathFog},
        {"brokenItemPart", &brokenItemPart},
        {"fireStatusParticle", &fireStatusParticle},
        {"fireStatusGlowParticles", &fireStatusGlowParticles},
        {"poisonStatusParticle", &poisonStatusParticle},
        {"callForHelpPart", &callForHelpPart},
        {"teleportParticles", &teleportParticles},
        {"motorBikeTracks", &motorBikeTracks},
        {"paintVehicle", &paintVehicle},
        {"explosion", &explosion},
        {"toadSplosion", &toadSplosion},
        {"metalDetectorClose", &metalDetectorClose},
        {"metalDetectorFound", &metalDetectorFound},
        {"deathSpark", &deathSpark},
        {"deathSmoke", &deathSmoke},
        {"healParticle", &healParticle},
        {"pickUpParticle", &pickUpParticle},
        {"pickUpBubble", &pickUpBubble},
        {"houseChangePart", &houseChangePart},
        {"bubbleBlowerPart", &bubbleBlowerPart},
        {"wishingWellPart", &wishingWellPart},
        {"stunnedStars", &stunnedStars},
    };
    // A missing name stops the build here, which is why later code such as breathParticleAtPos can
    // use these fields without a null check. A new field needs both a row above and an entry in
    // the JSON table.
    for (auto& [name, field] : fields) {
        *field = find(name);
        if (!*field) fail("{}: the named effect '{}' is missing", EffectTable::address, name);
    }
}

// The map's transparent comparator lets a string_view be looked up without building a string.
ParticleManager::Emitter ParticleManager::find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

int ParticleManager::viewRadius() {
    ChunkLoader* loader = ChunkLoader::instance();
    // Without a loader the distance counts as 4, giving a radius of 60.
    return (loader ? loader->chunkViewDistance : 4) * 15;
}

bool ParticleManager::withinView(vec3 p, bool inclusive) {
    // With no camera there is nothing to measure from, so the burst is let through. Otherwise the
    // distance includes height, and `inclusive` decides the exact edge: at radius 60, a point 60
    // away passes only when it is true.
    if (!CameraController::control) return true;
    float d = glm::distance(CameraController::control->object().position(), p);
    float r = static_cast<float>(viewRadius());
    return inclusive ? d <= r : d < r;
}

float ParticleManager::tileHeight(int x, int y) {
    WorldManager* world = WorldManager::instance();
    // The map test must come before the height lookup, so that coordinates off the map never reach
    // heightMap.
    if (!world || !WorldManager::isPositionOnMap(x, y)) return 0;
    return static_cast<float>(world->heightMap(x, y));
}

namespace {
void burst(ParticleSystem* system, vec3 at, int count) {
    if (!system || count <= 0) return;
    // The move comes first because the emitter is shared and still stands where its last burst was
    // fired.
    system->object().setPosition(at);
    system->emit(count);
}
} // namespace

void ParticleManager::emitParticleAtPosition(Emitter partToMove, vec3 position, int emitAmount) {
    if (withinView(position, true)) burst(partToMove, position, emitAmount);
}

void ParticleManager::waterSplash(vec3 p, int emitAmount) {
    if (!withinView(p, true)) return;
    // The view test used the real height, but the burst is placed at a fixed 0.61, whatever p.y
    // is.
    burst(waterParticle, {p.x, 0.61f, p.z}, emitAmount);
    burst(waterMist, {p.x, 0.61f, p.z}, emitAmount);
}

void ParticleManager::waterBedSplash(vec3 p, int emitAmount) {
    if (!withinView(p, true)) return;
    // A tile is 2 units wide, so halving gives tile coordinates, and halves round to the even
    // tile: p.x of 5 gives 2.5 and tile 2, while 7 gives 3.5 and tile 4. The splash sits 0.61
    // above that tile's height.
    float h = tileHeight(math::roundHalfEven(p.x / 2.0), math::roundHalfEven(p.z / 2.0)) + 0.61f;
    burst(waterParticle, {p.x, h, p.z}, emitAmount);
    burst(waterMist, {p.x, h, p.z}, emitAmount);
}

void ParticleManager::waterWakePart(vec3 p, int emitAmount) {
    if (withinView(p, true)) burst(waterWake, {p.x, 0.62f, p.z}, emitAmount);
}

void ParticleManager::emitAttackParticle(vec3 p, int emitAmount) {
    if (!withinView(p, false)) return;
    // The bubble is a single particle whatever the amount; emitAmount scales only the second
    // burst.
    burst(attackBubble, p, 1);
    burst(attackParticle, p, emitAmount);
}

void ParticleManager::emitRedAttackParticle(vec3 p, int emitAmount) {
    if (!withinView(p, false)) return;
    burst(redAttackBubble, p, 1);
    burst(redAttackParticle, p, emitAmount);
}

void ParticleManager::emitPickupParticle(vec3 p) {
    if (withinView(p, false)) burst(pickUpBubble, p, 1);
}

void ParticleManager::emitBrokenItemPart(vec3 p, int emitAmount) {
    if (!withinView(p, false)) return;
    // This stands after the view test, so a tool breaking out of view is silent as well as unseen.
    if (SoundManager::Instance)
        SoundManager::Instance->playASoundAtPoint(SoundManager::Instance->sounds.toolBreaks.get(), p);
    burst(brokenItemPart, p, emitAmount);
    burst(attackParticle, p, 25);
}

void ParticleManager::emitDeathParticle(vec3 p) {
    if (!withinView(p, false)) return;
    burst(deathSpark, p, 25);
    burst(deathSmoke, p, 15);
}

void ParticleManager::emitGroundAttackParticles(vec3 p) {
    if (!withinView(p, false)) return;
    // The fraction is cut off before the integer division, so p.x of 7.9 becomes 7 and then tile
    // 3. The burst keeps the exact x and z and takes only its height from the tile.
    int x = math::truncate(p.x) / 2, y = math::truncate(p.z) / 2;
    vec3 at{p.x, tileHeight(x, y), p.z};
    burst(groundAttackBubble, at, 5);
    burst(attackParticle, at, 15);
}

void ParticleManager::emitFeetDust(int desiredFootPart, vec3 footPos, quat rotation) {
    // An index of -1 means no dust. Any other index outside the table makes at() throw.
    if (desiredFootPart == -1) return;
    ParticleSystem* dust = feetDust.at(desiredFootPart);
    dust->object().setPositionAndRotation(footPos, rotation);
    dust->emit(8);
}

void ParticleManager::breathParticleAtPos(const Object& pos) {
    breathFog->object().setPositionAndRotation(pos.position(), pos.rotation());
    breathFog->emit(10);
}

void ParticleManager::makeMotorbikeTrack(const Object& wheelPos) {
    // Only the turn about the vertical axis is kept, so a leaning or pitching wheel does not tilt
    // its track.
    float heading = wheelPos.eulerAngles().y;
    motorBikeTracks->object().setPositionAndRotation(wheelPos.position(), math::euler(0, heading, 0));
    // Both ends of the range get the same heading, so the mark lines up with the wheel instead of
    // varying. It has to be set before emit for this mark to use it.
    motorBikeTracks->settings().rotation = {heading, heading};
    motorBikeTracks->emit(1);
}

REGISTER_BEHAVIOUR(ParticleManager)

} // namespace fm
