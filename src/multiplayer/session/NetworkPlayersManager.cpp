/*
 * Keeps the list of remote characters and redraws the player window from it. Joins, departures and
 * changes of the player limit all end in refreshButtons, which hands each slot its index in
 * connectedChars; KickPlayer takes such an index as its id. Pausing rests on one shared flag:
 * pauseButton flips it together with the time scale, and pauseRoutine watches it frame by frame
 * and takes the paused screen down once it is false.
 */
#include "multiplayer/session/NetworkPlayersManager.h"

#include "engine/core/Fault.h"
#include "engine/core/Time.h"
#include "engine/net/Discovery.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Registry.h"
#include "input/InputMaster.h"
#include "input/phone/TransLoader.h"
#include "items/catalogue/Inventory.h"
#include "looks/equip/EquipItemToChar.h"
#include "multiplayer/session/CustomNetworkManager.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "presentation/map/RenderMap.h"
#include "save/SaveLoad.h"
#include "time/RealWorldTimeLight.h"
#include "ui/journal/MenuButtonsTop.h"
#include "ui/notifications/NotificationManager.h"
#include "ui/title/TitleMenu.h"

#include <algorithm>

namespace fm {

NetworkPlayersManager* NetworkPlayersManager::manage = nullptr;

void NetworkPlayersManager::onCreate() {
    manage = this;
    if (closeButton)
        closeButton->onButtonPress.subscribe(this, [this] {
            if (multiplayerWindow) multiplayerWindow->setActive(false);
        });
}

void NetworkPlayersManager::onStart() {
    refreshButtons();
    if (openButton) openButton->onButtonPress.subscribe(this, [this] { openMultiplayerOptions(); });
    // pauseButton is a toggle, so this button and the resume button each test isGamePaused first;
    // a press in the wrong state would otherwise do the opposite of what the button offers.
    if (pauseGameButton)
        pauseGameButton->onButtonPress.subscribe(this, [this] {
            if (multiplayerWindow) multiplayerWindow->setActive(false);
            if (!isGamePaused) pauseButton();
        });
    if (resumeButton)
        resumeButton->onButtonPress.subscribe(this, [this] {
            if (isGamePaused) pauseButton();
        });
    if (fewerPlayersButton) fewerPlayersButton->onButtonPress.subscribe(this, [this] { changeMaxPlayers(-1); });
    if (morePlayersButton) morePlayersButton->onButtonPress.subscribe(this, [this] { changeMaxPlayers(1); });
}

void NetworkPlayersManager::changeMaxPlayers(int step) {
    // The sum is passed on without a range check here; refreshButtons then reads the setting back,
    // so the window shows the stored value and not the requested one.
    CustomNetworkManager::setMaxPlayersSetting(CustomNetworkManager::maxPlayersSetting() + step);
    refreshButtons();
}

void NetworkPlayersManager::onFrame() {
    if (!openButton) return;
    // The button sits on the chat's layer, above the windows: it steps aside while any window is up.
    const Inventory* pockets = Inventory::instance();
    const bool windowUp = (pockets && pockets->isMenuOpen()) || RenderMap::mapOpen() ||
                          (MenuButtonsTop::menu && MenuButtonsTop::menu->subMenuOpen);
    const bool inPlay =
        Network::isHost() && !windowUp && !(TitleMenu::menu && TitleMenu::menu->object().activeInHierarchy());
    if (openButton->object().activeSelf() != inPlay) openButton->object().setActive(inPlay);
}

void NetworkPlayersManager::onDestroy() {
    // Another instance may have taken over manage since, and its pointer must survive this one's
    // end.
    if (manage == this) manage = nullptr;
}

namespace {
std::string nameOf(const CharMovement& character) {
    const EquipItemToChar* equip = character.get<EquipItemToChar>();
    return equip ? equip->playerName.get() : std::string{};
}
} // namespace

void NetworkPlayersManager::refreshButtons() {
    // Dead references go first: the loop below dereferences entries without a check, and the
    // remaining players close up to the lowest slots. With two players and four slots, slots 0 and
    // 1 are filled and 2 and 3 emptied.
    std::erase_if(connectedChars, [](const Ref<CharMovement>& c) { return !c; });
    for (std::size_t i = 0; i < playerButttons.size(); ++i) {
        if (!playerButttons[i]) continue;
        if (i < connectedChars.size())
            playerButttons[i]->FillSlot(nameOf(*connectedChars[i]), static_cast<int>(i));
        else
            playerButttons[i]->EmptySlot();
    }
    const int most = CustomNetworkManager::maxPlayersSetting();
    if (maxPlayersText) maxPlayersText->setText(std::to_string(most));
    if (fewerPlayersButton) fewerPlayersButton->object().setActive(most > CustomNetworkManager::fewestPlayersAllowed);
    if (morePlayersButton) morePlayersButton->object().setActive(most < CustomNetworkManager::mostPlayersAllowed);
    // Time stands still for everyone on the host: only a player alone may stop it.
    if (pauseGameButton) pauseGameButton->object().setActive(connectedChars.empty());
    // Only a present manager that reports no LAN game ends the refresh here; with no manager at
    // all the address is still shown.
    if (CustomNetworkManager::manage && !CustomNetworkManager::manage->checkIfLanGame()) return;
    const std::string address = GetLocalIPAddress();
    if (localIp) localIp->setText(address);
    if (!address.empty() && LANIPField) LANIPField->setActive(true);
}

// The player's own character never enters the list, and a character already listed is not added
// twice, but in both cases the window is still refreshed.
void NetworkPlayersManager::addPlayer(CharMovement& newChar) {
    const bool own = newChar.isLocalPlayer();
    const bool listed = std::any_of(connectedChars.begin(), connectedChars.end(),
                                    [&](const Ref<CharMovement>& c) { return c.get() == &newChar; });
    if (!own && !listed) connectedChars.emplace_back(&newChar);
    // A friend arriving finds the island running.
    if (!own && isGamePaused) pauseButton();
    // Hidden at once, because the refresh that would also hide it may wait several frames for the
    // name.
    if (pauseGameButton && !own) pauseGameButton->object().setActive(false);
    startRoutine(refreshWhenNamed(Ref<CharMovement>(&newChar)));
}

// Checks once a frame until the character's name has arrived, so the slot is not filled too early.
// The character is held as a Ref and tested after every wait, since it may be gone by then. One
// without an EquipItemToChar has no name to wait for and is shown with an empty one.
Routine NetworkPlayersManager::refreshWhenNamed(Ref<CharMovement> character) {
    for (;;) {
        if (!character) co_return;
        const EquipItemToChar* equip = character->get<EquipItemToChar>();
        if (!equip || equip->nameHasBeenUpdated) break;
        co_await nextFrame();
    }
    refreshButtons();
}

void NetworkPlayersManager::removePlayer(CharMovement& newChar) {
    std::erase_if(connectedChars, [&](const Ref<CharMovement>& c) { return c.get() == &newChar; });
    // When the last remote player goes, this also brings the pause button back.
    refreshButtons();
}

std::string NetworkPlayersManager::GetLocalIPAddress() {
    const auto addresses = Platform::localIPv4Addresses();
    return addresses.empty() ? std::string{} : addresses.front();
}

void NetworkPlayersManager::KickPlayer(int id) {
    if (id < 0 || id >= static_cast<int>(connectedChars.size()) || !connectedChars[id]) return;
    CharMovement& character = *connectedChars[id];
    const ConnectionId owner = character.identity() ? character.identity()->owner() : kNoConnection;
    // A character without a connection, or one owned by the host itself, cannot be kicked.
    if (owner == kNoConnection || owner == kHostConnection) return;
    character.TargetKick(owner);
    // A client that does not go (it was saving, or it ignores us) is let go by the host.
    invoke(10.0, [owner] {
        if (Network::isHost() && Network::playerObject(owner)) Network::disconnect(owner);
    });
}

void NetworkPlayersManager::openMultiplayerOptions() {
    if (multiplayerWindow) multiplayerWindow->setActive(true);
    refreshButtons();
}

void NetworkPlayersManager::openSinglePlayerOptions() {
    if (singlePlayerOptions) singlePlayerOptions->setActive(true);
}

void NetworkPlayersManager::pauseButton() {
    if (!isGamePaused) {
        Time::setTimeScale(0);
        // Set before the routine starts, because its loop runs only while the flag is true.
        isGamePaused = true;
        startRoutine(pauseRoutine(), "pause");
    } else {
        Time::setTimeScale(1);
        isGamePaused = false;
    }
}

Routine NetworkPlayersManager::pauseRoutine() {
    if (gamePausedScreen) gamePausedScreen->setActive(true);
    // The paused screen counts as a window: the player neither walks nor acts behind it.
    if (MenuButtonsTop::menu) MenuButtonsTop::menu->closed = false;
    // Without this frame's wait, the press that paused the game could also be read below as the
    // one that resumes it.
    co_await nextFrame();
    // The flag can also be cleared from outside, by the resume button or by a player joining;
    // every way out reaches the same clean-up below.
    while (isGamePaused) {
        const InputMaster* input = InputMaster::input;
        if (input && (input->UISelectActiveConfirmButton() || input->UICancel())) pauseButton();
        co_await nextFrame();
    }
    if (gamePausedScreen) gamePausedScreen->setActive(false);
    if (MenuButtonsTop::menu) MenuButtonsTop::menu->closeButtonDelay(MenuButtonsTop::closeCoolDown);
}

void NetworkPlayersManager::saveButton() {
    if (RealWorldTimeLight::IsLocalPlayerInside()) {
        if (NotificationManager::manage)
            NotificationManager::manage->createChatNotification(
                TransLoaderHalper::ToTrans("You must be outside to save"), true);
        return;
    }
    SaveLoad::saveFromPauseMenu();
}

REGISTER_BEHAVIOUR(NetworkPlayersManager)

} // namespace fm
