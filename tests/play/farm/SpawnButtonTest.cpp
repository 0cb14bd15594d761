// The developer item menu's creature buttons on the host: opened by its key, the menu lists one button
// per creature kind after the items, and the Dartlet's press brings a Dartlet to life where the player
// stands; an item filter hides the creature buttons, and closing the menu takes them away.
#include "../saves/SaveStage.h"
#include "animals/AnimalAI.h"
#include "animals/farm/SpawnAnimalButton.h"
#include "engine/scene/Scene.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "support/FaultWatch.h"
#include "ui/devmenu/CheatScript.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

constexpr int kDartlet = 7;

int dartletsNear(vec3 at) {
    int near = 0;
    for (AnimalAI* a : Scene::current().findObjectsOfType<AnimalAI>())
        if (a->animalId == kDartlet && a->isSpawned() && a->object().activeInHierarchy() &&
            glm::length(a->object().position() - at) < 4)
            ++near;
    return near;
}

TEST(SpawnAnimalButtons, TheDevelopersMenuBringsACreatureToLifeAtThePlayer) {
    FaultWatch faults;
    Game game({.drawing = true});
    ASSERT_TRUE(startNewIsland(game));
    CheatScript& menu = *CheatScript::cheat;
    menu.cheatsOn = true;
    game.press(CheatScript::cheatKey);
    ASSERT_TRUE(game.waitFor([&] { return menu.cheatMenuOpen; }, 30));
    SpawnAnimalButton* dartlet = nullptr;
    for (Object* o : menu.creatureButtons)
        if (auto* b = o->get<SpawnAnimalButton>(); b && b->animalNo == kDartlet) dartlet = b;
    ASSERT_TRUE(dartlet) << "a button for the Dartlet";
    const vec3 at = NetworkMapSharer::Instance->localChar->object().position();
    const int before = dartletsNear(at);
    game.step(5);
    dartlet->spawnAnimal();
    ASSERT_TRUE(game.waitFor([&] { return dartletsNear(at) > before; }, 60)) << "a Dartlet comes to life at the player";
    menu.showWhere([](const InventoryItem&) { return false; });
    EXPECT_FALSE(dartlet->object().activeSelf()) << "an item filter hides the creatures";
    menu.showAll();
    EXPECT_TRUE(dartlet->object().activeSelf());
    game.press(CheatScript::cheatKey);
    EXPECT_TRUE(game.waitFor([&] { return !menu.cheatMenuOpen && menu.creatureButtons.empty(); }, 30));
}

} // namespace
} // namespace fm::test
