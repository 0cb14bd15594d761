#pragma once
// Whether players stand aboard a lift or an airship: inside an upright box round its floor; and what
// the two stands of one kind of trip (the lifts, the airship's stands) keep between them.
#include "engine/math/Vec.h"

#include <optional>

namespace fm {

class Object;

/// The centre of a multi-tile object's footprint in its view's own space (tile centres lie 2 apart).
vec3 footprintCentre(const Object& view);

/// The world centre of the footprint of the multi-tile object whose origin is at a tile, on the
/// active level, raised `above` its origin's height; empty when no multi-tile object starts there.
std::optional<vec3> footprintCentreOnMap(ivec2 origin, float above);

/// A point inside the box of these half extents about a centre (unrotated).
bool insideBox(vec3 point, vec3 centre, vec3 halfExtents);
/// Every connected player stands inside the box.
bool everyPlayerInside(vec3 centre, vec3 halfExtents);

/// The level's chunks are all shown again after a level change (true with no world at all).
bool levelChunksShown();

/// Records a stand as the entrance or the exit of its pair, for the trips to find, taking it out of
/// the other place if it stood there before (a pooled view may come back as the other end).
template <class Stand> void publishStand(Stand* stand, bool isEntrance, Stand*& entrance, Stand*& exit) {
    Stand*& mine = isEntrance ? entrance : exit;
    Stand*& other = isEntrance ? exit : entrance;
    mine = stand;
    if (other == stand) other = nullptr;
}

/// A stand leaves the scene: neither end of its pair names it any more.
template <class Stand> void forgetStand(const Stand* stand, Stand*& entrance, Stand*& exit) {
    if (entrance == stand) entrance = nullptr;
    if (exit == stand) exit = nullptr;
}

/// The ride or landing under way, shared by the two stands of a pair: seconds since it began, or
/// below 0 when none. A chunk refresh may take the arriving stand's view back to its pool and show it
/// again mid-way; the stand then carries on where the trip was, so its way out still opens and the
/// controls answer again.
struct StandTrip {
    float seconds = -1;
    bool toEntrance = false;
    /// The stand running the trip.
    const void* runner = nullptr;

    void begin(bool entrance) {
        seconds = 0;
        toEntrance = entrance;
    }
    /// The stand now shown at this end takes up the trip.
    bool resumesAt(bool entrance) const { return seconds >= 0 && toEntrance == entrance; }
    /// The runner's scene is going: a trip left unfinished does not carry over into the next one.
    void forget(const void* stand) {
        if (runner != stand) return;
        runner = nullptr;
        seconds = -1;
    }
    /// The way out is open: the trip is over and the controls answer again.
    void end();
};

} // namespace fm
