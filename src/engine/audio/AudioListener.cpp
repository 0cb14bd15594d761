/*
 * Keeps the enabled listeners in the order they were enabled and places the mixer's ears at the
 * last one, so disabling it hands the ears back to the one before.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioDevice.h"
#include "engine/scene/Registry.h"

#include <algorithm>

namespace fm {

REGISTER_BEHAVIOUR(AudioListener)

std::vector<AudioListener*>& AudioListener::enabledListeners() {
    static std::vector<AudioListener*> list;
    return list;
}

AudioListener* AudioListener::current() { return enabledListeners().empty() ? nullptr : enabledListeners().back(); }

void AudioListener::syncCurrent() {
    if (AudioListener* l = current()) {
        const Object& o = l->object();
        AudioDevice::setListener(o.position(), o.forward(), o.up());
    }
}

void AudioListener::onEnable() {
    // Erasing first keeps a single entry per listener and moves it to the end.
    std::erase(enabledListeners(), this);
    enabledListeners().push_back(this);
}

void AudioListener::onDisable() { std::erase(enabledListeners(), this); }
// Leaves no dangling pointer in the list; erasing an absent entry does nothing.
void AudioListener::onDestroy() { std::erase(enabledListeners(), this); }

} // namespace fm
