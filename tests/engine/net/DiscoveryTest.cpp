// Finding a host over loopback UDP.
#include "engine/net/Discovery.h"

#include "engine/core/Engine.h"
#include "engine/net/NetTypes.h"
#include "engine/platform/Platform.h"
#include "support/FaultWatch.h"
#include "support/PeerGroup.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

namespace fm {
namespace {

/// A UDP port that was free a moment ago.
std::uint16_t freeUdpPort() {
    int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

class DiscoveryTest : public ::testing::Test {
protected:
    void SetUp() override {
        programPort_ = Discovery::port();
        Discovery::setPort(freeUdpPort());
        Discovery::setSearchAddress("127.0.0.1");
    }
    void TearDown() override {
        Discovery::stop();
        Discovery::setPort(programPort_);
        Discovery::setSearchAddress("255.255.255.255");
    }
    std::uint16_t programPort_ = 0;
    std::vector<DiscoveryAnswer> searchFor(int frames) {
        std::vector<DiscoveryAnswer> answers;
        auto id = Discovery::found().subscribe([&](const DiscoveryAnswer& a) { answers.push_back(a); });
        Discovery::search();
        for (int i = 0; i < frames && answers.empty(); ++i) Engine::frame(1.0f / 60);
        Discovery::found().unsubscribe(id);
        return answers;
    }
    test::FaultWatch faults;
};

TEST_F(DiscoveryTest, AnAdvertisingHostAnswersWithItsAddressPortAndId) {
    ASSERT_TRUE(Discovery::advertise(4321));
    auto answers = searchFor(600);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].address, "127.0.0.1");
    EXPECT_EQ(answers[0].port, 4321);
    EXPECT_EQ(answers[0].serverId, Discovery::serverId());
    EXPECT_NE(Discovery::serverId(), 0u);
}

TEST_F(DiscoveryTest, OnlyRequestsWithTheSharedHandshakeAreAnswered) {
    ASSERT_TRUE(Discovery::advertise(4321));
    int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in host{};
    host.sin_family = AF_INET;
    host.sin_port = htons(Discovery::port());
    host.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    auto ask = [&](std::uint64_t handshake) {
        std::uint8_t request[9];
        for (int i = 0; i < 8; ++i) request[i] = static_cast<std::uint8_t>(handshake >> (8 * i));
        request[8] = 1;
        ::sendto(fd, request, sizeof request, 0, reinterpret_cast<sockaddr*>(&host), sizeof host);
        std::uint8_t reply[512];
        for (int i = 0; i < 30; ++i) {
            Engine::frame(1.0f / 60);
            if (::recv(fd, reply, sizeof reply, MSG_DONTWAIT) > 0) return true;
        }
        return false;
    };
    EXPECT_FALSE(ask(Discovery::handshake() + 1));
    EXPECT_TRUE(ask(Discovery::handshake()));
    ::close(fd);
}

TEST_F(DiscoveryTest, TheAdvertisedAddressComesFromThePlatform) {
    Platform::setLocalIPv4Addresses(std::vector<std::string>{"10.1.2.3", "192.168.0.4"});
    EXPECT_EQ(Discovery::localAddress(), "10.1.2.3");
    Platform::setLocalIPv4Addresses(std::vector<std::string>{});
    EXPECT_EQ(Discovery::localAddress(), "127.0.0.1");
    Platform::setLocalIPv4Addresses(std::nullopt);
}

// Test programs run side by side, each hosting and joining its own games over loopback. A guest started
// by this program finds this program's host; a guest of another program, even one searching the very
// same port, is never answered, and the host's rounds do not wait on its requests beyond reading them.
TEST(DiscoveryBetweenPrograms, AGuestFindsOnlyTheHostOfItsOwnProgram) {
    if (!test::peerRole().empty()) {
        test::PeerChild& me = test::PeerChild::get();
        Discovery::setSearchAddress("127.0.0.1");
        auto id =
            Discovery::found().subscribe([&](const DiscoveryAnswer& a) { me.report("found", std::to_string(a.port)); });
        Discovery::search();
        // Long enough for a few requests, at one every 3 seconds.
        for (int i = 0; i < 400; ++i) me.step();
        Discovery::found().unsubscribe(id);
        Discovery::stop();
        me.report("searched");
        me.finish();
        return;
    }
    ASSERT_TRUE(Discovery::advertise(4321));
    test::PeerGroup group([] { Engine::frame(1.0f / 60); });
    group.start("own");
    // Started as another program's peer would be: the same discovery port, but not this program's handshake.
    const std::string handshake = std::getenv("FENMOOR_DISCOVERY_HANDSHAKE");
    ::unsetenv("FENMOOR_DISCOVERY_HANDSHAKE");
    group.start("stranger");
    ::setenv("FENMOOR_DISCOVERY_HANDSHAKE", handshake.c_str(), 1);
    EXPECT_TRUE(group.runUntil([&] { return group.finished("own") && group.finished("stranger"); }, 600));
    EXPECT_EQ(group.value("own", "found"), "4321");
    EXPECT_TRUE(group.reported("stranger", "searched"));
    EXPECT_FALSE(group.reported("stranger", "found"));
    EXPECT_EQ(group.wait("own"), 0);
    EXPECT_EQ(group.wait("stranger"), 0);
    Discovery::stop();
}

} // namespace
} // namespace fm
