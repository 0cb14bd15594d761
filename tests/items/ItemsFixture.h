#pragma once
// The shipped catalogue and loot tables on a fresh scene, beside the world's object tables they name.
#include "engine/core/Engine.h"
#include "items/catalogue/Inventory.h"
#include "support/ManagersScene.h"

namespace fm::test {

class ItemsTest : public ManagersTest {
protected:
    void SetUp() override {
        ManagersTest::SetUp();
        inventory = root->add<Inventory>();
        Engine::frame(1.0f / 60);
    }

    int id(const char* key) const { return inventory->idOfKey(key); }
    const InventoryItem& row(const char* key) const { return *inventory->item(id(key)); }

    Inventory* inventory = nullptr;
};

} // namespace fm::test
