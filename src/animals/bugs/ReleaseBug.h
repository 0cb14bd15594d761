#pragma once
// ReleaseBug: what every peer sees when a player lets a catch go instead of keeping it. A bug, built
// from its species' model, scurries off along the ground or flies up and away, shrinking, and is gone
// in two seconds; a fish leaps from the player's hands in an arc, dives into the water with a splash
// and swims off, shrinking away. Nothing of it is networked; each peer makes its own from the
// player's release call.
#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"

#include <string>

namespace fm {

class ReleaseBug : public Behaviour {
public:
    /// The places under which a released flier and a released crawler are built.
    Ref<Object> flyingBugTrans, crawlingBugTrans;
    /// The carrier of a released fish, and the fish model's own place under it.
    Ref<Object> fishEscapeTrans, fishDummy;
    FIELDS(flyingBugTrans, crawlingBugTrans, fishEscapeTrans, fishDummy)

    /// The template every release is made from.
    static constexpr const char* releasedBugTemplate = "ReleasedBug";

    /// Builds the bug of that item and starts its run or flight; nothing for an id that is no bug.
    void setUpForBug(int bugId);
    /// Builds the fish of that item and starts its leap; nothing for an id that is no fish.
    void setUpForFish(int fishId);
    void destroySelf();
    /// The height the fish dives to and the height of its splash, over a pond or elsewhere.
    static float waterLevelAt(vec3 at, bool& overPond, float& splashHeight);
    /// A bug a player lets go, one unit in front of the player and facing the player's way.
    static ReleaseBug* releaseInFrontOf(const Object& player, int bugId);
    /// Whether a bug of this model template crawls ("Arach" or "Hopping" in its name) or flies.
    static bool crawls(const std::string& modelTemplate);
    /// The ground height the crawl follows at a world point; off the map it keeps `lastHeight`.
    static float groundHeightAt(vec3 at, float lastHeight);

private:
    Routine crawl();
    Routine flight();
    Routine fishJump();
};

} // namespace fm
