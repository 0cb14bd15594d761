/*
 * Each late frame compares the market visitor's number with the one last shown and, only when it
 * differs, activates the child group of the matching name and hides its siblings.
 */
#include "trade/shop/VisitorStands.h"

#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "town/market/MarketPlaceManager.h"
#include "world/grid/WorldManager.h"

namespace fm {

int VisitorStands::currentMarketVisitor() {
    MarketPlaceManager* market = MarketPlaceManager::manage;
    const WorldManager* world = WorldManager::instance();
    if (!market || !world || !market->findMarket()) return -1;
    // The market's status is the visitor's number plus one; 0 when nobody has come.
    return world->onTileStatusMap(market->marketPos[0], market->marketPos[1]) - 1;
}

void VisitorStands::onLateFrame() {
    const int visitor = currentMarketVisitor();
    if (visitor == shown_) return;
    // As shown_ starts at -2, a first reading of -1 still gets through and looks for "Stand-1".
    shown_ = visitor;
    const std::string wanted = groupName(visitor);
    for (Object* group : object().children()) group->setActive(group->name == wanted);
}

REGISTER_BEHAVIOUR(VisitorStands)

} // namespace fm
