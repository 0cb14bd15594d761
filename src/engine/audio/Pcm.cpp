/*
 * Measures the peak and loudness of samples and scales them to a wanted peak.
 */
#include "engine/audio/Pcm.h"

#include <algorithm>
#include <cmath>

namespace fm {

float Pcm::peak() const {
    float p = 0;
    for (float s : samples) p = std::max(p, std::fabs(s));
    return p;
}

float Pcm::rms() const {
    if (samples.empty()) return 0;
    double sum = 0;
    for (float s : samples) sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

void Pcm::normalise(float target, float maxBoost) {
    float p = peak();
    if (p < 1e-6f) return;
    // With target 0.9, a peak of 0.05 asks for 18 but gets the default limit of 8, ending at 0.4.
    float gain = std::min(target / p, maxBoost);
    for (float& s : samples) s *= gain;
}

} // namespace fm
