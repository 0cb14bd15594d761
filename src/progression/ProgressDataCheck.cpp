// The content check of data/progression: every licence kind and every kind of task has its row, the
// rows read as the game reads them, and every picture names a cell of the icon sheet or a real item.
#include "engine/assets/Assets.h"
#include "engine/assets/DataChecks.h"
#include "engine/assets/Json.h"
#include "progression/licences/Licence.h"
#include "progression/licences/LicenceInfo.h"
#include "progression/milestones/MilestoneInfo.h"
#include "progression/tasks/DailyTaskGenerator.h"
#include "world/objects/ObjectTables.h"

#include <cstdlib>
#include <set>

namespace fm {

namespace {
constexpr int iconCells = 40;

// Gathers the string keys from all the item tables into one set. Rows without a key, or with one
// that is not a string, are passed over here without a report.
std::set<std::string> itemKeys() {
    std::set<std::string> keys;
    for (const auto& address : Assets::list("items", ".json"))
        for (const auto& [row, entry] : dataRows(address).rows)
            if (const Json* key = row->find("key"); key && key->isString()) keys.insert(key->asString());
    return keys;
}

void checkPicture(DataReport& report, const char* file, const std::string& entry, const std::string& picture,
                  const std::set<std::string>& keys) {
    if (picture.rfind("icon:", 0) == 0) {
        // The number starts after the five characters of "icon:", so "icon:26" reads as 26. Cells
        // run from 0 to 39; "icon:40" is reported.
        const int cell = std::atoi(picture.c_str() + 5);
        if (cell < 0 || cell >= iconCells) report.add(DataError(file, 0, entry, fmt::format("no icon cell {}", cell)));
    } else if (!keys.contains(picture)) {
        report.add(DataError(file, 0, entry, fmt::format("no item \"{}\" for the picture", picture)));
    }
}

// Checks the two tables in separate try blocks, so a fault in the licences still lets the
// milestones be checked. Within a table, rows are checked one by one while their kinds are
// collected, and the set then shows which kinds have no row.
void checkProgress(DataReport& report) {
    // A data folder without the progress tables (a test's, a partial one) has nothing here to check.
    if (!Assets::exists(LicenceInfo::file) && !Assets::exists(MilestoneInfo::file)) return;
    // Read once and shared by both tables, since it goes through every item file.
    const std::set<std::string> keys = itemKeys();
    try {
        std::set<int> kinds;
        for (const LicenceInfo& row : LicenceInfo::all()) {
            const std::string entry = fmt::format("licence {}", row.type);
            // insert returns false in second when the type was already there, which marks the
            // repeated row.
            if (!kinds.insert(row.type).second) report.add(DataError(LicenceInfo::file, 0, entry, "a second row"));
            if (row.name.empty() || row.levels.empty())
                report.add(DataError(LicenceInfo::file, 0, entry, "a licence needs a name and level texts"));
            checkPicture(report, LicenceInfo::file, entry, row.picture, keys);
        }
        // Starts at 1, so type 0 needs no row; licenceTypeCount itself is not a type.
        for (int type = 1; type < licenceTypeCount; ++type)
            if (!kinds.contains(type))
                report.add(DataError(LicenceInfo::file, 0, "", fmt::format("no row for licence {}", type)));
    } catch (const Fault& f) {
        // A fault thrown above ends the checks of this table, the search for missing rows
        // included, and leaves its message as the entry.
        report.add(DataError(LicenceInfo::file, 0, "", f.what()));
    }
    try {
        std::set<int> kinds;
        for (const MilestoneInfo& row : MilestoneInfo::all()) {
            const std::string entry = fmt::format("kind {}", row.kind);
            if (!kinds.insert(row.kind).second) report.add(DataError(MilestoneInfo::file, 0, entry, "a second row"));
            if (row.name.empty() || row.description.empty())
                report.add(DataError(MilestoneInfo::file, 0, entry, "a milestone needs a name and a description"));
            checkPicture(report, MilestoneInfo::file, entry, row.picture, keys);
        }
        // As with the licences, kind 0 is left out and KindCount is the end, not a kind.
        for (int kind = 1; kind < DailyTaskGenerator::KindCount; ++kind)
            if (!kinds.contains(kind))
                report.add(DataError(MilestoneInfo::file, 0, "", fmt::format("no row for task kind {}", kind)));
    } catch (const Fault& f) {
        report.add(DataError(MilestoneInfo::file, 0, "", f.what()));
    }
}
} // namespace

REGISTER_DATA_CHECK("progression", checkProgress)

} // namespace fm
