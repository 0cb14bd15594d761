#pragma once
// FarmAnimalHouseFloor: the walkable floor put inside an animal house when the house is placed. Its
// surface joins the host's navigation mesh so animals can walk in, and its sleeping spot is where the
// animal that claimed the house lies down at night. Size flags keep larger animals off small floors.
#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"
#include "world/objects/TileObjectBridge.h"

#include <string>

namespace fm {

class FarmAnimalHouseFloor : public Behaviour {
public:
    /// Where an animal lies; a spot is made at `sleepAt` when none is authored.
    Ref<Object> sleepingSpot;
    bool smallAnimalsOnly = false;
    bool mediumAnimalsOnly = false;
    /// The floor's size in world units and where its middle and the sleeping spot lie, in the house's
    /// own frame from its first tile.
    vec2 size{1.8f, 1.8f};
    vec3 middle{0};
    vec3 sleepAt{0};
    std::string floorColour = "b08a5a";
    /// A floor that is a walkway over a span (a jetty to a pond house): its pieces are laid out to the
    /// length its tile's status holds, and creatures walk it as a path.
    Ref<TileObjectBridge> isBridge;
    FIELDS(sleepingSpot, smallAnimalsOnly, mediumAnimalsOnly, size, middle, sleepAt, floorColour, isBridge)

    /// The house's tile.
    int xPos = -1, yPos = -1;

    /// The navigation area its surface is walked as: a path for a bridge, else by its size flags.
    int navArea() const;
    /// A bridge floor takes its length from the status of the house's tile.
    void setBridge(int x, int y);
    bool checkIfBridge() const { return isBridge != nullptr; }
    /// The name its surfaces are registered by: both coordinates, apart.
    static std::string sourceName(int x, int y);
    vec3 sleepPosition() const;

    void onCreate() override;
};

} // namespace fm
