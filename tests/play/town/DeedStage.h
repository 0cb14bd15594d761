#pragma once
// Giving a building site its materials by real input, from whichever peer's player walks up to it: the
// box in front of the site is read, its first answer opens the building side of the give window, and
// what the pockets hold of the site's materials is picked and placed.
#include "GiveMaterials.h"
#include "SettleAt.h"
#include "TownTalk.h"
#include "items/catalogue/Inventory.h"
#include "support/Game.h"
#include "town/deeds/ConstructionBoxInput.h"
#include "town/deeds/DeedManager.h"
#include "trade/give/GiveNPC.h"
#include "world/grid/WorldManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

namespace fm::test {

/// Where a player stands to read the box of the site whose first tile is `at`.
inline vec3 frontOfSiteOnTheGround(ivec2 at) {
    const WorldManager& world = *WorldManager::instance();
    return frontOfSite(at, std::max(static_cast<float>(world.heightMap(at.x, at.y)), 1.0f));
}

/// Stands the player in front of the site `site` whose first tile is `at` until this peer holds it (a
/// guest sees it once its chunk has come from the host); whether it does.
inline bool seeSite(Game& game, CharMovement& player, ivec2 at, int site) {
    const WorldManager& world = *WorldManager::instance();
    for (int i = 0; i < 400 && world.onTileMap(at.x, at.y) != site; ++i) {
        player.object().setPosition(frontOfSiteOnTheGround(at));
        if (Rigidbody* body = player.MyRigidBody.get()) body->teleport(frontOfSiteOnTheGround(at));
        game.step();
    }
    return world.onTileMap(at.x, at.y) == site;
}

/// Stands the player in front of the box of the site `site` whose first tile is `at` (on a guest, until
/// the site has come from the host), reads the box and answers "give materials". Empty once the give
/// window is open on the site's materials; else where it stopped.
inline std::string openSiteBox(Game& game, CharMovement& player, ivec2 at, int site) {
    const auto step = [&] { game.step(); };
    if (!seeSite(game, player, at, site)) return "the site is not seen";
    // Stood in front of the site's box, facing it, until the body has settled there.
    settleAt(player, frontOfSiteOnTheGround(at), vec3(0, 0, 1), step);
    pressInteract(step);
    const vec3 stood = player.object().position(), facing = player.object().forward();
    if (!clickUntil(game, [] { return optionsShown() && talkName() == "ConstructionBoxNeedsMaterials"; })) {
        const ivec2 ahead = WorldManager::tileOf(stood + vec3(facing.x, 0, facing.z) * 2.0f);
        return fmt::format("the box did not ask for materials: talk '{}', site {},{}, stood {:.2f},{:.2f},{:.2f}, "
                           "ahead {},{}, box {}",
                           talkName(), at.x, at.y, stood.x, stood.y, stood.z, ahead.x, ahead.y,
                           ConstructionBoxInput::siteAt(ahead.x, ahead.y).x);
    }
    if (!choose(game, 0)) return "no answer to give materials";
    if (!clickUntil(game, [] { return GiveNPC::isOpen(); })) return "the give window did not open";
    return "";
}

/// Opens the site's box as above, picks the whole stack of every material the site asks for that the
/// pockets hold, and places them. Empty once the window has closed on the gift; else where it stopped.
inline std::string giveMaterialsAtSite(Game& game, CharMovement& player, ivec2 at, int site) {
    const auto step = [&] { game.step(); };
    if (std::string stuck = openSiteBox(game, player, at, site); !stuck.empty()) return stuck;
    game.step(20);
    for (int material : DeedManager::getRequiredItemsForDeed(at.x, at.y))
        if (pocketWith(material) && !pocketWith(material)->disabledForGive && !pickForGive(material, 0, step))
            return fmt::format("item {} could not be picked", material);
    if (!pressPlace(step)) return "no place button";
    if (!game.waitFor([] { return !GiveNPC::isOpen(); }, 60)) return "the give window stayed open";
    return "";
}

} // namespace fm::test
