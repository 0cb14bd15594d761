#pragma once
#include "engine/scene/Behaviour.h"

namespace fm {

/// The music of the island: which piece plays where and when, at the music volume times the master.
/// Its playing side joins in its own files; the sound service already calls the volume hook.
class MusicManager : public Behaviour {
public:
    static MusicManager* manage;
    float musicMasterVolume = 1;
    /// Re-applies the music level after the music or master volume changed.
    void changeVolume(float newVolume);
};

} // namespace fm
