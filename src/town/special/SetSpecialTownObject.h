#pragma once
// SetSpecialTownObject: tells the town where two of its fixed objects stand once their tile is known.
// The recycling box reports its tile to the town manager on every peer, which fills it each morning;
// a player's own teleport tower reports its tile, on the host only, to the shared world so that every
// pad can send players there. A tile of (0, 0) means "not yet known": the report waits for a real one.
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

#include <string_view>

namespace fm {

class TileObjectView;

class SetSpecialTownObject : public Behaviour {
public:
    /// The view whose tile is reported.
    Ref<TileObjectView> myTile;
    bool recyclingBox = false, privateTeleTower = false;
    FIELDS(myTile, recyclingBox, privateTeleTower)

    /// The views of the recycling box and of a player's own tower get their reporter.
    static void fitTo(Object& view, TileObjectView& tile, std::string_view key);

    void onEnable() override;
    void onFrame() override;

private:
    bool reported_ = false;
};

} // namespace fm
