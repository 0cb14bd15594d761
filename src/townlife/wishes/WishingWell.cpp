/*
 * Finds the well on the tile map and links it to the island's wish. ahead looks for a well in
 * front of the player and serves both the button and its prompt, while standsBy asks the looser
 * question of whether one is near, which the host uses before accepting a wish. Both rest on
 * wellAt, which turns any covered tile into the well's origin. SetLightToWishColour separately
 * keeps the lamp in step with WishManager's current wish.
 */
#include "townlife/wishes/WishingWell.h"

#include "engine/render/Light.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "input/phone/TransLoader.h"
#include "items/catalogue/Inventory.h"
#include "residents/conversation/ConversationAssets.h"
#include "residents/signs/ReadableSign.h"
#include "townlife/wishes/WishManager.h"
#include "ui/notifications/NotificationManager.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"

namespace fm {

REGISTER_BEHAVIOUR(SetLightToWishColour)

namespace {

/// How far from its footprint the well still counts as where a player stands, in tiles.
constexpr int kReachTiles = 3;

int wellId() {
    // Looked up on the first call and kept for the rest of the run, even when negative, so the
    // object tables must be filled before anyone asks.
    static const int id = ObjectTables::objectId(WishingWell::kTileObjectKey);
    return id;
}

/// The origin of the well covering an island tile, or (-1, -1).
ivec2 wellAt(const WorldManager& world, ivec2 tile) {
    if (!WorldManager::isPositionOnMap(tile.x, tile.y) || wellId() < 0) return {-1, -1};
    const vec2 origin = world.findMultiTileObjectPos(tile.x, tile.y);
    const ivec2 o(static_cast<int>(origin.x), static_cast<int>(origin.y));
    // Other objects covering several tiles have origins too; comparing the id at the origin keeps
    // only wells.
    if (!WorldManager::isPositionOnMap(o.x, o.y) || world.onTileMap(o.x, o.y) != wellId()) return {-1, -1};
    return o;
}

} // namespace

const char* WishingWell::conversationNow() {
    const Inventory* pockets = Inventory::instance();
    // The wallet is tested first, so a player with 149999 coins hears the too-poor lines even when
    // a wish has been made today.
    if (!pockets || pockets->wallet < WishManager::GetWishCost()) return kTooPoorConvo;
    if (WishManager::manage && WishManager::manage->wishMadeToday.get()) return kAlreadyWishedConvo;
    return kWishConvo;
}

ivec2 WishingWell::ahead(const Object& player) {
    const WorldManager* world = WorldManager::instance();
    if (!world || world->onTileMap.empty()) return {-1, -1};
    vec3 forward = player.forward();
    forward.y = 0;
    // The farther point is tried first, then the nearer. A point off the map is skipped rather
    // than ending the search, so a well close to the map's edge can still be found.
    for (float reach : {2.0f, 1.0f}) {
        const vec3 point = player.position() + forward * reach;
        if (!WorldManager::isPositionOnMap(point)) continue;
        if (const ivec2 origin = wellAt(*world, WorldManager::tileOf(point)); origin.x >= 0) return origin;
    }
    return {-1, -1};
}

bool WishingWell::useAhead(const Object& player) {
    if (ahead(player).x < 0) return false;
    if (const ConversationObject* convo = ConversationAssets::get(conversationNow())) ReadableSign::readSign(convo);
    // The result tells whether a well was in front, so it is true even when no conversation was
    // found to read.
    return true;
}

bool WishingWell::promptAhead(const Object& player, NotificationManager& notices) {
    const ivec2 well = ahead(player);
    const WorldManager* world = WorldManager::instance();
    if (well.x < 0 || !world) return false;
    // Over the middle of the well's three tiles.
    const vec3 over(2.0f * well.x + 2.0f, static_cast<float>(world->heightMap(well.x, well.y)) + 2.6f,
                    2.0f * well.y + 2.0f);
    notices.showButtonPrompt(TransLoaderHalper::ToTrans("Make a wish"), "B", over);
    return true;
}

bool WishingWell::standsBy(vec3 position) {
    const WorldManager* world = WorldManager::instance();
    if (!world || world->onTileMap.empty() || !WorldManager::isPositionOnMap(position)) return false;
    const ivec2 at = WorldManager::tileOf(position);
    // Searches the 7 by 7 square of tiles around the point, corners included. Any tile of the
    // footprint counts, and wellAt turns down tiles off the map, so the loop needs no bounds
    // check.
    for (int dy = -kReachTiles; dy <= kReachTiles; ++dy)
        for (int dx = -kReachTiles; dx <= kReachTiles; ++dx)
            if (wellAt(*world, at + ivec2(dx, dy)).x >= 0) return true;
    return false;
}

// --- The well's lamp

void SetLightToWishColour::fitTo(Object& shown, std::string_view key) {
    if (key != WishingWell::kTileObjectKey) return;
    Object* lamp = shown.findDeep("Lamp light");
    Light* light = lamp ? lamp->get<Light>() : nullptr;
    if (!light) return;
    // The light is set after the behaviour is added. If onEnable has already run without it,
    // shownWish_ is still -1, which matches no wish, and onFrame does the tinting.
    shown.add<SetLightToWishColour>()->lightToChangeColour = light;
}

void SetLightToWishColour::ChangeLightToWish() {
    // Returning before shownWish_ is written matters: onFrame goes on seeing a difference and
    // tries again until both the light and the manager are there.
    if (!lightToChangeColour || !WishManager::manage) return;
    shownWish_ = WishManager::manage->currentWishType.get();
    // Doubled for brightness, so the default (1.0, 0.86, 0.62) becomes (2.0, 1.72, 1.24).
    lightToChangeColour->colour = WishManager::manage->GetCurrentWishColour() * 2.0f;
}

void SetLightToWishColour::onEnable() {
    if (WorldManager* world = WorldManager::instance())
        dayChange_ = world->changeDayEvent.subscribe(this, [this] { ChangeLightToWish(); });
    // The wish may have changed while the lamp was hidden and not subscribed.
    ChangeLightToWish();
}

void SetLightToWishColour::onDisable() {
    if (WorldManager* world = WorldManager::instance()) world->changeDayEvent.unsubscribe(dayChange_);
    dayChange_ = 0;
}

// The wish in effect reaches a guest a frame or so after the day change's event: the lamp follows it.
void SetLightToWishColour::onFrame() {
    if (WishManager::manage && WishManager::manage->currentWishType.get() != shownWish_) ChangeLightToWish();
}

} // namespace fm
