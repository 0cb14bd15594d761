#pragma once
// What the progress and skills scenarios start from: a player stage that plays as a started game (the
// world shared, the title put away), the player's pockets, and a crafting bench to open beside it.
#include "../player/PlayerStage.h"
#include "../reshape/ReshapeStage.h"

#include "items/catalogue/Inventory.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "trade/crafting/WorkTable.h"
#include "ui/title/TitleMenu.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"

#include <gtest/gtest.h>

namespace fm::test {

struct BenchStage {
    PlayerStage stage;
    Inventory& pockets = *Inventory::instance();

    explicit BenchStage(bool drawing = true) : stage(2026, drawing) {
        if (!stage.ready()) return;
        NetworkMapSharer::startOnHost();
        if (TitleMenu::menu) TitleMenu::menu->object().root()->setActive(false);
        stage.game().step(2);
    }
    Game& game() { return stage.game(); }
    Frame frame() {
        return [this] { game().step(); };
    }
    int id(const char* key) const { return pockets.idOfKey(key); }
    int has(const char* key) const { return pockets.getAmountOfItemInAllSlots(id(key)); }
    void give(const char* key, int amount) { ASSERT_TRUE(pockets.addItemToInventory(id(key), amount, false)); }

    /// Stands a crafting bench on the tile beside the player and opens it as its interact button does.
    void openBench() {
        WorldManager& world = *WorldManager::instance();
        const ivec2 table = WorldManager::tileOf(stage.player().object().position()) + ivec2(1, 0);
        world.onTileMap(table.x, table.y) = ObjectTables::objectId("craftingBenchPlaced");
        const WorkTable* bench = WorkTable::at(table.x, table.y);
        ASSERT_NE(bench, nullptr);
        bench->use(table.x, table.y);
        game().step(3);
    }
};

} // namespace fm::test
