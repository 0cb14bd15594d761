#pragma once
// SeasonTileObjectVariation: a tree, bush or tuft that dresses for the season. Its view holds a look per
// season (0 summer, which is also the plain look, 1 autumn, 2 winter, 3 spring); when the season is
// applied each object decides, from a draw seeded by its place and the day's shared seed, whether it
// shows the season's look or the plain one, so every peer dresses the same object alike. Autumn's look
// is 18 points likelier. It decides again only when the season changes or it is shown on a new tile.
#include "engine/core/Event.h"
#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"

#include <array>
#include <string>
#include <vector>

namespace fm {

struct TileObjectSettings;

enum class ShowingSeason { Summer = 0, Autumn = 1, Winter = 2, Spring = 3, NotSet = 4 };

class SeasonTileObjectVariation : public Behaviour {
public:
    /// Chance in percent that the object shows the season's look.
    float variationChance = 50;
    /// The look of each season: a child object, or none where the plain look (the object's own
    /// renderer) serves. Index 0 is the plain look.
    std::array<Ref<Object>, 4> showInSeasons;
    ShowingSeason currentlyShowing = ShowingSeason::NotSet;
    FIELDS(variationChance)

    /// Gives a tile object's view its seasonal looks from its row's `seasonLooks` (model names, "" for
    /// the plain look); does nothing for a row without them.
    static void fitTo(Object& view, const TileObjectSettings& rules);
    /// Decides the look for the current month (nothing when that month is already decided).
    void checkSeason();
    /// Forgets the decision and decides again: the view now stands on another tile.
    void recheck();
    /// The look a draw in [0, 100] gives in a season index with a chance and an extra percentage.
    static int lookFor(int season, float draw, float chance, int extra);
    /// The seed of an object's draw: its rounded position mixed by the shared seed.
    static std::int32_t seedFor(vec3 position, std::int32_t sharedSeed);
    /// Which look is on (0 plain).
    int shownLook() const { return shownLook_; }

    void onEnable() override;
    void onDisable() override;

private:
    void showLook(int index);
    Subscription listening_ = 0;
    bool subscribed_ = false;
    int shownLook_ = -1;
};

} // namespace fm
