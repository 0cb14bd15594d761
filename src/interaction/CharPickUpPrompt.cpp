// The button prompt over the object in front that the Interact button would use: "Open" over a chest,
// "Sit" over a seat and "Lie down" over a bed, "Insert" over an item sign that would show the item in
// hand, "Use" and the place's name over a work table, "Read" over the mailbox and the bulletin board.
// It stands over the object's tile; with none of these in front the tiles' own prompt (a ripe plant, a
// gate) comes next.
#include "animals/farm/FarmAnimal.h"
#include "animals/farm/FarmAnimalHarvest.h"
#include "engine/scene/Object.h"
#include "input/phone/TransLoader.h"
#include "interaction/CharPickUp.h"
#include "interaction/ReachAhead.h"
#include "items/catalogue/Inventory.h"
#include "presentation/tripod/CamerTripod.h"
#include "townlife/TownObjectAhead.h"
#include "townlife/board/BulletinBoard.h"
#include "townlife/mail/MailBoxShowsMail.h"
#include "townlife/museum/MuseumPieces.h"
#include "townlife/wishes/WishingWell.h"
#include "trade/crafting/WorkTable.h"
#include "trade/shop/ShopBuyDrop.h"
#include "ui/notifications/NotificationManager.h"
#include "world/grid/WorldManager.h"

namespace fm {

namespace {

/// Where a prompt over an island tile's object stands.
vec3 overTile(const WorldManager& world, ivec2 tile) {
    return vec3(2.0f * tile.x, static_cast<float>(world.heightMap(tile.x, tile.y)) + 1.5f, 2.0f * tile.y);
}

/// The work table whose tile is a reach in front of the player, or the one just before it.
const WorkTable* tableAhead(const Object& player, const WorldManager& world, ivec2& tile) {
    for (const ivec2 ahead : reachAhead(player)) {
        const vec2 origin = world.findMultiTileObjectPos(ahead.x, ahead.y);
        tile = ivec2(static_cast<int>(origin.x), static_cast<int>(origin.y));
        if (const WorkTable* table = WorkTable::at(tile.x, tile.y)) return table;
    }
    return nullptr;
}

} // namespace

bool CharPickUp::showObjectPrompt(NotificationManager& notices) {
    const WorldManager* world = WorldManager::instance();
    if (!world || world->onTileMap.empty()) return false;
    // The same order as the Interact button tries them. The museum's signs, frames and desk stand in
    // a room off the island's grid, over tiles whose objects are not in the room.
    if (MuseumReadable::promptAhead(object(), notices)) return true;
    if (const FarmAnimal* animal = FarmAnimal::inFront(object())) {
        const FarmAnimalHarvest* product = animal->get<FarmAnimalHarvest>();
        const std::string harvest = product ? product->getToolTip(heldItemId()) : std::string();
        const std::string text =
            harvest.empty() ? TransLoaderHalper::ToTrans("Pat") + " " + animal->getAnimalName() : harvest;
        notices.showButtonPrompt(text, "B", animal->object().position() + vec3(0, 1.6f, 0));
        return true;
    }
    if (const ivec2 chest = containerAhead(); chest.x >= 0) {
        notices.showButtonPrompt(TransLoaderHalper::ToTrans("Open"), "B", overTile(*world, chest));
        return true;
    }
    if (const ivec2 seat = seatAhead(); seat.x >= 0) {
        const TileObjectSettings* rules = world->settingsOf(world->onTileMap(seat.x, seat.y));
        const bool bed = rules && !rules->furniture.isSeat;
        notices.showButtonPrompt(TransLoaderHalper::ToTrans(bed ? "Lie down" : "Sit"), "B", overTile(*world, seat));
        return true;
    }
    // An item sign offers to show the item in hand.
    if (const ivec2 sign = signTakingHeldItem(); sign.x >= 0) {
        notices.showButtonPrompt(TransLoaderHalper::ToTrans("Insert"), "B", overTile(*world, sign));
        return true;
    }
    // A wheel offers a spin; a notice board, to a player holding the sign pen, its words.
    bool spins = false;
    if (const ivec2 sign = writableSignAhead(spins); sign.x >= 0) {
        notices.showButtonPrompt(TransLoaderHalper::ToTrans(spins ? "Spin" : "Write"), "B", overTile(*world, sign));
        return true;
    }
    if (const ShopBuyDrop* stall = ShopBuyDrop::inFront(object())) {
        const Inventory* pockets = Inventory::instance();
        const InventoryItem* item = pockets ? pockets->item(stall->myItemId) : nullptr;
        // An animal stall offers the animal standing on it.
        const std::string animal = stall->isAnimalStall() && stall->dummyAnimal && stall->dummyAnimal->activeSelf()
                                       ? stall->animalName()
                                       : std::string();
        if (!item && animal.empty()) return false;
        const std::string text =
            TransLoaderHalper::ToTrans("Buy") + " " + (animal.empty() ? item->getInvItemName() : animal);
        notices.showButtonPrompt(text, "B", stall->object().position() + vec3(0, 2.2f, 0));
        return true;
    }
    ivec2 tile{-1, -1};
    if (const WorkTable* table = tableAhead(object(), *world, tile)) {
        const std::string text =
            TransLoaderHalper::ToTrans("Use") + " " + TransLoaderHalper::ToTrans(table->workTableName);
        notices.showButtonPrompt(text, "B", overTile(*world, tile));
        return true;
    }
    // The mailbox names its button only while a letter waits in it; the board always offers a read.
    if (const auto box = townlife::objectAhead(object(), MailBoxShowsMail::tileObjectKey)) {
        const MailBoxShowsMail* shows = MailBoxShowsMail::showsMail;
        notices.showButtonPrompt(TransLoaderHalper::ToTrans("Read"), shows && shows->hasMail ? "B" : "",
                                 overTile(*world, *box));
        return true;
    }
    if (const auto board = townlife::objectAhead(object(), BulletinBoardShowNewMessage::tileObjectKey)) {
        notices.showButtonPrompt(TransLoaderHalper::ToTrans("Read"), "B", overTile(*world, *board));
        return true;
    }
    if (WishingWell::promptAhead(object(), notices)) return true;
    return CamerTripod::promptAhead(object(), notices);
}

} // namespace fm
