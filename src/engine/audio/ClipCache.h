#pragma once
// ClipCache: every clip the game has asked for, by address. Sound recipes (sounds/...) render at
// once; scores (music/...) take a few seconds, so they may render on a worker while play goes on.
// Clips are never released. Engine-internal: the game calls Audio::clip.
#include "engine/audio/Pcm.h"

#include <string_view>

namespace fm {

class AudioClip;

class ClipCache {
public:
    static const AudioClip& load(std::string_view address);
    static const AudioClip* loadInBackground(std::string_view address);
    /// Renders the file at the address, without caching it: a recipe, or a score under music/.
    static Pcm render(std::string_view address);
};

} // namespace fm
