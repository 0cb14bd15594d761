#pragma once
// Speakers: the default output device, which pulls mixed stereo frames from a callback on its own
// thread. A dummy or file driver counts as no sound card. Engine-internal, used by AudioDevice.
namespace fm {

class Speakers {
public:
    /// Fills `frames` interleaved stereo float frames; runs on the output device's thread.
    using Fill = void (*)(float* out, int frames);

    /// Opens the default output at the sample rate and starts pulling; false when there is none.
    static bool open(int sampleRate, Fill fill);
    static void close();
    /// True when the device that was open has stopped (it was removed or failed).
    static bool lost();
};

} // namespace fm
