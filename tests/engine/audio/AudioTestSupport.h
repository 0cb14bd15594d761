#pragma once
// Small helpers for the sound tests: the loudness of the latest output, and checking that reading
// bad data fails with a message that points at the mistake.
#include "engine/audio/Audio.h"
#include "engine/core/Fault.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace fm::test {

inline float outputLevel() {
    double sum = 0;
    for (float s : Audio::lastOutput()) sum += s * s;
    return static_cast<float>(std::sqrt(sum / 1024));
}

/// Runs `read`, which must throw a fault whose message contains `expected`.
template <class F> void expectFaultMentioning(F read, const std::string& expected) {
    try {
        read();
        ADD_FAILURE() << "accepted; expected: " << expected;
    } catch (const Fault& f) {
        EXPECT_NE(std::string(f.what()).find(expected), std::string::npos) << f.what();
    }
}

} // namespace fm::test
