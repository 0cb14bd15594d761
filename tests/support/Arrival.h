#pragma once
// A new island opens with its arrival: the airship flight, the narrated lines, the guide's welcome on
// the dock and journal and map handed over. Scenarios about something else play it through by the
// real keys and then stand the player ashore, so the welcome is over before their own part begins.
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "looks/creation/CharacterCreatorScript.h"
#include "multiplayer/session/CustomNetworkManager.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "presentation/title/TitleIslandWait.h"
#include "residents/ConversationManager.h"
#include "support/Game.h"
#include "town/TownManager.h"
#include "town/arrival/FirstConnectAirShip.h"
#include "trade/received/GiftedItemWindow.h"
#include "ui/title/TitleMenu.h"

#include <functional>

namespace fm::test {

/// From the title: a new island made with the creator's own choices and hosted on a free port, by
/// the title's and the creator's buttons. False when a screen does not come in time.
inline bool hostNewIslandFromTitle(Game& game) {
    if (!game.waitFor(
            [] { return TitleIslandWait::islandReady() && TitleMenu::menu && TitleMenu::menu->newGameButton; }, 3000))
        return false;
    TitleMenu::menu->newGameButton->press();
    if (!game.waitFor([] { return CharacterCreatorScript::create && CharacterCreatorScript::create->isOpen; }, 120))
        return false;
    CustomNetworkManager::manage->gamePort = freeLoopbackPort();
    return game.tap(&CharacterCreatorScript::create->confirmButton->object());
}

/// Clicks once: the line showing goes on, or the received-items window takes the item shown. A talk
/// that offers choices (the guide's "about the town") is left by the cancel key instead.
inline void clickOnce(const std::function<void()>& step) {
    const ConversationManager* talk = ConversationManager::manage;
    const bool choosing = talk && talk->inOptionScreen && !talk->optionButtons.empty();
    const char* control = choosing ? "<Keyboard>/escape" : "<Mouse>/leftButton";
    Input::simulate(control, 1);
    step();
    step();
    Input::simulate(control, 0);
    step();
}

/// A line or a gift waits for a click: the talk's window, or the received-items window, shows.
inline bool waitsForClick() {
    const ConversationManager* runner = ConversationManager::manage;
    const bool line = ConversationManager::IsConversationActive() && runner && runner->conversationWindow &&
                      runner->conversationWindow->activeInHierarchy();
    return line || GiftedItemWindow::windowOpen();
}

/// Nothing of the welcome is showing: no talk, no received-items window.
inline bool welcomeQuiet() { return !ConversationManager::IsConversationActive() && !GiftedItemWindow::windowOpen(); }

/// Plays the arrival of a new island through, clicking on every line and gift, until the journal and
/// map are the player's and the airship has gone; the player is then stood ashore where the guide
/// waits, and the guide's words there are clicked through too. False when it does not end in time.
inline bool playThroughArrival(const std::function<void()>& step, int maxFrames = 9000) {
    int frames = 0;
    const auto clickUntil = [&](const std::function<bool()>& done) {
        for (; !done(); frames += 20) {
            if (frames > maxFrames) return false;
            if (waitsForClick()) clickOnce(step);
            for (int i = 0; i < 17; ++i) step();
        }
        return true;
    };
    if (!clickUntil([] { return TownManager::journalUnlocked() && !TownManager::firstConnectPending(); })) return false;
    if (!clickUntil(welcomeQuiet)) return false;
    for (int i = 0; i < 10; ++i) step();
    if (!clickUntil(welcomeQuiet)) return false;
    // Ashore: where the guide keeps watch over the landing, which lets the walls of the dock go.
    NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    CharMovement* player = sharer ? sharer->localChar.get() : nullptr;
    if (FirstConnectAirShip::connect && player) {
        const vec3 ashore = FirstConnectAirShip::guideWorkSpot() + vec3(1.5f, 0.5f, 0);
        player->object().setPosition(ashore);
        if (Rigidbody* body = player->MyRigidBody.get()) body->teleport(ashore);
    }
    return clickUntil([] { return !FirstConnectAirShip::connect && welcomeQuiet(); });
}

/// A new island hosted from the title and its arrival played through: the player stands ashore by
/// the guide with journal and map. False when a step does not come in time.
inline bool hostNewIslandAndArrive(Game& game) {
    if (!hostNewIslandFromTitle(game)) return false;
    const auto landed = [] { return NetworkMapSharer::Instance && NetworkMapSharer::Instance->localChar; };
    return game.waitFor(landed, 1200) && playThroughArrival([&] { game.step(); });
}

} // namespace fm::test
