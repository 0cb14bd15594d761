#include "town/special/SetSpecialTownObject.h"

#include "engine/net/Network.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "town/TownManager.h"
#include "world/objects/TileObjectView.h"

namespace fm {

REGISTER_BEHAVIOUR(SetSpecialTownObject)

namespace {
constexpr std::string_view kRecyclingBoxKey = "recyclingBox";
constexpr std::string_view kPrivateTowerKey = "ownTeleportTower";

/// The view is not yet laid on a tile (or not yet known to its reporter).
bool unset(const Ref<TileObjectView>& view) { return !view || (view->xPos == 0 && view->yPos == 0); }
} // namespace

void SetSpecialTownObject::fitTo(Object& view, TileObjectView& tile, std::string_view key) {
    if (key != kRecyclingBoxKey && key != kPrivateTowerKey) return;
    auto* special = view.add<SetSpecialTownObject>();
    special->myTile = &tile;
    special->recyclingBox = key == kRecyclingBoxKey;
    special->privateTeleTower = key == kPrivateTowerKey;
}

void SetSpecialTownObject::onEnable() { reported_ = false; }

// A pooled view is laid on its tile after it wakes: the report waits until the tile is set, then is
// made once for this time the view is shown.
void SetSpecialTownObject::onFrame() {
    if (reported_ || unset(myTile)) return;
    reported_ = true;
    if (recyclingBox && TownManager::manage) TownManager::manage->recyclingBoxPos = {myTile->xPos, myTile->yPos};
    NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    if (privateTeleTower && sharer && (!Network::isActive() || Network::isHost()))
        sharer->privateTowerPos = vec2(static_cast<float>(myTile->xPos), static_cast<float>(myTile->yPos));
}

} // namespace fm
