#pragma once
// The market tent's steps the scenarios share: the tent set up by the landing with John visiting,
// walking in through its door, buying what a stall shows, and selling to John through his keeper
// talk and the give window, all by the keys and the pointer.
#include "../reshape/ReshapeStage.h"
#include "../talk/TalkStage.h"
#include "../town/TownTalk.h"
#include "TradeSteps.h"
#include "engine/input/Input.h"
#include "engine/math/Maths.h"
#include "items/catalogue/Inventory.h"
#include "items/window/SlotView.h"
#include "presentation/camera/CameraController.h"
#include "residents/NPCManager.h"
#include "residents/map/NPCMapAgent.h"
#include "support/PeerGroup.h"
#include "support/SlotViews.h"
#include "town/market/MarketPlaceManager.h"
#include "trade/give/GiveNPC.h"
#include "trade/shop/ShopBuyDrop.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"

#include <fmt/format.h>

#include <cmath>
#include <string>

namespace fm::test {

constexpr int kJohn = 1;
/// John's market stand slot that carries a copper tool.
constexpr int kToolStand = 24;

/// Where the market tent stands for a player arriving on the open tile `open` south of its door.
inline ivec2 marketTentAt(ivec2 open) { return open + ivec2(-1, 2); }

/// The host sets the market tent up north of `open`, its ground sent to any guest that asks for it as
/// a built tent's is, and John, its first visitor, is on his way to it from `open`.
inline bool openMarketTent(ivec2 open) {
    WorldManager& world = *WorldManager::instance();
    const ivec2 tent = marketTentAt(open);
    world.settingsOf(ObjectTables::objectId("marketTent"))->placeMultiTiledObject(tent.x, tent.y, 1);
    world.refreshTileObjectsOnChunksInUse(tent.x, tent.y, false);
    for (int x = tent.x; x < tent.x + 3; ++x)
        for (int y = tent.y; y < tent.y + 3; ++y) {
            world.chunkChangedMap(x / 10, y / 10) = true;
            world.changedMapOnTile(x / 10, y / 10) = true;
        }
    MarketPlaceManager::placeMarketStallAndSpawnNPC();
    if (MarketPlaceManager::manage->currentShopId != kJohn) return false;
    NPCManager::manage->getMapAgentForNPC(kJohn)->currentPosition =
        vec3(open.x * 2.0f, world.heightMap(open.x, open.y), open.y * 2.0f);
    return true;
}

inline ShopBuyDrop* toolStand() {
    for (ShopBuyDrop* s : ShopBuyDrop::all())
        if (s->stall.myStallType == StallType::Marketplace && s->stall.shopStallNo == kToolStand &&
            s->object().activeInHierarchy())
            return s;
    return nullptr;
}

/// Stands the player on the open tile south of the market tent facing its door, with the camera, along
/// whose view a player walks, looking north too, and holds the forward key until the door takes it in.
inline bool walkIntoTent(const Frame& step, CharMovement& player, ivec2 open) {
    const WorldManager& world = *WorldManager::instance();
    const vec3 spot{open.x * 2.0f, static_cast<float>(world.heightMap(open.x, open.y)) + 1.0f, open.y * 2.0f};
    const auto onSpot = [&] {
        const vec3 p = player.object().position();
        return std::abs(p.x - spot.x) < 0.6f && std::abs(p.z - spot.z) < 0.6f;
    };
    putPlayer(player, spot);
    for (int i = 0; i < 10; ++i) step();
    // A guest's player just come is held where it arrived until set down the long way, and someone on
    // the spot (John, come by to his tent) eases the player off it: it stands again.
    for (int tries = 0; tries < 5 && !onSpot(); ++tries) {
        for (int i = 0; i < 60 * tries; ++i) step();
        standFacingEast(step, player, {spot.x, 0, spot.z});
    }
    if (!onSpot()) return false;
    player.object().setEulerAngles({0, 0, 0});
    // A camera left turning, or turning to face someone, would carry the walk off north.
    const Frame lookingNorth = [&] {
        if (CameraController::control) CameraController::control->object().setRotation(quat(1, 0, 0, 0));
        step();
    };
    for (int i = 0; i < 30; ++i) lookingNorth();
    Input::simulate("<Keyboard>/w", 1);
    const bool in = stepUntil(
        lookingNorth, [&] { return player.object().position().y < -11; }, 600);
    Input::simulate("<Keyboard>/w", 0);
    for (int i = 0; i < 30; ++i) step();
    return in;
}

/// Stands before the stall and buys what it shows by Interact and the offer's first choice; the
/// conversations read, in order.
inline std::string buyAt(const Frame& step, CharMovement& player, const ShopBuyDrop& stall) {
    stepUntil(
        step, [] { return !ConversationManager::IsConversationActive(); }, 600);
    putPlayer(player, stall.object().position() + vec3(0, 0.3f, -1.3f));
    player.object().setEulerAngles({0, 0, 0});
    for (int i = 0; i < 10; ++i) step();
    pressInteract(step);
    std::string read;
    for (int f = 0; f < 3000; ++f) {
        const ConversationManager& talk = *ConversationManager::manage;
        if (!ConversationManager::IsConversationActive() && f > 120) break;
        if (talk.conversationToReadThrough && !has(read, talk.conversationToReadThrough->name))
            read += talk.conversationToReadThrough->name + " ";
        if (talk.inOptionScreen && !talk.optionButtons.empty()) {
            for (int i = 0; i < 45; ++i) step();
            clickByPointer(step, &talk.optionButtons[0]->object());
            stepUntil(
                step, [] { return !choosing(); }, 60);
            continue;
        }
        Input::simulate("<Mouse>/leftButton", f % 20 < 2 ? 1 : 0);
        step();
    }
    Input::simulate("<Mouse>/leftButton", 0);
    return read;
}

/// A guest's sale of everything its pockets hold of `itemKey` to John in the tent north of `open`: in
/// by the door, his keeper talk by Interact, the "Sell" choice, the items pressed in the give window,
/// and his offer taken. Empty when it went so, with what the wallet gained and the offer named; else
/// what did not.
inline std::string sellToJohn(PeerChild& me, const Frame& step, CharMovement& player, ivec2 open, const char* itemKey,
                              int& gained, int& offer) {
    const WorldManager& w = *WorldManager::instance();
    const ivec2 tent = marketTentAt(open);
    putPlayer(player, {open.x * 2.0f, static_cast<float>(w.heightMap(open.x, open.y)) + 1.0f, open.y * 2.0f});
    if (!chunkHere(me, tent) ||
        !me.stepUntil([&] { return w.onTileMap(tent.x, tent.y) == ObjectTables::objectId("marketTent"); }, 600))
        return fmt::format("the market tent never stood: {} at {} {}", w.onTileMap(tent.x, tent.y), tent.x, tent.y);
    if (!walkIntoTent(step, player, open)) {
        const vec3 at = player.object().position();
        return fmt::format("the tent took no one in: the player at {:.1f},{:.1f},{:.1f}, the door tile {} {}, free {}, "
                           "talking {}",
                           at.x / 2, at.y, at.z / 2, open.x, open.y + 2, Inventory::instance()->CanMoveCharacter(),
                           ConversationManager::IsConversationActive());
    }
    if (!stepUntil(
            step, [] { return toolStand() && toolStand()->myItemId >= 0; }, 600))
        return "John's stand never showed a tool";
    if (!me.stepUntil(
            [] {
                const NPCAI* john = liveResident(kJohn);
                return john && john->object().position().y < -11;
            },
            60 * 120))
        return "John never came into his tent";
    Inventory& pockets = *Inventory::instance();
    const int before = pockets.wallet;
    // The first word with him is his introduction; the next is his keeper's talk, whose first choice sells.
    bool offered = false;
    for (int attempt = 0; attempt < 3 && !offered; ++attempt) {
        stepUntil(
            step, [] { return !ConversationManager::IsConversationActive(); }, 600);
        NPCAI& john = *liveResident(kJohn);
        putPlayer(player, john.object().position() + john.object().forward() * 2.0f + vec3(0, 0.3f, 0));
        player.object().setRotation(math::lookRotation(-john.object().forward()));
        for (int i = 0; i < 10; ++i) step();
        pressInteract(step);
        if (!stepUntil(
                step, [] { return ConversationManager::IsConversationActive(); }, 120))
            continue;
        clickLinesUntil(step, [] { return choosing() || !ConversationManager::IsConversationActive(); });
        offered = choosing() && talkName() == "GrocerKeeper";
        if (!offered) clickLinesUntil(step, [] { return !ConversationManager::IsConversationActive(); });
    }
    if (!offered) return "John's talk never offered to buy";
    for (int i = 0; i < 45; ++i) step();
    if (!clickByPointer(step, &ConversationManager::manage->optionButtons[0]->object())) return "no sell choice";
    if (!stepUntil(
            step, [] { return GiveNPC::takesSlotClicks(); }, 300))
        return "the give window stayed shut";
    for (int i = 0; i < 20; ++i) step();
    const int itemId = pockets.idOfKey(itemKey);
    const int count = held(itemKey);
    for (InventorySlot& slot : pockets.invSlots)
        if (slot.itemNo == itemId) {
            SlotView* view = viewOf(slot);
            if (!view || !clickByPointer(step, &view->object())) return "an item's slot could not be pressed";
        }
    offer = GiveNPC::give->moneyOffer;
    if (offer <= 0) return fmt::format("offered {} for {} {}", offer, count, itemKey);
    if (!clickByPointer(step, Scene::current().findByName("Action"))) return "no give button";
    if (!clickLinesUntil(step, [] { return choosing() && talkName() == "GiveSellOffer"; })) return "John made no offer";
    for (int i = 0; i < 45; ++i) step();
    if (!clickByPointer(step, &ConversationManager::manage->optionButtons[0]->object())) return "no deal choice";
    if (!clickLinesUntil(step, [] { return !ConversationManager::IsConversationActive(); })) return "talk hung";
    gained = pockets.wallet - before;
    return "";
}

} // namespace fm::test
