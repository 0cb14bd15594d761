#pragma once
// The shipped catalogue and loot tables on a fresh scene, beside the world's object tables they name.
#include "engine/core/Engine.h"
#include "engine/scene/Scene.h"
#include "items/catalogue/Inventory.h"
#include "support/FaultWatch.h"
#include "world/grid/WorldManager.h"

#include <gtest/gtest.h>

namespace fm::test {

class ItemsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Scene::current().clear();
        Object* root = Scene::current().create("Managers");
        world = root->add<WorldManager>();
        inventory = root->add<Inventory>();
        Engine::frame(1.0f / 60);
    }
    void TearDown() override { Scene::current().clear(); }

    int id(const char* key) const { return inventory->idOfKey(key); }
    const InventoryItem& row(const char* key) const { return *inventory->item(id(key)); }

    FaultWatch faults;
    WorldManager* world = nullptr;
    Inventory* inventory = nullptr;
};

} // namespace fm::test
