/*
 * Runs a held detector frame by frame: while the holder uses it, the tile ahead is read, and the
 * pitch, volume and particles of the beep tell how close a find is. `onFrame` copies the holder's
 * use flag into `checking`, picks one of three cases (on a find, beside a mound, nothing) and
 * eases the sound toward that case's values. Fuel and rumble are kept to the holder's own peer.
 * `lastChecked` carries the tile over to the next frame, which is how arriving at a find is told
 * from staying on it.
 */
#include "tools/MetalDetectorUse.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/math/Maths.h"
#include "engine/scene/Registry.h"
#include "input/InputMaster.h"
#include "interaction/CharInteract.h"
#include "items/catalogue/Inventory.h"
#include "looks/equip/EquipItemToChar.h"
#include "presentation/audio/SoundManager.h"
#include "presentation/effects/ParticleManager.h"
#include "world/edits/TileEdits.h"
#include "world/grid/WorldManager.h"

#include <algorithm>
#include <cmath>

namespace fm {

REGISTER_BEHAVIOUR(MetalDetectorUse)

namespace {
constexpr const char* kBeepClip = "sounds/game/detector_beep.json";

// Covers the fraction `t` of the remaining way; the clamp keeps a long frame from overshooting.
// With `5 * dt` at 60 frames a second, a twelfth of the gap closes each frame.
float towards(float from, float to, float t) { return from + (to - from) * std::clamp(t, 0.0f, 1.0f); }

float soundVolume() { return SoundManager::Instance ? SoundManager::Instance->GetGlobalSoundVolume() : 1.0f; }

/// The detector's rounding: half a unit ahead of the point, to even, halved, then truncated.
int detectorTile(float along) { return math::truncate(math::roundHalfEven(along + 0.5f) * 0.5); }
} // namespace

void MetalDetectorUse::onCreate() {
    myCharInteract = getInParents<CharInteract>();
    myEquiped = getInParents<EquipItemToChar>();
    auto* source = object().add<AudioSource>();
    source->clipAddress = kBeepClip;
    source->loop = true;
    source->positional = true;
    source->minDistance = 2;
    source->maxDistance = 18;
    // Silent at first: `onFrame` raises the volume once the detector is in use.
    source->volume = 0;
    metalDetectorSource = source;
    lastChecked = vec2(0, 0);
    if (myCharInteract) source->play();
}

void MetalDetectorUse::onDestroy() {
    if (local() && InputMaster::input) InputMaster::input->stopRumble();
}

bool MetalDetectorUse::local() const { return myEquiped && myEquiped->isLocalPlayer(); }

void MetalDetectorUse::checkTileNow() {
    if (!myCharInteract) return;
    checking = true;
    if (metalDetectorSource && !metalDetectorSource->isPlaying()) metalDetectorSource->play();
}

void MetalDetectorUse::stopChecking() {
    checking = false;
    if (local() && InputMaster::input) InputMaster::input->stopRumble();
}

bool MetalDetectorUse::inSurroundingTiles(int x, int y) {
    const WorldManager* w = WorldManager::instance();
    // Border tiles are refused, so all eight neighbours read below lie on the map.
    if (!w || x <= 0 || y <= 0 || x >= WorldManager::mapSize - 1 || y >= WorldManager::mapSize - 1) return false;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if ((dx != 0 || dy != 0) && w->onTileMap(x + dx, y + dy) == edits::kBuriedMound) return true;
    return false;
}

// Aims two units ahead of the holder and picks the tile whose centre is nearest, tiles being two
// units wide. From x = 5.2 facing straight along x, the point is 7.2, plus 0.5 rounds to 8, and
// half of that is tile 4, which takes 7.0 up to but not including 9.0.
ivec2 MetalDetectorUse::targetTile(vec3 p, vec3 f) {
    return {detectorTile(p.x + 2 * f.x), detectorTile(p.z + 2 * f.z)};
}

vec3 MetalDetectorUse::getLastCheckPositionForNPCFollow() const {
    const WorldManager* w = WorldManager::instance();
    const int x = static_cast<int>(lastChecked.x), y = static_cast<int>(lastChecked.y);
    // The last tile can lie off the map, since `onFrame` stores it before knowing of any find; the
    // height is then 0 instead of a read outside the map.
    const float h = w && WorldManager::isPositionOnMap(x, y) ? static_cast<float>(w->heightMap(x, y)) : 0.0f;
    return {2.0f * x, h, 2.0f * y};
}

void MetalDetectorUse::paceParticles(float dt, const char* effect) {
    // The timer runs at the speed of the pitch, so particles come faster as the beep rises: about
    // every 0.1 s at pitch 1 and 0.15 s at 0.65. The height read below has no bounds test, so call
    // this only with `xPos` and `yPos` on the map.
    if (partTimer < 0.1f) {
        partTimer += dt * noisePitch;
        return;
    }
    partTimer = 0;
    auto* particles = ParticleManager::manage;
    const WorldManager* w = WorldManager::instance();
    if (!particles || !w) return;
    if (ParticleManager::Emitter emitter = particles->find(effect))
        particles->emitParticleAtPosition(
            emitter, vec3(2.0f * xPos, static_cast<float>(w->heightMap(xPos, yPos)) + 0.1f, 2.0f * yPos), 1);
}

void MetalDetectorUse::onFrame() {
    if (!myCharInteract || !myEquiped) return;
    const float dt = Time::delta();
    const bool using_ = myEquiped->usingItem.get();
    if (using_ && !checking) checkTileNow();
    if (!using_ && checking) stopChecking();
    const WorldManager* w = WorldManager::instance();
    bool overNothing = !checking || !w;
    if (!overNothing) {
        const Object& body = myCharInteract->object();
        const ivec2 t = targetTile(body.position(), body.forward());
        xPos = t.x;
        yPos = t.y;
        // A holder at the map's edge aims off it: nothing is there to find.
        overNothing = !WorldManager::isPositionOnMap(xPos, yPos);
    }
    if (!overNothing &&
        (w->onTileMap(xPos, yPos) == edits::kBuriedMound || w->tileTypeMap(xPos, yPos) == kFindGround)) {
        // True only on arriving at a find, as `lastChecked` still holds the previous tile. Fuel is
        // spent once per arrival, and the timer set to 1 is past the 0.1 threshold, so a particle
        // shows at once.
        if (xPos != static_cast<int>(lastChecked.x) || yPos != static_cast<int>(lastChecked.y)) {
            partTimer = 1;
            if (local())
                if (Inventory* pockets = Inventory::instance()) pockets->useItemWithFuel();
        }
        noisePitch = towards(noisePitch, 1, 5 * dt);
        paceParticles(dt, "metalDetectorFound");
        noiseVolume = 0.75f;
        if (local() && InputMaster::input) InputMaster::input->doRumble(0.35f, 10);
        // The find must be held without a break for longer than `kFoundAfter`; a frame in either
        // other case sets the timer back to 0.
        if (foundTimer <= kFoundAfter)
            foundTimer += dt;
        else
            foundSomething = true;
    } else if (!overNothing && inSurroundingTiles(xPos, yPos)) {
        foundSomething = false;
        foundTimer = 0;
        noisePitch = towards(noisePitch, 0.65f, 5 * dt);
        paceParticles(dt, "metalDetectorClose");
        noiseVolume = 0.4f;
    } else {
        foundSomething = false;
        foundTimer = 0;
        noisePitch = towards(noisePitch, 0.45f, 5 * dt);
        // The loop stops only when the detector is not in use. In use over empty ground it keeps
        // sounding, low and quiet.
        if (!checking && metalDetectorSource && metalDetectorSource->isPlaying()) metalDetectorSource->stop();
        noiseVolume = 0.2f;
    }
    if (!checking || !metalDetectorSource) return;
    lastChecked = vec2(static_cast<float>(xPos), static_cast<float>(yPos));
    metalDetectorSource->pitch = noisePitch;
    // The volume is eased as well, so moving between cases makes no sudden jump; the global sound
    // volume scales the target.
    metalDetectorSource->volume = towards(metalDetectorSource->volume, noiseVolume * soundVolume(), 10 * dt);
}

} // namespace fm
