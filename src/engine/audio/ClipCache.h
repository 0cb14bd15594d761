#pragma once
// ClipCache: every clip the game has asked for, by address, held for the rest of the run. Clips load
// through the engine's asset loading as the AudioClip asset type: a sound recipe (sounds/...) or a
// score (music/...) is rendered from its file's text by the loading worker. Engine-internal: the game
// calls Audio::clip.
#include "engine/audio/Pcm.h"

#include <string_view>

namespace fm {

class AudioClip;

class ClipCache {
public:
    static const AudioClip& load(std::string_view address);
    static const AudioClip* loadInBackground(std::string_view address);
    /// Starts a load on the worker at the lowest priority; `load` then waits for it, or reads it itself
    /// when the worker has not started it yet.
    static void renderAhead(std::string_view address);
    /// Drops loads still under way (the engine is stopping); finished clips stay.
    static void forgetPending();
    /// Renders a file's text: a score when the address is under music/, otherwise a sound recipe.
    static Pcm render(std::string_view address, std::string_view text);
};

} // namespace fm
