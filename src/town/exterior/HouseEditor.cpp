#include "town/exterior/HouseEditor.h"

#include "engine/core/Fault.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"
#include "world/objects/TileObjectSettings.h"

namespace fm {

int HouseEditor::guestHouseNextStage(int xPos, int yPos) {
    const WorldManager* world = WorldManager::instance();
    if (!world || !WorldManager::isPositionOnMap(xPos, yPos)) return -1;
    const int id = world->onTileMap(xPos, yPos);
    const TileObjectSettings* house = world->settingsOf(id);
    if (!house || !house->hasHouseDisplay || house->houseDisplay.isPlayerHouse || house->growthStages <= 0) return -1;
    if (world->onTileStatusMap(xPos, yPos) == 1) return -1;
    if (const NetworkMapSharer* sharer = NetworkMapSharer::Instance; sharer && sharer->movingBuilding.get() == id)
        return -1;
    const int next = ObjectTables::objectId(house->growth.changeToWhenGrown);
    const TileObjectSettings* grown = world->settingsOf(next);
    return grown && grown->hasHouseDisplay ? next : -1;
}

void HouseEditor::openWindow() { notBuiltYet("the house's looks editor"); }

const ConversationObject* HouseEditor::ReturnUpgradeText() {
    notBuiltYet("the guest house sign's talk about growing it");
    return nullptr;
}

void HouseEditor::TakePaymentAndSetBuildingToUpgrade() { notBuiltYet("pay for the guest house to grow tonight"); }

} // namespace fm
