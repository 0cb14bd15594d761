/*
 * Turns the press and release of the use button into opening and shutting the held book. Both
 * openBook and closeBook guard on bookOpen, so a repeated call does nothing, and both play their
 * sound before ownBook limits the rest to the holder's own peer. Machine manuals and creature
 * books act once, at those two moments. A plant book instead sets plantBookOpen, which a routine
 * started in onStart watches every frame to keep the page in step with the tile ahead.
 */
#include "tools/UseBook.h"

#include "animals/AnimalManager.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "input/phone/TransLoader.h"
#include "interaction/CharInteract.h"
#include "items/catalogue/Inventory.h"
#include "player/CharMovement.h"
#include "presentation/audio/ASound.h"
#include "presentation/audio/SoundManager.h"
#include "ui/book/BookWindow.h"
#include "world/grid/WorldManager.h"
#include "world/objects/TileObjectGrowthStages.h"
#include "world/objects/TileObjectSettings.h"

namespace fm {

REGISTER_BEHAVIOUR(UseBook)

namespace {
ASound* pageSound(Object& on, const char* clip, float volume) {
    auto* sound = on.add<ASound>();
    sound->myClipsPath = {clip};
    sound->volume = volume;
    sound->pitchLow = 0.95f;
    sound->pitchHigh = 1.08f;
    return sound;
}
void playAt(ASound* sound, const Object& at) {
    if (sound && SoundManager::Instance) SoundManager::Instance->playASoundAtPoint(sound, at.position());
}
} // namespace

void UseBook::onCreate() {
    myChar = getInParents<CharMovement>();
    use_.find(object());
    // A sound already assigned is kept; the default is built only when the reference is empty.
    if (!openBookSound) openBookSound = pageSound(object(), "sounds/game/book_open.json", 0.25f);
    if (!closeBookSound) closeBookSound = pageSound(object(), "sounds/game/book_close.json", 0.22f);
}

void UseBook::onStart() {
    // The book's kind is set just after it is made, so the page routine starts here.
    if (isPlantBook) startRoutine(plantBookRoutine(), "plantBook");
}

void UseBook::onFrame() {
    const int edge = use_.edge();
    if (edge == 1) openBook();
    if (edge == -1) closeBook();
}

// A book destroyed while open must still shut, or the creature manager's flags, which live outside
// the book, would stay raised. For a closed book this does nothing.
void UseBook::onDestroy() { closeBook(); }

bool UseBook::ownBook() const { return myChar && myChar->isLocalPlayer(); }

void UseBook::openBook() {
    if (bookOpen) return;
    bookOpen = true;
    playAt(openBookSound.get(), object());
    if (!ownBook()) return;
    if (isMachineManual && BookWindow::book) BookWindow::book->openBook();
    if (isPlantBook) plantBookOpen = true;
    showCreatureNames(true);
}

// Comparing with the current flag first means the event is raised only on a real change; for a
// book of neither kind both branches are skipped.
void UseBook::showCreatureNames(bool on) {
    AnimalManager* animals = AnimalManager::manage;
    if (!animals) return;
    if (isBugBook && animals->bugBookOpen != on) {
        animals->bugBookOpen = on;
        animals->lookAtBugBook.raise();
    }
    if (isFishBook && animals->fishBookOpen != on) {
        animals->fishBookOpen = on;
        animals->lookAtFishBook.raise();
    }
}

void UseBook::closeBook() {
    if (!bookOpen) return;
    bookOpen = false;
    playAt(closeBookSound.get(), object());
    if (!ownBook()) return;
    // The page goes with the book, also when the book is put away while open.
    if ((isMachineManual || isPlantBook) && BookWindow::book) BookWindow::book->closeBook();
    plantBookOpen = false;
    showCreatureNames(false);
}

bool UseBook::hasPage(const TileObjectSettings* rules) {
    // Building sites grow through stages too, but they are no plants.
    return rules && rules->growthStages > 0 && !rules->growth.isADeed;
}

UseBook::PlantPage UseBook::plantPage(const TileObjectSettings& plant, int stage) {
    auto tr = [](const std::string& s) { return TransLoaderHalper::ToTrans(s); };
    const Inventory* catalogue = Inventory::instance();
    // A negative harvest item means the plant yields none; crop then stays null, which shortens
    // the title and leaves a grown plant's text empty.
    const int harvest = TileObjectGrowthStages(plant).harvestItem();
    const InventoryItem* crop = catalogue && harvest >= 0 ? catalogue->item(harvest) : nullptr;
    PlantPage page;
    page.title = crop ? tr(crop->getInvItemName()) + " " + tr("Plant") : tr("Plant");
    // Stages count from 0, so the last is growthStages - 1. With 5 stages, stage 1 leaves 3 days
    // and stage 4 leaves 0, which reads as ready when there is a crop.
    const int left = plant.growthStages - 1 - stage;
    if (left > 0)
        page.text = tr("Mature in:") + "\n" + std::to_string(left) + (crop ? tr(" days.") : tr(" days"));
    else
        page.text = crop ? tr("Ready for harvest") : std::string();
    return page;
}

// Window, world and holder are looked up anew on each pass, so no pointer is kept across a frame
// wait.
Routine UseBook::plantBookRoutine() {
    while (true) {
        while (!plantBookOpen) co_await nextFrame();
        while (plantBookOpen) {
            BookWindow* window = BookWindow::book;
            const WorldManager* world = WorldManager::instance();
            const CharInteract* interact = myChar ? myChar->object().get<CharInteract>() : nullptr;
            // With no holder to ask, the tile falls back to (-1, -1); off the map, id becomes -1,
            // rules stays null and the page is closed.
            const ivec2 at = interact ? tileAhead(*interact) : ivec2(-1);
            const bool onMap = world && WorldManager::isPositionOnMap(at.x, at.y);
            const int id = onMap ? world->onTileMap(at.x, at.y) : -1;
            const TileObjectSettings* rules = id >= 0 ? world->settingsOf(id) : nullptr;
            if (window && !hasPage(rules)) {
                window->closeBook();
            } else if (window) {
                // Here hasPage has ruled out null rules, and rules can only come from a world, so
                // neither is checked again.
                const PlantPage page = plantPage(*rules, world->onTileStatusMap(at.x, at.y));
                if (window->objectTitle) window->objectTitle->setText(page.title);
                window->openPlantBook(page.text);
            }
            co_await nextFrame();
        }
        // Put away: the page goes with the book.
        if (BookWindow::book) BookWindow::book->closeBook();
    }
}

} // namespace fm
