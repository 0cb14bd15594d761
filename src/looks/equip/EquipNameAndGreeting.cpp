// A character's name on every peer: the floating tag over other players (as the options say), and
// the notes when a player joins or leaves.
#include "engine/core/Fault.h"
#include "engine/scene/Object.h"
#include "input/phone/TransLoader.h"
#include "looks/creation/CharacterCreatorScript.h"
#include "looks/equip/EquipItemToChar.h"
#include "multiplayer/session/NameTag.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "presentation/map/RenderMap.h"
#include "ui/notifications/NotificationManager.h"
#include "ui/options/OptionsMenu.h"

#include <fmt/format.h>

namespace fm {

std::string EquipItemToChar::greeting(const std::string& pattern, const std::string& value) {
    std::string text = TransLoaderHalper::ToTrans(pattern);
    if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
    return text;
}

void EquipItemToChar::onCmdSendName(std::string name) {
    if (name.size() > maxNameBytes) return refuse(CmdSendName.name(), fmt::format("a name of {} bytes", name.size()));
    // Everyone here is listed, greeted and tagged once named; a player who sends no name is not left
    // nameless (the empty name is the variable's own start, so storing it would name nobody).
    if (name.empty()) name = CharacterCreatorScript::defaultPlayerName;
    playerName = name;
}

void EquipItemToChar::onChangeName(const std::string&, const std::string& newName) {
    nameHasBeenUpdated = true;
    playerName = newName;
    if (!isLocalPlayer()) {
        RenderMap::changeMapIconName(object(), newName);
        setNameTagOnOff();
    }
}

void EquipItemToChar::setNameTagOnOff() {
    if (isLocalPlayer()) return;
    if (!myNameTag) myNameTag = NameTag::createFor(object());
    if (!myNameTag) return;
    bool on = OptionsMenu::options && OptionsMenu::options->nameTagsOn;
    if (on)
        myNameTag->turnOn(playerName);
    else
        myNameTag->turnOff();
}

void EquipItemToChar::listenToNameTagSwitch() {
    if (OptionsMenu::options && !nameTagListening_) {
        OptionsMenu::options->nameTagSwitch.subscribe(this, [this] { setNameTagOnOff(); });
        nameTagListening_ = true;
    }
}

void EquipItemToChar::onStartServer() { startRoutine(announceWhenNamed()); }

Routine EquipItemToChar::announceWhenNamed() {
    co_await until([this] { return nameHasBeenUpdated; });
    if (isLocalPlayer()) co_return; // the host does not greet itself
    std::string island = NetworkMapSharer::Instance ? NetworkMapSharer::Instance->islandName.get() : std::string{};
    RpcCharacterJoinedPopup(playerName.get(), island);
}

void EquipItemToChar::onRpcCharacterJoinedPopup(std::string name, std::string island) {
    if (!NotificationManager::manage) return;
    NotificationManager::manage->makeTopNotification(isLocalPlayer() ? greeting("Welcome to {0}", island)
                                                                     : greeting("{0} has joined", name));
}

void EquipItemToChar::onDisable() {
    if (nameHasBeenUpdated && NotificationManager::manage && !playerName.get().empty())
        NotificationManager::manage->makeTopNotification(greeting("{0} has left", playerName));
    if (myNameTag) myNameTag->turnOff();
}

} // namespace fm
