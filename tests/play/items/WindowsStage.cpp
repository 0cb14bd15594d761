/*
 * Brings up a hosted game on the main scene and turns inventory slots into pointer positions, so
 * that tests can work the item windows by simulated mouse and keys. The constructor runs in
 * stages: scene, island, title put aside, hosting, then the wait for a local player. A stage that
 * fails early returns with ready_ still false, so callers check ready() before using the helpers.
 * Those find the view showing a slot, aim at its centre and step frames between input changes.
 */
#include "WindowsStage.h"

#include "engine/input/Input.h"
#include "engine/net/Network.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Rect.h"
#include "generation/island/GenerateMap.h"
#include "items/catalogue/Inventory.h"
#include "items/window/SlotView.h"
#include "presentation/title/CameraWonderOnMenu.h"
#include "ui/loading/LoadingScreen.h"
#include "ui/title/TitleMenu.h"

#include <fstream>

namespace fm::test {

WindowsStage::WindowsStage(bool cheats) {
    // Written before the Game is created on this same home folder; the temporary stream closes the
    // file at the end of the statement.
    if (cheats) std::ofstream(home_.file("preferences.json")) << "{ \"Cheats\": 1 }\n";
    GameOptions options;
    options.drawing = true;
    options.scene = "scenes/main.json";
    options.home = home_.path();
    game_ = std::make_unique<Game>(options);
    if (!game_->waitForScene("scenes/main.json")) return;
    game_->step(5);
    if (!game_->waitForUnseen([] { return !GenerateMap::instance()->generating; }, 3600)) return;
    GenerateMap::instance()->generateNow(2026);
    // Play takes the view over from the title, as hosting from the title menu does.
    if (CameraWonderOnMenu::wonder) CameraWonderOnMenu::wonder->setEnabled(false);
    if (TitleMenu::menu) TitleMenu::menu->object().setActive(false);
    Network::setPlayerTemplate("Player");
    if (!Network::host(static_cast<std::uint16_t>(freeLoopbackPort()))) return;
    // Play begins once the player is in and the loading screen has gone.
    ready_ = game_->waitForUnseen(
        [] {
            const LoadingScreen* loading = Scene::current().findObjectOfType<LoadingScreen>();
            return Inventory::instance() && Inventory::instance()->localChar && !GenerateMap::instance()->generating &&
                   !(loading && loading->showing());
        },
        3600);
    game_->stepUnseen(90);
}

WindowsStage::~WindowsStage() {
    // Networking stops while the game still exists, and home_ outlives both.
    Network::stop();
    game_.reset();
}

SlotView* WindowsStage::viewOf(const InventorySlot& slot) {
    for (SlotView* view : Scene::current().findObjectsOfType<SlotView>())
        if (view->slot == &slot && view->object().activeInHierarchy()) return view;
    return nullptr;
}

glm::vec2 WindowsStage::centreOf(const InventorySlot& slot) {
    SlotView* view = viewOf(slot);
    if (!view) return {-1, -1};
    auto corners = view->object().get<UiRect>()->worldCorners();
    // Corners 0 and 2 are opposite, so their average is the middle.
    return (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
}

void WindowsStage::pointAt(glm::vec2 point) {
    Input::simulateMouse(point);
    game_->step();
}

bool WindowsStage::click(const InventorySlot& slot, int button) {
    if (!viewOf(slot)) return false;
    const std::string path = button == 1   ? "<Mouse>/rightButton"
                             : button == 2 ? "<Mouse>/middleButton"
                                           : "<Mouse>/leftButton";
    pointAt(centreOf(slot));
    Input::simulate(path, 1);
    // Press and release each get their own frame.
    game_->step();
    Input::simulate(path, 0);
    game_->step();
    return true;
}

bool WindowsStage::drag(const InventorySlot& from, const InventorySlot& to) {
    if (!viewOf(from) || !viewOf(to)) return false;
    const glm::vec2 a = centreOf(from), b = centreOf(to);
    pointAt(a);
    Input::simulate("<Mouse>/leftButton", 1);
    game_->step();
    // Moves in eighths: from x 100 to 180 it visits 110, 120 and so on, ending on 180 before the
    // release.
    for (int i = 1; i <= 8; ++i) pointAt(a + (b - a) * (float(i) / 8.0f));
    Input::simulate("<Mouse>/leftButton", 0);
    game_->step(2);
    return true;
}

bool WindowsStage::openPockets() {
    // The same key also shuts the pockets, so call this while they are closed.
    game_->press("tab");
    return game_->waitFor([] { return Inventory::instance()->invOpen; }, 30);
}

} // namespace fm::test
