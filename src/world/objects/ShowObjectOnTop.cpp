/*
 * Puts views of the things standing on a piece of furniture onto its places and keeps them in step
 * with the grid's records. bindOutdoors leads the work: it looks up the furniture's settings,
 * finds or adds the part, hands it the places through setUp, then passes the tile's records to
 * updateItemsOnTopOfMe or clears the places. The two vectors run in parallel, one slot for each
 * place, so setUp has to come before an update.
 */
#include "world/objects/ShowObjectOnTop.h"

#include "engine/math/Maths.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "multiplayer/records/MapRecords.h"
#include "world/grid/ItemOnTopManager.h"
#include "world/grid/WorldManager.h"
#include "world/objects/TileObjectSettings.h"
#include "world/objects/TileObjectView.h"

namespace fm {

void ShowObjectOnTop::setUp(const std::vector<vec3>& positions) {
    // The shown things stay while the number of places does; new places start empty.
    if (showingTileObjectOnTop.size() != positions.size()) {
        // The views are destroyed first, because assign replaces the references without calling
        // destroy on what they point to.
        clearObjectsOnTopOfMe();
        showingTileObjectOnTop.assign(positions.size(), Ref<TileObjectView>());
    }
    onTopPositions = positions;
}

void ShowObjectOnTop::clearObjectsOnTopOfMe() {
    for (Ref<TileObjectView>& slot : showingTileObjectOnTop) {
        if (slot) slot->object().destroy();
        slot = nullptr;
    }
}

void ShowObjectOnTop::updateItemsOnTopOfMe(const std::vector<ItemOnTop>& records) {
    for (std::size_t place = 0; place < onTopPositions.size(); ++place) {
        bool named = false;
        for (const ItemOnTop& record : records)
            if (record.onTopPosition == static_cast<int>(place)) {
                named = true;
                showOne(record);
            }
        Ref<TileObjectView>& slot = showingTileObjectOnTop[place];
        if (!named && slot) {
            slot->object().destroy();
            slot = nullptr;
        }
    }
}

void ShowObjectOnTop::showOne(const ItemOnTop& record) {
    const int place = record.onTopPosition;
    if (place < 0 || place >= static_cast<int>(onTopPositions.size())) return;
    Ref<TileObjectView>& slot = showingTileObjectOnTop[static_cast<std::size_t>(place)];
    // A slot is reused while the item id stays the same; for another id the old view goes and a
    // new one is made below.
    if (slot && slot->tileObjectId != record.itemId) {
        slot->object().destroy();
        slot = nullptr;
    }
    const vec3 at = object().transformPoint(onTopPositions[static_cast<std::size_t>(place)]);
    if (!slot) {
        TileObjectView* made = TileObjectView::makeUnpooled(record.itemId);
        // When no view could be made the slot stays empty, so the next update tries again.
        if (!made) return;
        made->object().name = "OnTop" + std::to_string(place);
        made->object().setParent(&object(), false);
        made->object().setPosition(at);
        slot = made;
        made->placeDown();
    }
    Object& shown = slot->object();
    shown.setPosition(at);
    // Rotations are quarter turns counted from 1, so 3 gives 90 * (3 - 1) = 180 degrees. A value
    // outside 1 to 4, such as 0, is shown as 1, unturned.
    const int turn = record.itemRotation >= 1 && record.itemRotation <= 4 ? record.itemRotation : 1;
    shown.setRotation(math::euler(0, 90.0f * static_cast<float>(turn - 1), 0));
}

TileObjectView* ShowObjectOnTop::shownOn(int place) const {
    if (place < 0 || place >= static_cast<int>(showingTileObjectOnTop.size())) return nullptr;
    return showingTileObjectOnTop[static_cast<std::size_t>(place)].get();
}

void ShowObjectOnTop::bindOutdoors(TileObjectView& furniture, int x, int y) {
    const WorldManager* world = WorldManager::instance();
    const TileObjectSettings* rules = world ? world->settingsOf(furniture.tileObjectId) : nullptr;
    if (!rules || !rules->canBePlacedOn()) return;
    // A view that already carries the part keeps it with its slots, so binding again does not add
    // a second one.
    auto* part = furniture.object().get<ShowObjectOnTop>();
    if (!part) part = furniture.object().add<ShowObjectOnTop>();
    part->setUp(rules->placedPositions);
    const ItemOnTopManager* manager = ItemOnTopManager::manage;
    if (manager && manager->hasItemsOnTop(x, y))
        part->updateItemsOnTopOfMe(manager->getAllItemsOnTop(x, y));
    else
        part->clearObjectsOnTopOfMe();
}

void ShowObjectOnTop::onDestroy() {
    // The shown things are children and go with the furniture; nothing else holds them.
    showingTileObjectOnTop.clear();
}

REGISTER_BEHAVIOUR(ShowObjectOnTop)

} // namespace fm
