#pragma once
// Shared pieces of the sound tests: the loudness of the latest output, checking that reading bad
// data fails with a message that points at the mistake, and the examples of the format documents.
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Fault.h"
#include "engine/core/SourceDir.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace fm::test {

/// Starts the engine as the game does, without drawing; the test environment has no sound card.
inline void bootWithoutDevices() {
    Scene::current().clear();
    Time::reset();
    EngineConfig config;
    config.drawing = false;
    ASSERT_TRUE(Engine::init(config));
}

/// Steps frames, giving the loading worker a moment between them, until the condition holds (renders
/// of music and loops finish on the worker); false if it never does.
template <class F> bool stepUntil(F condition) {
    for (int i = 0; i < 3000; ++i) {
        if (condition()) return true;
        Engine::frame(1.0f / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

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

/// The first ```json block of a document under docs/, so the documented examples stay true.
inline std::string documentedExample(const std::string& document) {
    std::ifstream in(std::string(FENMOOR_SOURCE_DIR) + "/docs/" + document);
    std::stringstream text;
    text << in.rdbuf();
    std::string all = text.str();
    auto start = all.find("```json\n");
    auto end = all.find("```", start + 8);
    if (start == std::string::npos || end == std::string::npos) return {};
    return all.substr(start + 8, end - start - 8);
}

} // namespace fm::test
