// Every input the fuzzers kept (crashes, leaks and hangs once found, and a few seeds that reach each
// handler) replayed through its target, with either compiler and without the fuzzer: none may crash
// or get past the checks to the engine's net, and the world the inputs act on must still stand.
#include "FuzzTargets.h"
#include "FuzzWorld.h"
#include "engine/core/SourceDir.h"
#include "engine/net/Network.h"
#include "engine/storage/Files.h"

#include <algorithm>
#include <filesystem>

#include <gtest/gtest.h>

namespace fm::fuzz {
namespace {

std::vector<std::filesystem::path> keptInputs(const std::string& target) {
    std::vector<std::filesystem::path> out;
    const std::filesystem::path folder = std::filesystem::path(FENMOOR_SOURCE_DIR) / "tests/fuzz/corpus" / target;
    if (std::filesystem::is_directory(folder))
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.is_regular_file()) out.push_back(entry.path());
    std::sort(out.begin(), out.end());
    return out;
}

std::size_t replay(const std::string& name) {
    const Target* target = findTarget(name);
    if (!target) return 0;
    const auto inputs = keptInputs(name);
    target->setUp();
    for (const auto& path : inputs) {
        const auto bytes = files::readBytes(path.string());
        SCOPED_TRACE(path.filename().string());
        const std::size_t before = netFaults().size();
        target->feed(bytes.data(), bytes.size());
        for (std::size_t i = before; i < netFaults().size(); ++i)
            ADD_FAILURE() << path.filename().string() << " reached the net, not a check: " << netFaults()[i];
    }
    return inputs.size();
}

TEST(FuzzReplay, HostTakesEveryKeptGuestMessage) {
    EXPECT_GT(replay("host_messages"), 0u);
    EXPECT_TRUE(Network::isHost());
    EXPECT_EQ(Network::connections().size(), 2u) << "the guest whose messages were fed is still joined";
    endGame();
}

TEST(FuzzReplay, GuestTakesEveryKeptHostMessage) {
    EXPECT_GT(replay("client_messages"), 0u);
    EXPECT_TRUE(Network::isClientConnected());
    endGame();
}

TEST(FuzzReplay, SaveReadersTakeEveryKeptFile) {
    EXPECT_GT(replay("save_files"), 0u);
    EXPECT_TRUE(Network::isHost());
    endGame();
}

TEST(FuzzReplay, RecordReadersTakeEveryKeptRecord) {
    EXPECT_GT(replay("save_records"), 0u);
    EXPECT_TRUE(Network::isHost());
    endGame();
}

} // namespace
} // namespace fm::fuzz
