#pragma once
// InteriorWorkTable: a piece of a building's furnished room that works as a crafting table, as the
// base tent's bench does. The room stands off the island's grid, so the table is found by where it
// stands in front of the player rather than by a tile; it opens the crafting list of the island table
// it is a copy of.
#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"

#include <string>
#include <vector>

namespace fm {

class InteriorWorkTable : public Behaviour {
public:
    /// The key of the tile object whose work table this piece is.
    std::string tableObject;
    FIELDS(tableObject)

    /// How near in front of the player the piece must stand, in world units.
    static constexpr float kReach = 2.2f;

    /// The interact button inside a room: opens the shown table in front of the player. True when there
    /// was one.
    static bool useAhead(const Object& player);
    /// The shown table in front of the player, or none.
    static InteriorWorkTable* ahead(const Object& player);

    void onEnable() override;
    void onDisable() override;

private:
    static std::vector<InteriorWorkTable*>& shown();
};

} // namespace fm
