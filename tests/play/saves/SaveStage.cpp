/*
 * Drives the title screen the way a player would, and stamps a numbered state on the island that
 * can be recognised later in the live game or in a slot on disk. A parent test runs a child
 * process through `playFirstRun`; the child starts an island, marks it, is stopped by SIGTERM and
 * reports back under the keys the parent reads. `markState` spreads one number over wallet,
 * pocket, tiles and day, while `liveState` and `slotState` recover it from the wallet and check
 * the other parts against it. The formulas in these three functions must therefore change
 * together.
 */
#include "SaveStage.h"

#include "engine/input/Input.h"
#include "engine/net/Network.h"
#include "engine/scene/Object.h"
#include "engine/storage/Files.h"
#include "engine/ui/Rect.h"
#include "items/catalogue/Inventory.h"
#include "looks/creation/CharacterCreatorScript.h"
#include "multiplayer/session/CustomNetworkManager.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "presentation/title/TitleIslandWait.h"
#include "save/LoadGameWindow.h"
#include "save/SaveLoad.h"
#include "support/Arrival.h"
#include "ui/title/TitleMenu.h"
#include "world/grid/WorldManager.h"

#include <gtest/gtest.h>

#include <csignal>

namespace fm::test {
namespace {
// Tiles kX to kX + 2 share one 10 by 10 chunk, (30, 40), so `slotState` needs to look at a single
// chunk record. Another position must keep kX % 10 at 7 or less.
constexpr int kX = 305, kY = 407;

bool shown(Game& game, const char* name) {
    Object* o = game.find(name);
    return o && o->activeInHierarchy();
}

// A tap that fails steps no frame and reports nothing, so callers notice it by the wait or check
// that follows.
void click(Game& game, Object* widget) {
    if (game.tap(widget)) game.step();
}

} // namespace

bool startFirstRun(Game& game) {
    if (!startNewIsland(game, "Pell")) {
        failFirstRun("no island");
        return false;
    }
    game.step(30);
    return true;
}

void failFirstRun(const std::string& why) {
    PeerChild& me = PeerChild::get();
    me.report("failed", why);
    me.finish();
}

void stopAsTheDesktopDoes(Game& game) {
    std::raise(SIGTERM);
    // The result of the save is read only after these frames, which give the game time to act on
    // the signal.
    game.step(3);
    PeerChild& me = PeerChild::get();
    me.report("stopped",
              SaveLoad::saveOrLoad->newFileSaver->lastResult == SaveAndLoad::Result::Written ? "saved" : "not saved");
    me.finish();
}

void reportFailed(PeerChild& me, const std::string& why) {
    me.report("failed", why);
    me.finish();
}

// The ASSERT lines leave only this function, so a caller that must not go on wraps the call in
// ASSERT_NO_FATAL_FAILURE.
void playFirstRun(const std::string& home, const std::string& key, std::string* reported) {
    PeerGroup group([] {});
    group.setSetting("HOME", home);
    group.start("firstRun");
    // Waiting for "failed" as well ends the wait early when the child gives up, and the next line
    // then shows its reason.
    ASSERT_TRUE(
        group.runUntil([&] { return group.finished("firstRun") || group.reported("firstRun", "failed"); }, 20000));
    ASSERT_FALSE(group.reported("firstRun", "failed")) << group.value("firstRun", "failed");
    EXPECT_EQ(group.value("firstRun", "stopped"), "saved");
    if (reported) *reported = group.value("firstRun", key);
    EXPECT_EQ(group.wait("firstRun"), 0);
}

// Names are matched by their beginning, so a backup such as "Player.es3.bak" goes too.
void leaveOnlyOlderFiles(const std::string& folder) {
    for (const std::string& name : files::list(folder))
        if (name.rfind("Player.es3", 0) == 0 || name.rfind("Container.es3", 0) == 0 || name.rfind("MapSave", 0) == 0 ||
            name.rfind("SaveSet", 0) == 0)
            files::remove(files::join(folder, name));
}

int firstRealItem() {
    const Inventory& inv = *Inventory::instance();
    for (int id = 1; id < static_cast<int>(inv.allItems.size()); ++id)
        if (inv.isRealItem(id)) return id;
    return -1;
}

int objectFor(int n) {
    // Real objects other than 0 and 1, whose statuses the map keeps as they are.
    const WorldManager& world = *WorldManager::instance();
    int found = 0;
    for (int id = 2; id < static_cast<int>(world.allObjectSettings.size()); ++id) {
        const TileObjectSettings* rules = world.settingsOf(id);
        if (!rules || rules->inert || rules->isMultiTileObject || rules->hasFurniture) continue;
        // Counts matching objects from zero: n = 3 picks the fourth, and so does n = 43, since the
        // choice repeats every 40 numbers. With too few matches the result falls back to 2.
        if (found++ == n % 40) return id;
    }
    return 2;
}

void clickWidget(Game& game, const std::string& path) {
    // "Window/Part/Button" is found under the window, a plain name anywhere.
    const auto slash = path.find('/');
    // Without a slash, `substr` takes the whole path, so the root is itself the widget to click.
    Object* root = game.find(path.substr(0, slash));
    click(game, slash == std::string::npos || !root ? root : root->find(path.substr(slash + 1)));
}

bool startNewIsland(Game& game, const std::string& name, int port) {
    if (!game.waitFor([&] { return TitleIslandWait::islandReady() && shown(game, "MenuButtons"); }, 3000)) return false;
    game.step(30);
    CustomNetworkManager::manage->gamePort = port > 0 ? port : freeLoopbackPort();
    click(game, &TitleMenu::menu->newGameButton->object());
    CharacterCreatorScript* creator = CharacterCreatorScript::create;
    if (!game.waitFor([&] { return creator && creator->isOpen; }, 120)) return false;
    if (creator->nameBox) creator->nameBox->text = name;
    click(game, &creator->confirmButton->object());
    // The arrival is played only once the local player object exists; a timeout returns false
    // before it.
    return game.waitFor([] { return Network::playerObject(Network::localConnection()) != nullptr; }, 1500) &&
           playThroughArrival([&] { game.stepUnseen(); });
}

bool loadFromTitle(Game& game, int row) {
    if (!game.waitFor([&] { return TitleIslandWait::islandReady() && shown(game, "MenuButtons"); }, 3000)) return false;
    game.step(30);
    CustomNetworkManager::manage->gamePort = freeLoopbackPort();
    click(game, &TitleMenu::menu->loadButton->object());
    LoadGameWindow* list = LoadGameWindow::window;
    if (!list || !list->object().activeInHierarchy()) return false;
    game.step(20);
    game.screenshot("saves_slot_list");
    click(game, list->object().find(fmt::format("Card/Rows/Row{}", row)));
    // A load that fails leaves no player object, so this wait runs out and gives false.
    return game.waitFor([] { return Network::playerObject(Network::localConnection()) != nullptr; }, 1500);
}

void joinTypedAddress(Game& game, int port) {
    CustomNetworkManager::manage->gamePort = port;
    CustomNetworkManager::manage->ipAddressField->text = "127.0.0.1";
    clickWidget(game, "JoinAddress");
}

bool onIslandAsGuest() {
    const NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    return Network::playerObject(Network::localConnection()) && sharer && sharer->isSpawned() && !Network::isHost();
}

// For n = 10: wallet 1010, stack 11, height 1, ground 1, water bed -1 and day 4. The remainders
// keep each value in a small range, which needs n to be zero or more.
void markState(int n) {
    WorldManager& world = *WorldManager::instance();
    Inventory& inv = *Inventory::instance();
    inv.changeWalletToLoad(1000 + n);
    inv.invSlots.at(3).updateSlotContentsAndRefresh(firstRealItem(), n + 1);
    world.onTileMap(kX, kY) = objectFor(n);
    world.onTileStatusMap(kX, kY) = n;
    // The grids are written directly, so each changed layer is marked by its own call.
    world.onTileChunkHasChanged(kX, kY);
    world.heightMap(kX + 1, kY) = 1 + n % 5;
    world.heightChunkHasChanged(kX + 1, kY);
    world.tileTypeMap(kX + 1, kY) = n % 3;
    world.tileTypeChunkHasChanged(kX + 1, kY);
    world.waterMap(kX + 2, kY) = false;
    world.heightMap(kX + 2, kY) = -1 - n % 2;
    world.waterChunkHasChanged(kX + 2, kY);
    world.heightChunkHasChanged(kX + 2, kY);
    world.day = 1 + n % 7;
}

int liveState() {
    const WorldManager& world = *WorldManager::instance();
    const Inventory& inv = *Inventory::instance();
    const int n = inv.wallet - 1000;
    const bool agrees = inv.invSlots.at(3).stack == n + 1 && world.onTileMap(kX, kY) == objectFor(n) &&
                        world.onTileStatusMap(kX, kY) == n && world.heightMap(kX + 1, kY) == 1 + n % 5 &&
                        world.tileTypeMap(kX + 1, kY) == n % 3 && world.heightMap(kX + 2, kY) == -1 - n % 2 &&
                        world.day == 1 + n % 7;
    return agrees ? n : -1;
}

int slotState(int slot) {
    LoadedSave save = SaveLoad::saveOrLoad->newFileSaver->readSlot(slot, true);
    const int n = save.inv.money - 1000;
    // The date may be absent from a save, so it is tested before its day is read.
    bool agrees = save.inv.stacksInSlots.at(3) == n + 1 && save.date && save.date->day == 1 + n % 7;
    bool tileFound = false;
    for (const MapDeltaChunk& c : save.map->chunks)
        if (c.cx == kX / 10 && c.cy == kY / 10) {
            // Row by row index within the chunk: 7 * 10 + 5 = 75, and i + 1 is the tile to the
            // east, whose height was marked.
            const int i = (kY % 10) * 10 + kX % 10;
            tileFound = c.onTile && c.object[i] == objectFor(n) && c.status[i] == n && c.tileHeight[i + 1] == 1 + n % 5;
        }
    // When no record exists for the chunk, `tileFound` stays false and the answer is -1.
    return agrees && tileFound ? n : -1;
}

} // namespace fm::test
