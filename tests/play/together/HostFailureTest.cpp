// Hosting on a game port that another program holds: the player is told so, in their own language,
// on the screen whose button brings back the title; once the port is free again the same start hosts.
#include "TogetherFixture.h"

#include "engine/net/Network.h"
#include "engine/scene/Object.h"
#include "engine/ui/Text.h"
#include "input/phone/SceneAddresses.h"
#include "input/phone/TransLoader.h"
#include "multiplayer/session/CustomNetworkManager.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace fm::test {
namespace {

/// A listening socket on every address, holding a port the game would host on.
class PortHolder {
public:
    // The zeroed sin_port asks the kernel for any free port, and getsockname then reads back which
    // one it gave. The steps are chained, so if one fails port_ stays 0, which the test checks
    // before it boots the game.
    PortHolder() {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_addr.s_addr = htonl(INADDR_ANY);
        socklen_t size = sizeof at;
        if (fd_ >= 0 && bind(fd_, reinterpret_cast<sockaddr*>(&at), sizeof at) == 0 && listen(fd_, 1) == 0 &&
            getsockname(fd_, reinterpret_cast<sockaddr*>(&at), &size) == 0)
            port_ = ntohs(at.sin_port);
    }
    ~PortHolder() { release(); }
    PortHolder(const PortHolder&) = delete;
    PortHolder& operator=(const PortHolder&) = delete;
    int port() const { return port_; }
    // Setting fd_ to -1 makes a second call do nothing, so the destructor may run after the test
    // has already released the port. port_ keeps its number, so port() still names the freed port.
    void release() {
        if (fd_ >= 0) close(fd_);
        fd_ = -1;
    }

private:
    int fd_ = -1;
    int port_ = 0;
};

// A missing object or Text comes back as a marker holding the path, so a failed comparison prints
// which line was absent instead of dereferencing null.
std::string lineOf(Object& screen, const char* path) {
    Object* line = screen.find(path);
    Text* text = line ? line->get<Text>() : nullptr;
    return text ? text->text : std::string("<no text at ") + path + ">";
}

class HostFailure : public ::testing::TestWithParam<const char*> {};

TEST_P(HostFailure, ATakenPortIsToldAndTheTitleComesBackToTryAgain) {
    GameOptions options;
    options.language = GetParam();
    Game game(options);
    PortHolder holder;
    ASSERT_GT(holder.port(), 0);
    const int discoveryPort = freeLoopbackPort(true);
    bootToTitle(game, holder.port(), discoveryPort);

    ASSERT_TRUE(tapUntil(game, "NewGame", [&] { return shown(game, "Confirm"); }));
    Object* screen = game.find("Disconnected") ? game.find("Disconnected")->find("Screen") : nullptr;
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(tapUntil(game, "Confirm", [&] { return screen->activeInHierarchy(); }))
        << "a host that could not start said nothing";
    game.step(5);
    EXPECT_FALSE(Network::isActive());
    EXPECT_FALSE(CustomNetworkManager::manage->hosting);
    EXPECT_FALSE(CustomNetworkManager::manage->connected);
    EXPECT_EQ(lineOf(*screen, "Card/Title"), TransLoaderHalper::ToTrans(CustomNetworkManager::hostFailedTitle));
    EXPECT_EQ(lineOf(*screen, "Card/Words"), TransLoaderHalper::ToTrans(CustomNetworkManager::hostFailedWords));
    // The two checks above would also pass if ToTrans handed its key back unchanged. For "de" the
    // shown title must therefore differ from the key; for "en" the two may be equal.
    if (std::string(GetParam()) != "en") {
        EXPECT_NE(lineOf(*screen, "Card/Title"), CustomNetworkManager::hostFailedTitle) << "left untranslated";
    }

    // The raw pointer cannot tell when its object is gone, so the wait below watches this Ref turn
    // empty. Don't use screen after the tap.
    Ref<Object> failedScreen(screen);
    ASSERT_TRUE(tapUntil(game, "BackToTitle", [&] { return !failedScreen; })) << "the old scene stayed";
    ASSERT_TRUE(game.waitForScene(scenes::main));
    // This has to come before the second boot, which hosts on the same port number as the failed
    // start.
    holder.release();
    bootToTitle(game, holder.port(), discoveryPort);
    EXPECT_FALSE(CustomNetworkManager::manage->hosting) << "the title came back with the failed start's state";
    createCharacterAndHost(game, "Wren");
    EXPECT_EQ(Network::port(), holder.port());
}

INSTANTIATE_TEST_SUITE_P(Languages, HostFailure, ::testing::Values("en", "de"));

} // namespace
} // namespace fm::test
