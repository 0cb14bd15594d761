#pragma once
// JsonRows: reads the rows of a data file (a JSON array of objects, or an object with a "rows" array)
// into records with FIELDS. Unknown fields, wrong types and malformed text fail with the file and the
// entry named, so broken data is refused with a message a content author can act on.
#include "engine/core/Fields.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace fm {

struct JsonValue;

class JsonRows {
public:
    /// Parses `text`; `file` names it in every message.
    JsonRows(std::string file, std::string_view text);
    ~JsonRows();

    std::size_t count() const;
    /// Fills `record` from row i; `entry` receives the row's key (or its number) for messages.
    template <class T> void read(std::size_t i, T& record) {
        readRow(i, [&](FieldVisitor& v) { record.fields(v); });
    }
    /// The row's "key" field, or its index as text.
    std::string entryName(std::size_t i) const;
    const std::string& file() const { return file_; }

private:
    void readRow(std::size_t i, const std::function<void(FieldVisitor&)>& visit);
    std::string file_;
    std::unique_ptr<JsonValue> root_;
};

} // namespace fm
