// The save manager's entries from the rest of the game: the ways out of a game, the pause menu's save,
// and the records that network play loads once it has started.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/net/Network.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Scene.h"
#include "input/phone/RefreshBackToOriginalScene.h"
#include "interaction/carry/CarrySave.h"
#include "multiplayer/session/MultiplayerLoadWindow.h"
#include "presentation/audio/SoundManager.h"
#include "presentation/photos/PhotoManager.h"
#include "save/LoadGameWindow.h"
#include "save/SaveLoad.h"
#include "time/weather/WeatherSave.h"
#include "townlife/board/BulletinBoard.h"
#include "townlife/museum/MuseumManager.h"

namespace fm {
namespace {
void cantPress() {
    if (SoundManager* sounds = SoundManager::Instance) sounds->play2DSound(sounds->find("error_bonk"));
}

SaveAndLoad* saver() { return SaveLoad::saveOrLoad ? SaveLoad::saveOrLoad->newFileSaver.get() : nullptr; }
} // namespace

void SaveLoad::openLoadWindow() {
    LoadGameWindow* window = LoadGameWindow::window;
    if (!window) window = Scene::current().findObjectOfType<LoadGameWindow>(true);
    if (!window) fail("there is no slot list in this scene");
    window->open(false);
}

bool SaveLoad::savingInProgress() { return saveOrLoad && saveOrLoad->isSaving; }

void SaveLoad::quitGame() {
    if (savingInProgress()) return cantPress();
    // Quitting from a game is closing the window: the app is paused (and saved) first.
    Platform::deliverAppPause(true);
    Engine::quit();
}

void SaveLoad::returnToMenu() {
    if (!saveOrLoad) return RefreshBackToOriginalScene::enterResetScene();
    if (saveOrLoad->isSaving) return cantPress();
    if (saveOrLoad->leaving_) return;
    saveOrLoad->leaving_ = true;
    saveOrLoad->startRoutine(saveOrLoad->returnToMenuRoutine(), "returnToMenu");
}

Routine SaveLoad::returnToMenuRoutine() {
    if (Network::isActive() && !Network::isHost()) {
        // A client's own records go into its slot before it leaves; the host's world is the host's.
        savePlayerBeforeLeaving();
    } else if (SaveAndLoad* s = saver(); s && Network::isHost() && s->maySave()) {
        // The host's last moments since the autosave are kept too (nothing is written from the mine).
        s->saveNow(true);
    }
    Network::stop();
    co_await nextFrame();
    RefreshBackToOriginalScene::enterResetScene();
}

void SaveLoad::saveFromPauseMenu() {
    SaveAndLoad* s = saver();
    if (!s || !s->maySave()) return cantPress();
    s->SaveGame(Network::isHost(), true, false, false, false, true);
}

void SaveLoad::savePlayerBeforeLeaving() {
    if (SaveAndLoad* s = saver(); s && s->maySave()) s->saveNow(false, true);
}

void SaveLoad::LoadInvForMultiplayer() {
    SaveLoad* manager = saveOrLoad;
    if (!manager) return;
    const MultiplayerLoadWindow* join = MultiplayerLoadWindow::load;
    if (join && join->characterSelectedOnWindow) {
        manager->newFileSaver->LoadInvForMultiplayerConnect();
        return;
    }
    // A new character: it keeps its records in a slot of its own from now on.
    manager->newFileSaver->loaded.reset();
    if (manager->findAFreeSlotForNewSave()) {
        manager->newFileSaver->recordsLoaded = true;
    } else {
        log::warn("every save slot is taken: this character will not be saved");
        manager->newFileSaver->recordsLoaded = false;
    }
}

void SaveLoad::loadVehicles() {
    // The island's vehicles come back with the host's other records ("vehicleInfo", VehicleSave), once
    // the world-sharing object runs: nothing is spawned before the network can share it.
}
void SaveLoad::loadBulletinBoard() {
    // The host's board starts empty; the slot's "bboard" record fills it with the rest of the host's
    // records, and the board's lamp pins the first announcement on a board that stays empty.
    if (BulletinBoard* board = BulletinBoard::board) board->onLocalConnect();
}
void SaveLoad::loadDropsAndCarriedObjects() {}
void SaveLoad::loadMapMarkersAndWeather() {
    // The last of the host's start: every record of the world is in place, so saving may begin.
    if (SaveAndLoad* s = saver()) {
        s->applyRecords(LoadMoment::HostStarted);
        s->recordsLoaded = true;
    }
    WeatherSave::afterHostLoad();
    CarrySave::afterHostLoad(CarrySave::takeNewIsland());
}
void SaveLoad::loadPrivateStash() {
    if (SaveAndLoad* s = saver(); s && Network::isHost()) s->applyRecords(LoadMoment::ClientStarted);
}
void SaveLoad::loadPhotosAsClient() {
    // A guest's frames wait for the host's pictures; its own album came with its records.
    MuseumManager::clearPaintingsForClient();
    if (PhotoManager* photos = PhotoManager::manage) photos->populatePhotoButtons();
}

} // namespace fm
