#include "input/phone/AudioClipLoader.h"

#include "engine/audio/ClipCache.h"
#include "engine/scene/Registry.h"

namespace fm {

void AudioClipLoader::TryInit() {
    if (bInited) return;
    bInited = true;
    if (!audioSource || audioSource->clip()) return;
    audioSource->setClip(&ClipCache::load(path));
    if (!audioSource->enabled()) return;
    // Off and on again, so a source that plays when enabled starts with its new clip.
    audioSource->setEnabled(false);
    audioSource->setEnabled(true);
    if (audioSource->playOnEnable && !audioSource->isPlaying()) audioSource->play();
}

REGISTER_BEHAVIOUR(AudioClipLoader)

} // namespace fm
