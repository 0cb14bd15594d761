#pragma once
// AutoStackDropFly: an item flying in an arc from the auto-sorter into the container that takes it.
// It rises a little, arcs over to the container, shrinks as it falls in, and at nine tenths of its
// flight the landing sound, a puff and a shake of the container tell where it went. It is shown on
// every peer from the sorter's call and changes nothing but the picture.
#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"

#include <string>

namespace fm {

class AutoStackDropFly : public Behaviour {
public:
    /// The sound of the item landing in its container.
    std::string dropIntoBox = "dropIntoBox";
    FIELDS(dropIntoBox)

    /// Makes a flyer at `startingPos` and sends item `dropId` to `endPos`, the container at tile
    /// (endX, endY) of the house at (houseX, houseY), (-1, -1) outdoors.
    static AutoStackDropFly* launch(int dropId, vec3 startingPos, vec3 endPos, int endX, int endY, int houseX,
                                    int houseY);
    void StartFlying(int dropId, vec3 startingPos, vec3 endPos, int endX, int endY, int houseX, int houseY);

    /// Seconds of the flight after the rise: the distance at 25 units a second, plus 0.75.
    static float flightSeconds(vec3 from, vec3 to);
    /// Where the flyer is at fraction t of the flight (ease in by the square root of t).
    static vec3 arcPoint(vec3 start, vec3 peak, vec3 target, float t);

private:
    Routine fly(vec3 startingPos, vec3 endPos, int endX, int endY, int houseX, int houseY);
    void land(int endX, int endY, int houseX, int houseY);
};

} // namespace fm
