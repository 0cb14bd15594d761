#pragma once
// LicenceInfo: the authored words and looks of a licence kind (data/progression/licences.json): its
// name, the description of each level, its picture and its colour.
#include "engine/core/Fields.h"

#include <string>
#include <vector>

namespace fm {

struct LicenceInfo {
    int type = 0;
    std::string name;
    /// One text per level, from level 1; a kind with one text for every level lists one.
    std::vector<std::string> levels;
    /// "icon:N" (a cell of the icon sheet) or an item key whose icon is shown.
    std::string picture;
    /// Hex colour of the row's title and border.
    std::string colour = "2f8f9d";
    FIELDS(type, name, levels, picture, colour)

    static constexpr const char* file = "progression/licences.json";
    /// The row of a kind, or none.
    static const LicenceInfo* of(int type);
    static const std::vector<LicenceInfo>& all();
};

} // namespace fm
