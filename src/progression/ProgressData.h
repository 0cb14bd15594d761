#pragma once
// The authored tables of progress (data/progression/*.json): a file is a list of rows of one record type,
// read strictly, so an unknown member or a wrong type names its file and entry.
#include "engine/assets/JsonFields.h"
#include "world/objects/ObjectTables.h"

#include <vector>

namespace fm {

template <class Row> std::vector<Row> readProgressRows(const char* file) {
    std::vector<Row> rows;
    const DataRows data = dataRows(file);
    for (const auto& [json, entry] : data.rows) {
        Row row;
        fromJson(*json, row, file, entry,
                 JsonReadOptions{.strict = true, .report = nullptr, .references = nullptr, .ownKeys = {}});
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace fm
