#pragma once
// ItemOnTopSave: the things standing on furniture, kept with the island by the host.
#include "engine/core/Fields.h"
#include "multiplayer/records/MapRecords.h"

#include <optional>
#include <vector>

namespace fm {

struct ItemOnTopSave {
    std::optional<std::vector<ItemOnTop>> savedObjects;
    FIELDS(savedObjects)

    /// Takes the manager's records, in list order.
    void saveObjectsOnTop();
    /// Appends the saved records to the manager's list in order; a record that could not be shown (an
    /// unknown thing, a place the furniture lacks, a place taken by an earlier record) is left out.
    void loadObjectsOnTop() const;
    static void registerRecord();
};

} // namespace fm
