#pragma once
// AudioListener: the ears of the game, placed on the camera rig (not the camera itself, so zooming
// does not change what is heard). The most recently enabled listener is the one in use; with none,
// the ears stay where they last were.
#include "engine/scene/Behaviour.h"

#include <vector>

namespace fm {

class AudioListener : public Behaviour {
public:
    /// The listener in use, or nullptr.
    static AudioListener* current();
    /// Moves the mixer's ears to this listener's object (the audio module calls it each frame).
    static void syncCurrent();

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    static std::vector<AudioListener*>& enabledListeners();
};

} // namespace fm
