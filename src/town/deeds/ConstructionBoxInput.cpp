/*
 * Finds what stands in front of the player and picks the conversation its box speaks. Both kinds
 * of box, building sites and objects that fill up, are looked up through objectAt, which turns a
 * covered tile into the object's origin tile. useAhead drives the rest and remembers the site's
 * origin in donatingToX and donatingToY. The conversation's answer comes later and has no tile of
 * its own, so openForGivingMenus reads the site from there.
 */
#include "town/deeds/ConstructionBoxInput.h"

#include "items/catalogue/Inventory.h"
#include "residents/ConversationManager.h"
#include "residents/NPCManager.h"
#include "residents/conversation/ConversationAssets.h"
#include "residents/conversation/ConversationObject.h"
#include "town/deeds/DeedManager.h"
#include "trade/give/GiveNPC.h"
#include "trade/shop/OptionAmount.h"
#include "world/grid/WorldManager.h"
#include "world/objects/TileObjectSettings.h"

#include <utility>

namespace fm {

namespace {

/// The origin tile of the object covering island tile (x, y) and its rules, or none.
std::pair<ivec2, const TileObjectSettings*> objectAt(int x, int y) {
    const WorldManager* world = WorldManager::instance();
    if (!world || world->onTileMap.empty() || !WorldManager::isPositionOnMap(x, y)) return {{-1, -1}, nullptr};
    // An object with its origin at (10, 20) that also covers (11, 22) gives (10, 20) for both
    // tiles. The origin is checked against the map again because it becomes an index.
    const vec2 origin = world->findMultiTileObjectPos(x, y);
    const ivec2 at(static_cast<int>(origin.x), static_cast<int>(origin.y));
    if (!WorldManager::isPositionOnMap(at.x, at.y)) return {{-1, -1}, nullptr};
    // The rules can be null for a tile on the map, so callers test them before use.
    return {at, world->settingsOf(world->onTileMap(at.x, at.y))};
}

} // namespace

ivec2 ConstructionBoxInput::siteAt(int x, int y) {
    const auto [at, rules] = objectAt(x, y);
    // Being the right kind of object is not enough: without a deed status at the origin there is
    // nothing to give to, and the tile is no site.
    const bool site = rules && (rules->growth.isADeed || DeedManager::isTeleporterSite(rules->tileObjectId));
    if (!site || !DeedManager::statusAt(at.x, at.y)) return {-1, -1};
    return at;
}

ivec2 ConstructionBoxInput::fillableAt(int x, int y) {
    const auto [at, rules] = objectAt(x, y);
    if (!rules || rules->parts.fillsWith.empty() || rules->parts.fillCapacity <= 0) return {-1, -1};
    return at;
}

const ConversationObject* ConstructionBoxInput::getFillConversation(int x, int y) {
    const WorldManager* world = WorldManager::instance();
    const Inventory* pockets = Inventory::instance();
    // Only the origin tile is accepted; another tile of the same object gets null. The object's id
    // and fill status are read at (x, y) below.
    if (!world || !pockets || fillableAt(x, y) != ivec2(x, y)) return nullptr;
    const TileObjectSettings* rules = world->settingsOf(world->onTileMap(x, y));
    const int item = pockets->idOfKey(rules->parts.fillsWith);
    const InventoryItem* fillingWith = pockets->item(item);
    if (!fillingWith) return nullptr;
    const char* said = fillNeedsConvo;
    // Empty pockets are tested first, so a full object also answers that there is nothing to fill
    // it with. With a capacity of 10, a status of 10 is full, while 9 readies the amount window.
    if (pockets->getAmountOfItemInAllSlots(item) <= 0)
        said = fillNothingToFillWithConvo;
    else if (world->onTileStatusMap(x, y) >= rules->parts.fillCapacity)
        said = fillFullConvo;
    else if (OptionAmount* amount = GiveNPC::optionAmountWindow())
        amount->FillItemDetailsForTileObjectFill(*fillingWith, x, y);
    ConversationObject* convo = ConversationAssets::get(said);
    // Each of them names what the object takes.
    if (convo) convo->targetOpenings.talkingAboutItem = item;
    return convo;
}

const ConversationObject* ConstructionBoxInput::getConversation(int x, int y) {
    const DeedManager* deeds = DeedManager::manage;
    if (!deeds) return nullptr;
    return ConversationAssets::get(DeedManager::checkIfDeedMaterialsComplete(x, y)
                                       ? deeds->constructionBoxFullConvo
                                       : deeds->constructionBoxNeedsMatsConvo);
}

void ConstructionBoxInput::openForGivingMenus() {
    // The site is looked up again because it may have changed between reading the box and
    // answering.
    if (GiveNPC::give && siteAt(donatingToX, donatingToY).x >= 0)
        GiveNPC::give->openBuildingGiveMenu(donatingToX, donatingToY);
}

bool ConstructionBoxInput::useAhead(const Object& player) {
    ConversationManager* talk = ConversationManager::manage;
    if (!talk || !NPCManager::sign) return false;
    vec3 ahead = player.forward();
    ahead.y = 0;
    // The farther point is tried first, and the first box found ends the search: from x = 10,
    // facing along x, the points are x = 12, then x = 11.
    for (float reach : {2.0f, 1.0f}) {
        const vec3 point = player.position() + ahead * reach;
        if (!WorldManager::isPositionOnMap(point)) continue;
        const ivec2 tile = WorldManager::tileOf(point);
        // On one tile a fillable object goes before a site, and it leaves the remembered site as
        // it was.
        if (const ivec2 fill = fillableAt(tile.x, tile.y); fill.x >= 0) {
            if (const ConversationObject* said = getFillConversation(fill.x, fill.y))
                talk->TalkToNPC(NPCManager::sign.get(), said, false, true);
            return true;
        }
        const ivec2 site = siteAt(tile.x, tile.y);
        if (site.x < 0) continue;
        // Set before the talk starts, since its answer opens the give window on these coordinates.
        donatingToX = site.x;
        donatingToY = site.y;
        if (const ConversationObject* said = getConversation(site.x, site.y))
            talk->TalkToNPC(NPCManager::sign.get(), said, false, true);
        // The button counts as used even when no conversation was found.
        return true;
    }
    return false;
}

} // namespace fm
