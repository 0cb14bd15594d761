#pragma once
// MilestoneInfo: the authored words and picture of a kind of task (data/progression/milestones.json):
// the milestone's name and description, and the picture the milestones and the daily tasks show.
#include "engine/core/Fields.h"

#include <string>
#include <vector>

namespace fm {

struct MilestoneInfo {
    int kind = 0;
    std::string name, description;
    /// "icon:N" (a cell of the icon sheet) or an item key whose icon is shown.
    std::string picture;
    FIELDS(kind, name, description, picture)

    static constexpr const char* file = "progression/milestones.json";
    static const MilestoneInfo* of(int kind);
    static const std::vector<MilestoneInfo>& all();
};

} // namespace fm
