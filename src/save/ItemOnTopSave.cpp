/*
 * Copies the manager's list of things on furniture into a save record, and on loading offers the
 * records back one by one. A record that is refused costs only itself: it is logged and the loop
 * goes on.
 */
#include "save/ItemOnTopSave.h"

#include "engine/core/Log.h"
#include "save/SaveRecordRegistry.h"
#include "world/grid/ItemOnTopManager.h"

namespace fm {

void ItemOnTopSave::saveObjectsOnTop() {
    // Without a manager savedObjects is left as it was; when unset, loading does nothing.
    if (ItemOnTopManager::manage) savedObjects = ItemOnTopManager::manage->onTopItems;
}

void ItemOnTopSave::loadObjectsOnTop() const {
    ItemOnTopManager* manager = ItemOnTopManager::manage;
    if (!manager || !savedObjects) return;
    for (const ItemOnTop& record : *savedObjects) {
        const std::string why = ItemOnTopManager::whyCannotStand(record, true);
        if (!why.empty()) {
            log::warn("onTop: skipping a saved thing on furniture at ({}, {}): {}", record.sittingOnX,
                      record.sittingOnY, why);
            continue;
        }
        // Records are added in saved order, so of two on the same place the earlier one keeps it.
        if (!manager->addOnTopObject(record))
            log::warn("onTop: skipping a second saved thing on place {} at ({}, {})", record.onTopPosition,
                      record.sittingOnX, record.sittingOnY);
    }
}

void ItemOnTopSave::registerRecord() {
    // Loaded with the world: the furniture underneath is on the grid by then.
    SaveRecordRegistry::add<ItemOnTopSave>(
        "onTop", SaveFile::Player, SaveScope::Host, LoadMoment::WithWorld,
        [](ItemOnTopSave& record) { record.saveObjectsOnTop(); },
        [](const ItemOnTopSave& record) { record.loadObjectsOnTop(); });
}

} // namespace fm
