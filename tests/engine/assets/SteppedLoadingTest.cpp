// Under a stepped clock a load counts as done from the frame after it was asked for, never sooner
// because the loading worker happened to be quick: what polls a load (a scene's templates, a tune)
// sees it arrive at the same frame on an idle machine and on a busy one.
#include "engine/assets/AssetRequest.h"
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Files.h"
#include "support/FaultWatch.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace fm {
namespace {

class SteppedLoading : public ::testing::Test {
protected:
    void SetUp() override {
        files::writeText(data.file("notes/a.txt"), "first");
        files::writeText(data.file("notes/b.txt"), "second");
        Time::reset();
        Time::setStepped(true);
        EngineConfig config;
        config.drawing = false;
        config.dataFolder = data.path();
        config.persistentFolder = data.file("home");
        ASSERT_TRUE(Engine::init(config));
    }
    void TearDown() override {
        Engine::shutdown();
        for (auto* root : Scene::current().roots()) root->destroy();
        Scene::current().processDestroys();
        Assets::setDataFolder("");
        Time::setStepped(false);
    }
    /// Gives the worker ample time, as an idle machine would, so that only the rule keeps a load unseen.
    static void letTheWorkerFinish() {
        Assets::settle(5000);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    test::TempFolder data;
    test::FaultWatch faults;
};

TEST_F(SteppedLoading, ALoadIsDoneFromTheNextFrameHoweverQuickTheWorker) {
    auto asked = Assets::loadAsync<TextAsset>("notes/a.txt");
    letTheWorkerFinish();
    EXPECT_FALSE(asked.done()) << "read already, but asked for in this frame";
    EXPECT_FALSE(asked.failed());
    EXPECT_EQ(asked.progress(), 0.0f);
    Engine::frame(1.0f / 60);
    EXPECT_TRUE(asked.done());
    EXPECT_EQ(asked.progress(), 1.0f);
    EXPECT_TRUE(Assets::loadAsync<TextAsset>("notes/a.txt").done()) << "a load done before is done when asked again";

    // Waiting for a load makes it done at once, in the frame that waited.
    auto waited = Assets::loadAsync<TextAsset>("notes/b.txt");
    EXPECT_EQ(waited.get()->text, "second");
    EXPECT_TRUE(waited.done());

    // A missing file fails only from the next frame too.
    auto missing = Assets::loadAsync<TextAsset>("notes/none.txt");
    letTheWorkerFinish();
    EXPECT_FALSE(missing.done());
    EXPECT_FALSE(missing.failed());
    Engine::frame(1.0f / 60);
    EXPECT_TRUE(missing.failed());
}

/// A file that takes its time to read, as every file does on a machine busy with other work.
struct SlowNote {
    std::string text;
};

TEST_F(SteppedLoading, AFrameWaitsForALongQueueThatKeepsMovingAndOnlyAStillWorkerCountsAsStuck) {
    AssetTypes::add({typeid(SlowNote), "slow note",
                     [](const std::string&, std::vector<std::uint8_t> bytes) {
                         std::this_thread::sleep_for(std::chrono::milliseconds(15));
                         return std::make_shared<SlowNote>(SlowNote{std::string(bytes.begin(), bytes.end())});
                     },
                     true});
    std::vector<AssetRequest<SlowNote>> notes;
    for (int i = 0; i < 8; ++i) {
        files::writeText(data.file("slow/" + std::to_string(i) + ".txt"), "note");
        notes.push_back(Assets::loadAsync<SlowNote>("slow/" + std::to_string(i) + ".txt"));
    }
    // Eight reads of 15 ms each outlast a 60 ms limit, yet no single read comes near it.
    EXPECT_TRUE(Assets::settle(60)) << "a worker still finishing files is busy, not stuck";
    Engine::frame(1.0f / 60);
    for (auto& note : notes) EXPECT_TRUE(note.done());
}

} // namespace
} // namespace fm
