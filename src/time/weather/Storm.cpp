// Storm: thunder rolls over the island, and on the host a storm allows itself one to three strikes near
// a random player. Every peer plays each strike alike (crack or rumble, flash, bolt) from the host's call.
#include "animals/combat/Damageable.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/math/Maths.h"
#include "engine/math/Random.h"
#include "engine/net/Network.h"
#include "engine/particles/Effects.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Light.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "presentation/audio/SoundManager.h"
#include "presentation/camera/CameraController.h"
#include "time/weather/WeatherClock.h"
#include "time/weather/WeatherManager.h"
#include "townlife/wishes/WishManager.h"
#include "world/grid/WorldManager.h"

#include <set>

namespace fm {

namespace {

constexpr int kFortuitousWish = 5;
constexpr int kScorchParticle = 3;
constexpr int kScorchedCarryable = 8;
constexpr int kLightningDamage = 8;
/// Ground objects a strike may scorch besides empty ground and grass: low plants and weeds.
constexpr int kScorchable[] = {0, 6, 38, 136};

const char* const kThunderClips[] = {"sounds/thunder_roll.json", "sounds/thunder_far.json"};
const char* const kCrackClips[] = {"sounds/lightning_crack.json"};

float globalVolume() { return SoundManager::Instance ? SoundManager::Instance->GetGlobalSoundVolume() : 1; }

bool scorchable(const WorldManager& world, int id) {
    // An id of -1 is a tile with nothing on it.
    if (id == -1) return true;
    for (int k : kScorchable)
        if (id == k) return true;
    // The range test must come first, because it guards the index into the settings.
    return id >= 0 && id < static_cast<int>(world.allObjectSettings.size()) &&
           world.allObjectSettings[static_cast<std::size_t>(id)].isGrass;
}

/// The storm's sound is quieter from inside a house or the mine.
float strikeVolume(float outdoorMin, float outdoorMax, const WeatherManager& weather) {
    if (weather.IsMyPlayerInside || weatherclock::underground()) return Random::range(0.15f, 0.25f) * globalVolume();
    return Random::range(outdoorMin, outdoorMax) * globalVolume();
}

} // namespace

void Storm::SetUp(WeatherManager& owner) {
    WeatherBase::SetUp(owner);
    routines_ = 0;
}

void Storm::SetActive(bool active) {
    WeatherBase::SetActive(active);
    if (!active) return;
    weatherMgr->windMgr.StartStormyWind();
    // Only the host decides when thunder comes; the other peers hear of it through the sharer's
    // calls.
    if (Network::isHost()) weatherMgr->startRoutine(HandleStorm(), "HandleStorm");
}

// Stops the deciding routine by name and clears the active flag its loop tests. A strike already
// under way runs under another name and is not stopped here.
void Storm::Hide() {
    weatherMgr->windMgr.StopStormyWind();
    if (stormSoundSource) stormSoundSource->stop();
    weatherMgr->stopRoutines("HandleStorm");
    active_ = false;
}

void Storm::AdjustSoundVolumeToInsideEnvironments() {
    if (stormSoundSource) stormSoundSource->volume = Random::range(0.15f, 0.25f) * globalVolume();
}

void Storm::AdjustSoundVolumeToOutsideEnvironments() {
    if (stormSoundSource) stormSoundSource->volume = Random::range(0.35f, 0.5f) * globalVolume();
}

Routine Storm::HandleStorm() {
    // The upper bound is exclusive, which gives 1, 2 or 3 strikes for this run of the storm.
    const int allowed = Random::range(1, 4);
    int done = 0;
    while (IsActive()) {
        const bool soundPlaying = stormSoundSource && stormSoundSource->isPlaying();
        // One pass in seven brings thunder, and none while the last clip still plays on the host,
        // so claps do not cut each other off.
        if (Random::range(0, 7) == 3 && !soundPlaying) {
            NetworkMapSharer* sharer = NetworkMapSharer::Instance;
            NetworkNavMesh* nav = NetworkNavMesh::nav;
            // These conditions rule out a lightning strike only; the pass can still end in plain
            // thunder below.
            bool strike = !weatherclock::underground() && done < allowed && weatherclock::hour() != 0;
            if (strike) {
                // One chance in 130. With the wish active a failed roll gets a second try at 1 in
                // 75, which lifts the chance to about 1 in 48.
                strike = Random::range(0, 130) == 1;
                if (!strike && WishManager::IsWishActive(kFortuitousWish)) strike = Random::range(0, 75) == 1;
            }
            Object* target = nullptr;
            if (strike && nav && !nav->charsConnected.empty()) {
                const int pick = Random::range(0, static_cast<int>(nav->charsConnected.size()));
                target = nav->charsConnected[static_cast<std::size_t>(pick)].get();
            }
            if (strike && target && sharer) {
                const vec3 p = target->position();
                // Whole units from -15 to 14 on each axis, so the strike lands near the player and
                // may hit the player's own tile.
                const int dx = Random::range(-15, 15);
                const int dz = Random::range(-15, 15);
                sharer->RpcThunderStrike(vec2(p.x + float(dx), p.z + float(dz)));
                // Counted only when a strike is really sent, so plain thunder does not use up the
                // allowance.
                ++done;
            } else if (sharer) {
                // Reached when the strike roll fails, and also when it succeeds but there is no
                // connected character to aim at.
                sharer->RpcThunderSound();
            }
        }
        co_await seconds(minTimeBetweenThunderStrikes);
    }
}

void Storm::StrikeThunder(vec2 lightningPos) { weatherMgr->startRoutine(strike(lightningPos), "strike"); }

// Plain thunder is the strike routine run at (-500, -500), which is tile (-250, -250). With that
// tile off the map, the routine ends after the flash, before damage and scorch.
void Storm::PlayThunderSound() { StrikeThunder(vec2(-500, -500)); }

Routine Storm::strike(vec2 at) {
    // Read once, so that the whole strike keeps to one answer even if the player enters or leaves
    // the mine during its waits.
    const bool underground = weatherclock::underground();
    if (!underground && weatherLight) {
        weatherLight->intensity = 0;
        weatherLight->setEnabled(true);
    }
    const WorldManager* world = WorldManager::instance();
    // The y of the 2D position holds the world's z. Tiles are two units wide: x = 37.8 truncates
    // to 37 and gives tile 18, whose centre is taken at x = 36.
    const int tx = math::truncate(at.x) / 2, tz = math::truncate(at.y) / 2;
    const bool onMap = world && WorldManager::isPositionOnMap(tx, tz);
    // Off the map there is no ground height to read, so a fixed 35 stands in for the distance
    // test.
    const float h = onMap ? float(world->heightMap(tx, tz)) : 35.0f;
    const vec3 point{at.x, h, at.y};
    const float pitch = Random::range(0.85f, 1.1f);
    vec3 listener{0};
    if (CameraController* rig = CameraController::control) listener = rig->object().position();
    auto play = [this, pitch](const char* clip, float volume) {
        if (!stormSoundSource) return;
        stormSoundSource->pitch = pitch;
        stormSoundSource->volume = volume;
        stormSoundSource->setClip(&Audio::clip(clip));
        stormSoundSource->play();
    };
    // Measured from this peer's own camera, so the same strike can crack for one player and rumble
    // for another. With no camera rig the distance is taken from the world's origin.
    if (glm::distance(listener, point) < nearDistance) {
        const float volume = strikeVolume(0.25f, 0.35f, *weatherMgr);
        play(kCrackClips[Random::range(0, int(std::size(kCrackClips)))], volume);
        ParticleSystem& bolt = Effects::shared("lightning_bolt");
        bolt.object().setPosition(point + vec3(0, 15, 0));
        bolt.emit(1);
        co_await nextFrame();
        // A second bolt one frame after the first thickens the streak.
        bolt.emit(1);
        co_await seconds(0.15);
    } else {
        const float volume = strikeVolume(0.15f, 0.25f, *weatherMgr);
        play(kThunderClips[Random::range(0, int(std::size(kThunderClips)))], volume);
        co_await seconds(0.15);
    }
    // In the mine only the sound is played: the flash, the hit and the scorch below are all
    // skipped.
    if (underground) co_return;
    // The flash: bright, dim, bright again, then gone; each ramp a quarter of a second.
    const float peaks[] = {0.6f, 0.2f, 0.6f};
    for (float peak : peaks) {
        for (float t = 0; t < 1; t += 4 * Time::delta()) {
            // Each ramp starts again from zero and climbs towards its peak times 2.2: 1.32, then
            // 0.44, then 1.32.
            if (weatherLight) weatherLight->intensity = peak * t * 2.2f;
            co_await nextFrame();
        }
    }
    for (float t = 0; t < 1; t += 4 * Time::delta()) {
        // Starts at 1.32, where the last ramp ended, so the light falls without a step.
        if (weatherLight) weatherLight->intensity = 0.6f * (1 - t) * 2.2f;
        co_await nextFrame();
    }
    if (weatherLight) {
        weatherLight->intensity = 0;
        weatherLight->setEnabled(false);
    }
    if (!onMap) co_return;
    // The hit: whatever stands on the struck tile is hurt once (the host decides damage).
    const vec3 tileCentre{float(tx * 2), h, float(tz * 2)};
    if (Network::isHost()) {
        // A creature may own several colliders inside the sphere; the set lets each Damageable be
        // hurt only the first time it is met.
        std::set<Damageable*> hurt;
        for (Collider* c : Physics::overlapSphere(tileCentre + vec3(0, 1, 0), 1.6f)) {
            // The collider may sit on a child object, so the Damageable is sought up through its
            // parents; colliders without one are passed over.
            Damageable* d = c->object().getInParents<Damageable>();
            if (d && hurt.insert(d).second) d->attackAndDoDamage(kLightningDamage, nullptr, 2.5f);
        }
    }
    // The tile is read after this pause, so the scorch goes by what stands there once the damage
    // is done.
    co_await seconds(0.3);
    // The scorch: a strike on open ground or grass leaves a smoking mark and something burnt.
    if (world && scorchable(*world, world->onTileMap(tx, tz))) {
        Effects::emitAt(kScorchParticle, tileCentre, 25);
        // The smoke is shown by every peer that gets this far, but the burnt object is spawned by
        // the host alone, so that there is just one.
        if (Network::isHost() && NetworkMapSharer::Instance)
            NetworkMapSharer::Instance->spawnACarryable(kScorchedCarryable, tileCentre);
    }
}

} // namespace fm
