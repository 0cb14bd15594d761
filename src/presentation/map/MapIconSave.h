#pragma once
// MapIconSave: the markers players placed on the island map, saved by the host under "mapIcons" as
// three parallel lists (world x, world z, icon). Nothing else of the map is saved: the picture and
// the other markers are made again from the world. On load the host places each marker again, at
// exactly the point where it stood; icons above the eight choices (the treasure) are not restored.
#include "engine/core/Fields.h"

#include <vector>

namespace fm {

class mapIcon;

struct MapIconSave {
    std::vector<float> iconXPos;
    std::vector<float> iconYPos;
    std::vector<int> iconId;
    FIELDS(iconXPos, iconYPos, iconId)

    /// Fills the record from the host's own markers, in the order they were made.
    void saveIcons();
    static bool SkipSaveMapIcon(const mapIcon& iconToCheck);
    void LoadPlayerPlacedIcons() const;
    static void registerRecord();
};

} // namespace fm
