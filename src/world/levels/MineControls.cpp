/*
 * Turns an interaction into the sign's conversation for a lift or airship panel. useAhead finds a
 * panel through ahead, then useControls asks conversationNow for a name and has the sign speak it.
 * The choice depends on the panel's flags, whether this is the host, the day's mine level and the
 * items in the pockets. Nothing is spent or moved here: CharPickUp confirms the trip and checks
 * the pass again. fitTo puts the lift or stand and its panel on one object, so ahead can get from
 * one to the other.
 */
#include "world/levels/MineControls.h"

#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "items/catalogue/Inventory.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "residents/ConversationManager.h"
#include "residents/NPCManager.h"
#include "residents/conversation/ConversationAssets.h"
#include "time/RealWorldTimeLight.h"
#include "world/grid/WorldManager.h"
#include "world/levels/AirportEntranceExit.h"
#include "world/levels/MineEnterExit.h"
#include "world/objects/TileObjectView.h"

namespace fm {
namespace {
int inPockets(std::string_view key) {
    const Inventory* pockets = Inventory::instance();
    return pockets ? pockets->getAmountOfItemInAllSlots(pockets->idOfKey(key)) : 0;
}
// A negative id counts as 0 without being looked up, and so does a missing inventory.
int inPockets(int id) {
    const Inventory* pockets = Inventory::instance();
    return pockets && id >= 0 ? pockets->getAmountOfItemInAllSlots(id) : 0;
}
} // namespace

const ConversationObject* MineControls::conversation(std::string_view name) { return ConversationAssets::get(name); }

// Flags are tested in the order airship, level selector, island lift; a panel with none set is the
// lift in the mine. An empty name means there is nothing to say.
std::string MineControls::conversationNow() const {
    const NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    const Inventory* pockets = Inventory::instance();
    const bool host = sharer && sharer->serverActive();
    const RealWorldTimeLight* clock = RealWorldTimeLight::time;
    if (forAirShip) {
        if (!host) return nonLocalConversationSO;
        // Coming home needs no pass: a player who spent the last one on the way out is not stranded.
        if (clock && clock->offIsland) return "AirshipHome";
        return pockets && inPockets(pockets->boardingPass) >= 1 ? startFlyingWithBoardingPass
                                                                : startFlyingNoBoardingPass;
    }
    if (forLevelSelect) {
        // Without a clock the level counts as -1, no mine chosen yet. That value must be tested
        // before `level < 1`, which would match it too: 0 gives the caves, 1 the forest, 2 or more
        // no conversation.
        const int level = clock ? clock->mineLevel.get() : -1;
        if (level == -1) return inPockets("rubyShard") >= kShardsForForest ? enoughRubySO : notEnoughRubySO;
        if (level < 1) return normalMinesAlreadyGeneratedSO;
        if (level == 1) return forestMinesAlreadyGeneratedSO;
        return {};
    }
    if (!host) return nonLocalConversationSO;
    if (forEntrance) {
        // The pass comes before the shards: four shards without a pass still get the missing pass
        // line. With a pass and level -1, four shards bring the forest offer and three the plain
        // ride.
        if (!pockets || inPockets(pockets->minePass) < 1) return noMinePassConversationSO;
        // Before anyone has been down today the island's panel also offers the underground forest.
        const bool canChoose = clock && clock->mineLevel.get() == -1 && inPockets("rubyShard") >= kShardsForForest;
        return canChoose ? "LiftReadyOrForest" : useControlConversationSO;
    }
    // The ride up needs no pass, and confirmTrip spends none on the way home.
    return "LiftReadyUp";
}

void MineControls::useControls() {
    const NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    // confirmTrip clears this flag when it sends a trip, so the panel stays silent meanwhile; a
    // refusal can set it again.
    if (!sharer || !sharer->canUseMineControls) return;
    const std::string name = conversationNow();
    ConversationManager* talk = ConversationManager::manage;
    if (name.empty() || !talk) return;
    talk->TalkToNPC(NPCManager::sign.get(), conversation(name), false, false);
}

MineControls* MineControls::ahead(const Object& player) {
    // Standing in a lift or aboard an airship, its panel is at hand whichever way the player faces.
    const vec3 at = player.position() + vec3(0, 0.5f, 0);
    for (MineEnterExit* lift : {MineEnterExit::mineEntrance, MineEnterExit::mineExit})
        if (lift && lift->activeInScene() && lift->holds(at))
            if (MineControls* panel = lift->get<MineControls>()) return panel;
    for (AirportEntranceExit* stand : {AirportEntranceExit::entrance, AirportEntranceExit::exit})
        if (stand && stand->activeInScene() && stand->holds(at))
            if (MineControls* panel = stand->get<MineControls>()) return panel;
    const WorldManager* world = WorldManager::instance();
    if (!world || world->onTileMap.empty()) return nullptr;
    vec3 forward = player.forward();
    // Flattened but not scaled back to length 1: if the level part is 0.8 long, the first probe
    // lies 1.6 away instead of 2.
    forward.y = 0;
    // Probes run from far to near, ending under the feet; a tile without a panel just passes on to
    // the next probe.
    for (float reach : {2.0f, 1.0f, 0.0f}) {
        const vec3 point = player.position() + forward * reach;
        if (!WorldManager::isPositionOnMap(point)) continue;
        const ivec2 tile = WorldManager::tileOf(point);
        // A thing covering several tiles is looked up by its origin tile.
        const vec2 origin = world->findMultiTileObjectPos(tile.x, tile.y);
        TileObjectView* view = world->findTileObjectInUse(static_cast<int>(origin.x), static_cast<int>(origin.y));
        if (MineControls* panel = view ? view->get<MineControls>() : nullptr) return panel;
    }
    return nullptr;
}

bool MineControls::useAhead(const Object& player) {
    MineControls* panel = ahead(player);
    if (!panel) return false;
    panel->useControls();
    return true;
}

// These are the same four keys that fitTo equips; a new kind of lift or stand belongs in both.
bool MineControls::standsIn(std::string_view key) {
    return key == "mineEntrance" || key == "mineLift" || key == "airshipMast" || key == "landedAirship";
}

void MineControls::fitTo(Object& view, std::string_view key) {
    const bool mineEntrance = key == "mineEntrance", mineLift = key == "mineLift";
    const bool mast = key == "airshipMast", landed = key == "landedAirship";
    if (mineEntrance || mineLift) {
        auto* lift = view.add<MineEnterExit>();
        // The flag defaults to true and publish files the lift by it, so it must be set first.
        lift->isEntrance = mineEntrance;
        lift->publish();
        view.add<MineControls>()->forEntrance = mineEntrance;
    } else if (mast || landed) {
        auto* stand = view.add<AirportEntranceExit>();
        stand->isEntrance = mast;
        stand->publish();
        view.add<MineControls>()->forAirShip = true;
    }
}

REGISTER_BEHAVIOUR(MineControls)

} // namespace fm
