/*
 * Names on a label the character that will join, and opens the slot list in joining mode when its
 * button is pressed. The choice is held by the join window and the save manager, not here. Each
 * frame compares it with shownSlot_, and the player's record is read again only when the two
 * differ.
 */
#include "save/JoinCharacterButton.h"

#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "input/phone/TransLoader.h"
#include "multiplayer/session/MultiplayerLoadWindow.h"
#include "save/LoadGameWindow.h"
#include "save/SaveLoad.h"

namespace fm {
namespace {
/// The slot of the character picked to join with, or -1 for a new one.
int pickedSlot() {
    const MultiplayerLoadWindow* join = MultiplayerLoadWindow::load;
    const SaveLoad* manager = SaveLoad::saveOrLoad;
    return join && manager && join->characterSelectedOnWindow ? manager->saveSlotToLoad : -1;
}
} // namespace

void JoinCharacterButton::onCreate() {
    if (button)
        button->onButtonPress.subscribe(this, [] {
            LoadGameWindow* list = LoadGameWindow::window;
            // LoadGameWindow::window is set in that window's onCreate, so the scene is searched
            // when this has not run yet.
            if (!list) list = Scene::current().findObjectOfType<LoadGameWindow>(true);
            if (list) list->open(true);
        });
}

void JoinCharacterButton::onEnable() {
    // Neither a slot number nor the -1 of a new character, so the label counts as out of date.
    shownSlot_ = -2;
    refresh();
}

void JoinCharacterButton::onFrame() {
    if (pickedSlot() != shownSlot_) refresh();
}

void JoinCharacterButton::refresh() {
    shownSlot_ = pickedSlot();
    if (!label) return;
    std::string name;
    if (shownSlot_ >= 0)
        if (auto inv = SaveAndLoad::LoadPlayerDetailsForFileButton(shownSlot_)) name = inv->playerName;
    label->setText(name.empty() ? TransLoaderHalper::ToTrans("Join as a new character")
                                : fmt::format("{} {}", TransLoaderHalper::ToTrans("Joining as"), name));
}

REGISTER_BEHAVIOUR(JoinCharacterButton)

} // namespace fm
