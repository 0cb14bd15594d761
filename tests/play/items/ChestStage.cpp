/*
 * Boots the game and drives it by simulated mouse and text input until a player stands at the
 * landing's supply crate. Construction brings up the title menu, then host or join leads to an
 * island, after which standByCrate and pressInteract open the crate and crateRecord gives its
 * contents. The menu steps run on the game's own frames, while clicks on objects, waiting and
 * standing by the crate go through step, which a caller can redirect so that other peers advance
 * too. A failed boot is kept in failure_ and makes host refuse at once.
 */
#include "ChestStage.h"
#include "support/Arrival.h"

#include "engine/input/Input.h"
#include "engine/net/Discovery.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkTransform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Rect.h"
#include "generation/island/GenerateMap.h"
#include "items/catalogue/Inventory.h"
#include "items/containers/ContainerManager.h"
#include "multiplayer/session/CustomNetworkManager.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "ui/loading/LoadingScreen.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"

#include <map>

namespace fm::test {

ChestStage::ChestStage(bool drawing, int gamePort, int discoveryPort) {
    GameOptions options;
    options.drawing = drawing;
    game_ = std::make_unique<Game>(options);
    // The port and the loopback search address are set before any menu button is pressed, so
    // hosting and searching both stay on this machine and on the test's own port.
    Discovery::setPort(static_cast<std::uint16_t>(discoveryPort));
    Discovery::setSearchAddress("127.0.0.1");
    if (!game_->waitFor([&] { return shown("MenuButtons"); }, 4000)) {
        failure_ = "the title's menu did not come up";
        return;
    }
    game_->step(90); // the menu fades in before it takes presses
    game_->waitFor([] { return Scene::current().findObjectOfType<LoadingScreen>() == nullptr; }, 600);
    if (CustomNetworkManager::manage) CustomNetworkManager::manage->gamePort = gamePort;
}

// The network is stopped while the game still exists; only then is the game destroyed.
ChestStage::~ChestStage() {
    Network::stop();
    game_.reset();
}

// An object that is switched on beneath a hidden parent counts as not shown.
bool ChestStage::shown(const char* name) const {
    Object* o = game_->find(name);
    return o && o->activeInHierarchy();
}

// Each try waits up to 20 frames for the result, so the default 30 tries allow about 600 frames. A
// widget that is not showing is not tapped, but the wait still runs.
bool ChestStage::tapUntil(const char* widget, const std::function<bool()>& done, int tries) {
    for (int i = 0; i < tries; ++i) {
        // The drifting title view fades over the menu now and then; a press lost to it is tried again.
        if (shown(widget)) game_->tap(widget);
        if (game_->waitFor(done, 20)) return true;
    }
    return false;
}

bool ChestStage::host(const std::string& name) {
    if (!failure_.empty()) return false;
    if (!tapUntil("NewGame", [&] { return shown("Confirm"); }))
        return fail("New Game did not open the character creator");
    Object* details = game_->find("Details");
    Object* box = details ? details->find("Name/Box") : nullptr;
    if (!box) return fail("the character creator has no name box");
    // The click gives the name box the focus, which the typed text needs.
    tapObject(*box);
    Input::simulateText(name);
    game_->step(2);
    // Hosting alone is not enough: a guest finds this game through discovery, so advertising must
    // have begun as well.
    if (!tapUntil("Confirm", [] { return Network::isHost() && Discovery::advertising(); }))
        return fail(Network::isHost() ? "the hosted game was not advertised" : "Confirm did not host a game");
    // The order matters: crate gives x -1 when there is no generator, so the generator is
    // dereferenced only once it is known to exist.
    if (!game_->waitFor([&] { return player() != nullptr && crate().x >= 0 && !GenerateMap::instance()->generating; },
                        1200))
        return fail(player() == nullptr ? "the host's player did not come" : "the island with its crate did not come");
    if (!playThroughArrival([this] { game_->stepUnseen(); })) return fail("the arrival's welcome did not end");
    return true;
}

bool ChestStage::fail(std::string why) {
    failure_ = std::move(why);
    return false;
}

// The caller supplies the long waits because a guest process has to step in time with its group.
// The menu taps before them use the game's own frames.
bool ChestStage::join(const std::function<bool(const std::function<bool()>&, int)>& stepUntil) {
    if (!tapUntil("JoinGame", [&] { return shown("Search"); })) return false;
    if (!tapUntil("Search", [] { return CustomNetworkManager::manage->bFind || Network::isActive(); })) return false;
    if (!stepUntil(
            [&] {
                const auto* sharer = NetworkMapSharer::Instance;
                const auto* generator = GenerateMap::instance();
                // The guest already has a finished title island, so an idle generator proves
                // nothing by itself. Matching the shared seed shows that the host's island is the
                // one built.
                return player() != nullptr && generator && !generator->generating && sharer->joinFinished &&
                       generator->seed == sharer->seed.get() && crate().x >= 0;
            },
            1500))
        return false;
    // The arrival puts the player on the landing once the island is rebuilt; let it land first.
    int settle = 0;
    // The condition counts its own calls and turns true on the 151st, within the limit of 160.
    stepUntil([&] { return ++settle > 150; }, 160);
    return true;
}

void ChestStage::step(int frames) {
    for (int i = 0; i < frames; ++i)
        if (stepper_)
            stepper_();
        else
            game_->step();
}

// Tests before each step and once more after the last, so a limit of 0 still checks once.
bool ChestStage::waitFor(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        step();
    }
    return done();
}

