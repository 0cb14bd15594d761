#pragma once
// ShowObjectOnTop: the part of a furniture view that shows the things standing on its places. Each
// place has a slot holding the view of the thing shown there, or nothing. The views are copies of the
// things' own looks, children of the furniture, so they hide and show with it while it waits in its
// pool; a thing that stays is only moved and turned when the furniture is shown again, not made anew.
#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"

#include <vector>

namespace fm {

class TileObjectView;
struct ItemOnTop;

class ShowObjectOnTop : public Behaviour {
public:
    std::vector<Ref<TileObjectView>> showingTileObjectOnTop;
    /// The furniture's places, in its own frame.
    std::vector<vec3> onTopPositions;

    /// Takes the furniture's places: a different number of places clears what is shown first.
    void setUp(const std::vector<vec3>& positions);
    /// Destroys every view shown on a place.
    void clearObjectsOnTopOfMe();
    /// Shows these records, each on its place (a later one for the same place wins); a place no record
    /// names is emptied, and a record naming a place the furniture lacks is not shown.
    void updateItemsOnTopOfMe(const std::vector<ItemOnTop>& records);
    /// The view shown on a place, or none.
    TileObjectView* shownOn(int place) const;

    /// Binds the furniture view at island tile (x, y): fitted with this part when it has places, and
    /// showing what stands there.
    static void bindOutdoors(TileObjectView& furniture, int x, int y);

    void onDestroy() override;

private:
    void showOne(const ItemOnTop& record);
};

} // namespace fm
