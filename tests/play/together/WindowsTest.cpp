// The session's windows as a player sees them: the join menu from the title, then, hosting, the chat
// line opened by its key and the players window; and the screen of a lost host. Each is left as a
// picture in build/shots for a look, and every part of each lies inside the screen.
#include "TogetherFixture.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/net/Network.h"
#include "engine/scene/Object.h"
#include "engine/ui/Rect.h"
#include "multiplayer/chat/ChatBox.h"
#include "multiplayer/session/NetworkPlayersManager.h"
#include "support/FaultWatch.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

// Every shown rectangle of the branch inside the window.
void expectInsideScreen(Object& root, glm::vec2 screen) {
    std::vector<Object*> stack{&root};
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        if (!o->activeInHierarchy()) continue;
        if (const UiRect* rect = o->get<UiRect>()) {
            const auto corners = rect->worldCorners();
            for (const auto& c : corners) {
                EXPECT_GE(c.x, -0.5f) << o->name;
                EXPECT_GE(c.y, -0.5f) << o->name;
                EXPECT_LE(c.x, screen.x + 0.5f) << o->name;
                EXPECT_LE(c.y, screen.y + 0.5f) << o->name;
            }
        }
        for (Object* child : o->children()) stack.push_back(child);
    }
}

TEST(TogetherWindows, JoinMenuChatPlayersAndLostHost) {
    FaultWatch faults;
    Game game({.drawing = true});
    bootToTitle(game, freeLoopbackPort(), freeLoopbackPort(true));
    const glm::vec2 screen{1280, 720};

    ASSERT_TRUE(tapUntil(game, "JoinGame", [&] { return shown(game, "Search"); }));
    game.step(10);
    game.screenshot("together_join_menu");
    expectInsideScreen(*game.find("JoinMenu"), screen);
    ASSERT_TRUE(game.tap("LeaveJoin"));
    ASSERT_TRUE(game.waitFor([&] { return shown(game, "MenuButtons") && !shown(game, "Search"); }, 30));

    createCharacterAndHost(game, "Wren");
    ASSERT_TRUE(game.waitFor([] { return playerOf(kHostConnection) != nullptr; }, 600));
    game.step(240);
    game.press("t"); // the chat key
    ASSERT_TRUE(game.waitFor([&] { return shown(game, "Entry"); }, 10));
    game.step(5);
    game.screenshot("together_chat");
    expectInsideScreen(*game.find("ChatWindow"), screen);
    // A line said shows in the log, above the entry and the quick bar.
    for (const char* line : {"the tide is out", "bring a bucket"}) {
        if (!shown(game, "Entry")) game.press("t");
        ASSERT_TRUE(game.waitFor([&] { return shown(game, "Entry"); }, 30));
        Input::simulateText(line);
        game.step();
        game.press("enter");
        game.step(10);
    }
    ASSERT_TRUE(game.waitFor([&] { return shown(game, "Log") && ChatBox::chat->chatLog.size() == 2; }, 60));
    game.step(30);
    game.screenshot("together_chat_log");
    // Its place is its own, whatever the pockets did to it before it woke.
    EXPECT_EQ(game.find("Log")->get<UiRect>()->anchoredPosition, glm::vec2(24, 222));
    expectInsideScreen(*game.find("Log"), screen);

    NetworkPlayersManager::manage->openMultiplayerOptions();
    game.step(5);
    game.screenshot("together_players");
    expectInsideScreen(*game.find("PlayersWindow"), screen);
    ASSERT_TRUE(game.tap("ClosePlayers"));
    game.step(2);
    EXPECT_FALSE(shown(game, "PlayersWindow"));

    // Alone on the island the host may pause from the players window; the paused screen's button, or
    // the back key, carries on.
    for (const char* resume : {"button", "escape"}) {
        ASSERT_TRUE(tapUntil(game, "PlayersButton", [&] { return shown(game, "PlayersWindow"); })) << resume;
        game.step(2);
        ASSERT_TRUE(shown(game, "PausePlayers")) << resume;
        ASSERT_TRUE(game.tap("PausePlayers")) << resume;
        ASSERT_TRUE(game.waitFor([&] { return shown(game, "CarryOn"); }, 10)) << resume;
        game.step(5);
        EXPECT_FALSE(shown(game, "PlayersWindow")) << resume;
        EXPECT_EQ(Time::timeScale(), 0.0f) << resume;
        EXPECT_TRUE(NetworkPlayersManager::manage->isGamePaused) << resume;
        if (std::string(resume) == "button") {
            game.screenshot("together_paused");
            expectInsideScreen(*game.find("GamePaused"), screen);
            ASSERT_TRUE(game.tap("CarryOn"));
        } else {
            game.press("escape");
        }
        ASSERT_TRUE(game.waitFor([&] { return !shown(game, "CarryOn"); }, 10)) << resume;
        EXPECT_EQ(Time::timeScale(), 1.0f) << resume;
        EXPECT_FALSE(NetworkPlayersManager::manage->isGamePaused) << resume;
        game.step(20);
    }

    game.find("Disconnected")->find("Screen")->setActive(true);
    game.step(5);
    game.screenshot("together_lost_host");
    expectInsideScreen(*game.find("Disconnected"), screen);
}

} // namespace
} // namespace fm::test
