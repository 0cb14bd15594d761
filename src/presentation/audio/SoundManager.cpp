/*
 * Builds the game's sounds from the sound table and plays them through fixed pools of audio
 * sources. A play request takes the first idle source of the fitting pool, sets its pitch and, for
 * placed sounds, its position, then plays a random clip at a loudness scaled by the volume
 * settings. When the whole pool is busy the request is dropped, so sounds already playing are not
 * cut off. The table has to be loaded before the pools, which take their sizes from it.
 */
#include "presentation/audio/SoundManager.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Fault.h"
#include "engine/math/Random.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "presentation/camera/CameraController.h"

namespace fm {

SoundManager* SoundManager::Instance = nullptr;

void SoundManager::onCreate() {
    // Set before the builders run, so Instance is already valid during them. buildPools reads the
    // counts, rolloff and window clips that buildTable loads.
    Instance = this;
    buildTable();
    buildPools();
}

// One flag per placed source, so indices match myAudios; playSoundWithDelay relies on that.
void SoundManager::onStart() { audiosInUse.assign(myAudios.size(), false); }

void SoundManager::onDestroy() {
    onMasterChange.clear();
    // Cleared only if it still points here, so a manager that has since taken over is left in
    // place.
    if (Instance == this) Instance = nullptr;
}

void SoundManager::buildTable() {
    table_ = SoundTable::load();
    Object* holder = object().scene()->create("Sounds");
    holder->setParent(&object(), false);
    for (const auto& entry : table_.sounds) {
        // Each sound gets its own object named after its entry, and that name is what ASound
        // reports when it has no clips.
        Object* o = object().scene()->create(entry.name);
        o->setParent(holder, false);
        auto* s = o->add<ASound>();
        s->length = entry.length;
        s->myClipsPath = entry.clips;
        s->volume = entry.volume;
        s->pitchLow = entry.pitchLow;
        s->pitchHigh = entry.pitchHigh;
        s->loop = entry.loop;
        s->maxDistance = entry.maxDistance;
        byName_[entry.name] = s;
    }
// Fills each GameSounds member by its own spelling, so member and table names must match exactly.
// A missing one fails here, at start, and not at its first use.
#define FM_FILL_SOUND(n)                                                                                               \
    sounds.n = find(#n);                                                                                               \
    if (!sounds.n) fail("{}: the named sound '{}' is missing", SoundTable::address, #n);
    FM_GAME_SOUNDS(FM_FILL_SOUND)
#undef FM_FILL_SOUND
    alphabet = table_.alphabet;
    // Every clip of the table is rendered ahead on the loading worker: the first footstep on wood or
    // rustle of a bush would otherwise be rendered in the frame that plays it.
    for (const auto& entry : table_.sounds)
        for (const std::string& clip : entry.clips) Audio::renderAhead(clip);
    for (const std::string& letter : table_.alphabet) Audio::renderAhead(letter);
    for (const std::string* clip : {&table_.windowOpen, &table_.windowClose})
        if (!clip->empty()) Audio::renderAhead(*clip);
}

void SoundManager::buildPools() {
    // Sources are children of the manager. The count fixes how many sounds of that kind can play
    // at once.
    auto makePool = [&](const char* name, int count, bool positional) {
        std::vector<Ref<AudioSource>> pool;
        for (int i = 0; i < count; ++i) {
            Object* o = object().scene()->create(fmt::format("{} {}", name, i));
            o->setParent(&object(), false);
            auto* source = o->add<AudioSource>();
            source->positional = positional;
            source->minDistance = table_.rolloffMin;
            source->maxDistance = table_.rolloffMax;
            pool.emplace_back(source);
        }
        return pool;
    };
    myAudios = makePool("Placed source", table_.positionalSources, true);
    my2DAudios = makePool("Flat source", table_.flatSources, false);
    myTalkAudios = makePool("Talk source", table_.talkSources, true);
    // Each window sound has a source to itself, so busy pools cannot hold it back. An empty clip
    // name leaves the source without a clip address.
    auto windowSource = [&](const std::string& clip) {
        auto pool = makePool("Window source", 1, false);
        if (!clip.empty()) pool[0]->clipAddress = clip;
        return pool[0];
    };
    windowOpenSource = windowSource(table_.windowOpen);
    windowCloseSource = windowSource(table_.windowClose);
}

// Returns null for an unknown name; the play methods that take a sound pointer straight from here
// accept that.
ASound* SoundManager::find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

// Returns null when every source is busy or gone, which callers treat as "do not play".
AudioSource* SoundManager::firstIdle(const std::vector<Ref<AudioSource>>& pool) const {
    for (const auto& s : pool)
        if (s && !s->isPlaying()) return s.get();
    return nullptr;
}

void SoundManager::play2DSound(ASound* soundToPlay) {
    if (!soundToPlay) return;
    AudioSource* source = firstIdle(my2DAudios);
    if (!source) return;
    source->pitch = soundToPlay->getPitch();
    source->playOneShot(soundToPlay->getSound(), soundToPlay->volume * UIVolume * masterVolume);
}

// Shared path for placed sounds. Returns the source used, or null if the sound is missing, out of
// hearing or without an idle source; in those cases nothing is drawn from the generator.
AudioSource* SoundManager::playPlaced(ASound* sound, vec3 position, float volumePercent, float pitchDif,
                                      float* clipLength, RandomSource& draws) {
    if (!sound || !CameraController::withinOf(position, hearingDistance)) return nullptr;
    AudioSource* source = firstIdle(myAudios);
    if (!source) return nullptr;
    // The draws run in a fixed order: pitch, clip, loudness. Changing it would change what a
    // caller's seeded generator produces.
    float pitch = sound->getPitch(draws);
    source->pitch = pitch * pitchDif * masterPitch;
    source->object().setPosition(position);
    const AudioClip& clip = sound->getSound(draws);
    // Varies loudness by up to a tenth either way: a base volume of 0.05 plays between 0.045 and
    // 0.055 before the other factors.
    float r = draws.range(-sound->volume / 10, sound->volume / 10);
    source->playOneShot(clip, (sound->volume + r) * volumePercent * soundeffectVolume * masterVolume);
    // This is the clip's own length, not adjusted for the pitch it plays at.
    if (clipLength) *clipLength = clip.length();
    return source;
}

void SoundManager::playASoundAtPoint(ASound* soundToPlay, vec3 position, float volumePercent, float pitchDif,
                                     RandomSource* draws) {
    playPlaced(soundToPlay, position, volumePercent, pitchDif, nullptr, draws ? *draws : Random::source());
}

// Gives 0 and a null source when nothing was played. A returned source still belongs to the pool
// and may be given to another sound once idle, so callers should not treat it as theirs for good.
float SoundManager::playASoundAtPointAndReturnLength(ASound* soundToPlay, vec3 position, AudioSource** currentlyPlaying,
                                                     float volumePercent, float pitchDif, RandomSource* draws) {
    float length = 0;
    AudioSource* source =
        playPlaced(soundToPlay, position, volumePercent, pitchDif, &length, draws ? *draws : Random::source());
    if (currentlyPlaying) *currentlyPlaying = source;
    return source ? length : 0;
}

// The given pitch replaces the random one. Unlike playPlaced, there is no hearing check and no
// loudness variation.
void SoundManager::playASoundAtPointWithPitch(ASound* soundToPlay, vec3 position, float pitch) {
    if (!soundToPlay) return;
    AudioSource* source = firstIdle(myAudios);
    if (!source) return;
    source->object().setPosition(position);
    source->pitch = masterPitch * pitch;
    source->playOneShot(soundToPlay->getSound(), soundToPlay->volume * soundeffectVolume * masterVolume);
}

// Plays on the source with the given index after one frame, then waits for it to fall silent
// before freeing its flag. The index must be valid for both lists, and the sound must still exist
// after that frame.
Routine SoundManager::playSoundWithDelay(int audio, ASound* soundToPlay) {
    co_await nextFrame();
    Ref<AudioSource> source = myAudios.at(audio);
    source->playOneShot(soundToPlay->getSound(), soundToPlay->volume * soundeffectVolume * masterVolume);
    while (source && source->isPlaying()) co_await nextFrame();
    audiosInUse.at(audio) = false;
}

REGISTER_BEHAVIOUR(SoundManager)

} // namespace fm
