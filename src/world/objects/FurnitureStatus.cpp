/*
 * Copies a tile's status onto the scale of up to four model parts. fitTo looks the parts up and
 * must run first, since updateOnTileStatus works through the stored references; a part the model
 * lacks stays null and is passed over.
 */
#include "world/objects/FurnitureStatus.h"

#include "engine/render/Model.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "world/grid/WorldManager.h"

namespace fm {
namespace {
// Parts of a shared mesh are hidden by folding them to nothing.
void show(Ref<Object>& part, bool shown) {
    if (part) part->setLocalScale(vec3(shown ? 1.0f : 0.0f));
}
} // namespace

bool FurnitureStatus::wantsParts(const Model& model) {
    for (const char* name : {"cover", "noCover", "seat1", "seat2"})
        if (model.partIndex(name) >= 0) return true;
    return false;
}

void FurnitureStatus::fitTo(Object& shown) {
    seatPosition1 = shown.findDeep("seat1");
    seatPosition2 = shown.findDeep("seat2");
    cover = shown.findDeep("cover");
    noCover = shown.findDeep("noCover");
}

void FurnitureStatus::enableSeat(Ref<Object>& seat) { show(seat, true); }

void FurnitureStatus::disableSeat(Ref<Object>& seat) { show(seat, false); }

void FurnitureStatus::updateOnTileStatus(int newX, int newY) {
    const WorldManager* world = WorldManager::instance();
    if (!world || !WorldManager::isPositionOnMap(newX, newY)) return;
    showingX = newX;
    showingY = newY;
    const int status = world->onTileStatusMap(newX, newY);
    show(cover, status != 0);
    show(noCover, status == 0);
    // Status 1 hides the first marker and shows the second, 2 does the reverse and 3 hides both.
    // Values outside 0 to 3 leave the markers as they were.
    if (status >= 0 && status <= 3) {
        show(seatPosition1, status == 0 || status == 2);
        show(seatPosition2, status == 0 || status == 1);
    }
    // Runs last so that it overrides whatever the status has just shown.
    if (world->waterMap(newX, newY) && world->heightMap(newX, newY) < 0) {
        disableSeat(seatPosition1);
        disableSeat(seatPosition2);
    }
}

REGISTER_BEHAVIOUR(FurnitureStatus)

} // namespace fm