// Corners 0 and 2 lie diagonally, so their mean is the centre: (100, 40) and (140, 80) give (120,
// 60). Moving, pressing and releasing each get a frame of their own, so the interface sees them as
// separate events. A widget without a rectangle gets no input.
void ChestStage::tapObject(Object& widget) {
    UiRect* rect = widget.get<UiRect>();
    if (!rect) return;
    auto corners = rect->worldCorners();
    Input::simulateMouse((glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f);
    step();
    Input::simulate("<Mouse>/leftButton", 1);
    step();
    Input::simulate("<Mouse>/leftButton", 0);
    step();
}

// True means that the click was sent, not that a stack was picked up.
bool ChestStage::tapQuickBar(int i) {
    Object* bar = game_->find("QuickBar");
    Object* slot = bar ? bar->child(i) : nullptr;
    if (!slot) return false;
    tapObject(*slot);
    return true;
}

CharMovement* ChestStage::player() const {
    auto* sharer = NetworkMapSharer::Instance;
    return sharer && sharer->localChar ? sharer->localChar.get() : nullptr;
}

// Searches 7 columns by 9 rows around the dock and returns the first match in row order. With the
// dock at (500, 300) that covers x 494 to 500 and y 296 to 304.
ivec2 ChestStage::crate() const {
    const auto* generator = GenerateMap::instance();
    const WorldManager* world = WorldManager::instance();
    if (!generator || !world || world->onTileMap.empty()) return {-1, -1};
    const int crateId = ObjectTables::objectId("supplyCrate");
    const ivec2 dock = generator->landmarks.startingDockPosition;
    for (int dy = -4; dy <= 4; ++dy)
        for (int dx = -6; dx <= 0; ++dx)
            if (world->onTileMap.get(dock.x + dx, dock.y + dy, -1) == crateId) return {dock.x + dx, dock.y + dy};
    return {-1, -1};
}

void ChestStage::standByCrate() {
    CharMovement* me = player();
    const ivec2 at = crate();
    if (!me || at.x < 0) return;
    const WorldManager& world = *WorldManager::instance();
    // The crate stands beside one of the landing's fences; the player stands on the landing's side of it.
    const bool fenceBeyond = world.onTileMap.get(at.x, at.y + 1, -1) != -1;
    const ivec2 tile = at + ivec2(0, fenceBeyond ? -1 : 1);
    // Ground lower than 1 counts as 1, and one more unit is added, so a tile at height -1 starts
    // the player at 2. The 30 frames further down let the player settle from there.
    const float top = std::max(static_cast<float>(world.heightMap(tile.x, tile.y)), 1.0f);
    const vec3 above{tile.x * 2.0f, top + 1.0f, tile.y * 2.0f};
    me->object().setPosition(above);
    // The object, its physics body and its network transform are all moved, so that none of them
    // still holds the old place.
    if (auto* body = me->MyRigidBody.get()) body->teleport(above);
    if (auto* transform = me->normalNetworkTransform.get()) transform->teleport(above, me->object().rotation());
    step(30);
    // Yaw 180 looks toward -z, toward a crate one tile lower in y; yaw 0 toward one higher.
    me->object().setEulerAngles({0, fenceBeyond ? 0.0f : 180.0f, 0});
    step();
}

Chest* ChestStage::crateRecord() const {
    ContainerManager* manager = ContainerManager::manage;
    const ivec2 at = crate();
    return manager ? manager->getChestForWindow(at.x, at.y, -1, -1) : nullptr;
}

void ChestStage::pressInteract() {
    // The interact action fires once the button has been held for its hold time.
    game_->hold("<Mouse>/rightButton", true);
    step(30);
    game_->hold("<Mouse>/rightButton", false);
    step();
}

// Writes "id:count " entries in ascending id order, so equal holdings give equal strings however
// the stacks are spread: 12 of item 3 in a slot and 3 in the hand give "3:15 ". A null chest
// leaves just the pockets and the hand.
std::string itemTotals(const Chest* chest) {
    const Inventory& pockets = *Inventory::instance();
    std::map<int, long long> total;
    auto add = [&](int id, int amount) {
        if (id < 0 || id == pockets.moneyItem) return;
        const InventoryItem* def = pockets.item(id);
        // An item that does not stack counts as one per slot, whatever number its slot holds.
        total[id] += def && def->checkIfStackable() ? amount : 1;
    };
    for (const InventorySlot& slot : pockets.invSlots) add(slot.itemNo, slot.stack);
    add(pockets.dragSlot.itemNo, pockets.dragSlot.stack);
    if (chest)
        for (int i = 0; i < 24; ++i) add(chest->idAt(i), chest->stackAt(i));
    std::string out;
    for (const auto& [id, n] : total) out += std::to_string(id) + ":" + std::to_string(n) + " ";
    return out;
}

} // namespace fm::test
