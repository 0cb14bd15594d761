#pragma once
// AudioClipLoader: gives a sound source stored without its clip the clip at an address, the first time
// its object is enabled. A source that already has a clip is left alone; a disabled one gets the clip
// and stays silent.
#include "engine/audio/AudioSource.h"
#include "engine/scene/Behaviour.h"

#include <string>

namespace fm {

class AudioClipLoader : public Behaviour {
public:
    Ref<AudioSource> audioSource;
    /// Address of the clip.
    std::string path;
    bool bInited = false;
    FIELDS(audioSource, path)

    void TryInit();
    void onEnable() override { TryInit(); }
};

} // namespace fm
