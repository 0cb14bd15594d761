#include "town/deeds/ConstructionBoxInput.h"

#include "residents/ConversationManager.h"
#include "residents/NPCManager.h"
#include "residents/conversation/ConversationAssets.h"
#include "town/deeds/DeedManager.h"
#include "trade/give/GiveNPC.h"
#include "world/grid/WorldManager.h"
#include "world/objects/TileObjectSettings.h"

namespace fm {

ivec2 ConstructionBoxInput::siteAt(int x, int y) {
    const WorldManager* world = WorldManager::instance();
    if (!world || world->onTileMap.empty() || !WorldManager::isPositionOnMap(x, y)) return {-1, -1};
    const vec2 origin = world->findMultiTileObjectPos(x, y);
    const int ox = static_cast<int>(origin.x), oy = static_cast<int>(origin.y);
    if (!WorldManager::isPositionOnMap(ox, oy)) return {-1, -1};
    const TileObjectSettings* rules = world->settingsOf(world->onTileMap(ox, oy));
    const bool site = rules && (rules->growth.isADeed || DeedManager::isTeleporterSite(rules->tileObjectId));
    if (!site || !DeedManager::statusAt(ox, oy)) return {-1, -1};
    return {ox, oy};
}

const ConversationObject* ConstructionBoxInput::getConversation(int x, int y) {
    const DeedManager* deeds = DeedManager::manage;
    if (!deeds) return nullptr;
    return ConversationAssets::get(DeedManager::checkIfDeedMaterialsComplete(x, y)
                                       ? deeds->constructionBoxFullConvo
                                       : deeds->constructionBoxNeedsMatsConvo);
}

void ConstructionBoxInput::openForGivingMenus() {
    if (GiveNPC::give && siteAt(donatingToX, donatingToY).x >= 0)
        GiveNPC::give->openBuildingGiveMenu(donatingToX, donatingToY);
}

bool ConstructionBoxInput::useAhead(const Object& player) {
    ConversationManager* talk = ConversationManager::manage;
    if (!talk || !NPCManager::sign) return false;
    vec3 ahead = player.forward();
    ahead.y = 0;
    for (float reach : {2.0f, 1.0f}) {
        const vec3 point = player.position() + ahead * reach;
        if (!WorldManager::isPositionOnMap(point)) continue;
        const ivec2 tile = WorldManager::tileOf(point);
        const ivec2 site = siteAt(tile.x, tile.y);
        if (site.x < 0) continue;
        donatingToX = site.x;
        donatingToY = site.y;
        if (const ConversationObject* said = getConversation(site.x, site.y))
            talk->TalkToNPC(NPCManager::sign.get(), said, false, true);
        return true;
    }
    return false;
}

} // namespace fm
