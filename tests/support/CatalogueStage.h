#pragma once
// A bare scene holding only the world grids and the item catalogue, for tests of what reads item rows.
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "items/catalogue/Inventory.h"
#include "world/grid/WorldManager.h"

namespace fm::test {

/// Clears the scene and creates the managers object with the world grids and the catalogue.
inline Inventory* stageCatalogue() {
    Scene::current().clear();
    Object* root = Scene::current().create("Managers");
    root->add<WorldManager>();
    return root->add<Inventory>();
}

} // namespace fm::test
