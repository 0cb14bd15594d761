#pragma once
// LicenceAndPermitPointSave: the local player's progression record ("licences" in the player file):
// the permit point balance, every licence and every milestone. Each peer saves and loads its own.
#include "progression/licences/Licence.h"
#include "progression/milestones/Milestone.h"

#include <optional>
#include <vector>

namespace fm {

struct LicenceAndPermitPointSave {
    int permitPoints = 0;
    std::vector<Licence> licenceSave;
    /// Absent in records written before milestones were kept.
    std::optional<std::vector<Milestone>> milestoneSave;
    FIELDS(permitPoints, licenceSave, milestoneSave)

    void saveLicencesAndPoints();
    void loadLicencesAndPoints() const;
    static void registerRecord();
};

} // namespace fm
