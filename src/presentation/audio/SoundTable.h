#pragma once
#include "engine/core/Fields.h"

#include <string>
#include <vector>

namespace fm {

/// One authored sound: its clip variants and how loud and how high it plays.
struct SoundTableEntry {
    std::string name;
    std::vector<std::string> clips;
    float volume = 0.05f;
    float pitchLow = 1, pitchHigh = 2;
    float length = 0;
    bool loop = false;
    float maxDistance = 25;
    FIELDS(name, clips, volume, pitchLow, pitchHigh, length, loop, maxDistance)
};

/// The game's sound table as authored: pool sizes, the named sounds, the letter clips of the babble
/// and the two window sounds. Read from data/presentation/sounds.json.
struct SoundTable {
    int positionalSources = 12;
    int flatSources = 6;
    int talkSources = 4;
    /// Distance at which a placed sound has faded out entirely, and the radius of its full loudness.
    float rolloffMin = 2, rolloffMax = 24;
    std::vector<SoundTableEntry> sounds;
    std::vector<std::string> alphabet;
    std::string windowOpen, windowClose;
    std::string riverAmbience, oceanAmbience, dayAmbience, nightAmbience, undergroundAmbience;
    FIELDS(positionalSources, flatSources, talkSources, rolloffMin, rolloffMax, sounds, alphabet, windowOpen,
           windowClose, riverAmbience, oceanAmbience, dayAmbience, nightAmbience, undergroundAmbience)

    static constexpr const char* address = "presentation/sounds.json";
    /// Reads and checks the table; data errors name the file and the entry.
    static SoundTable load();
};

} // namespace fm
