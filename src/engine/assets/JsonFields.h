#pragma once
// Reading and writing FIELDS records as JSON: the one path for templates, scenes, key/value saves and
// preferences-like records. The reader fills a default-constructed record: a member absent from the
// JSON keeps its default, null clears an optional record or list, and an empty list stays empty, so
// absent, null and empty never blur. Bytes travel as base64 text.
#include "engine/assets/Json.h"
#include "engine/core/Fields.h"

#include <string>
#include <vector>

namespace fm {

/// Collects data problems instead of stopping at the first one: the content checker lists them all,
/// the game refuses the data with the same messages.
class DataReport {
public:
    void add(DataError problem) { problems_.push_back(std::move(problem)); }
    const std::vector<DataError>& problems() const { return problems_; }
    bool empty() const { return problems_.empty(); }
    /// Throws the first problem, noting how many more there are.
    void throwIfAny() const;

private:
    std::vector<DataError> problems_;
};

/// Where a reference read from data points; the scene builder resolves paths once every object exists.
class ReferenceResolver {
public:
    virtual ~ReferenceResolver() = default;
    virtual void resolve(const std::string& path, RefBase& ref, FieldVisitor::Accept accept, const std::string& file,
                         int line, const std::string& entry) = 0;
};

struct JsonReadOptions {
    /// Members the record does not list are problems (authored data); saves tolerate them.
    bool strict = false;
    /// Problems go here when set; otherwise the first one throws.
    DataReport* report = nullptr;
    ReferenceResolver* references = nullptr;
    /// Members of the top object that the caller reads itself ("type").
    std::vector<std::string> ownKeys{};
};

class JsonFieldReader final : public FieldVisitor {
public:
    JsonFieldReader(const Json& object, std::string file, std::string entry, JsonReadOptions options = {});
    /// In strict mode, reports the top object's members that no field read.
    void finish();

    bool reading() const override { return true; }
    void value(const char* name, bool& v) override;
    void value(const char* name, std::int32_t& v) override;
    void value(const char* name, std::uint32_t& v) override;
    void value(const char* name, std::int64_t& v) override;
    void value(const char* name, std::uint64_t& v) override;
    void value(const char* name, float& v) override;
    void value(const char* name, double& v) override;
    void value(const char* name, std::string& v) override;
    void value(const char* name, std::vector<std::uint8_t>& bytes) override;
    void reference(const char* name, RefBase& ref, Accept accept) override;
    bool beginRecord(const char* name, bool& present) override;
    void endRecord() override;
    bool beginList(const char* name, std::size_t& count, bool& present) override;
    void endList() override;

private:
    struct Frame {
        const Json* node;
        std::vector<bool> used;
        std::size_t next = 0;
        std::string path;
    };
    const Json* member(const char* name, std::string& path);
    template <class I> void integer(const char* name, I& v);
    void problem(const Json* at, const std::string& path, const std::string& message);
    void reportUnused(const Frame& frame);

    std::string file_;
    JsonReadOptions options_;
    std::vector<Frame> stack_;
};

class JsonFieldWriter final : public FieldVisitor {
public:
    JsonFieldWriter();
    Json take() { return std::move(root_); }

    bool reading() const override { return false; }
    void value(const char* name, bool& v) override { put(name, Json(v)); }
    void value(const char* name, std::int32_t& v) override { put(name, Json(v)); }
    void value(const char* name, std::uint32_t& v) override { put(name, Json(v)); }
    void value(const char* name, std::int64_t& v) override { put(name, Json(v)); }
    void value(const char* name, std::uint64_t& v) override { put(name, Json(v)); }
    void value(const char* name, float& v) override { put(name, Json(v)); }
    void value(const char* name, double& v) override { put(name, Json(v)); }
    void value(const char* name, std::string& v) override { put(name, Json(v)); }
    void value(const char* name, std::vector<std::uint8_t>& bytes) override;
    bool beginRecord(const char* name, bool& present) override;
    void endRecord() override { stack_.pop_back(); }
    bool beginList(const char* name, std::size_t& count, bool& present) override;
    void endList() override { stack_.pop_back(); }

private:
    Json& put(const char* name, Json value);
    Json root_;
    std::vector<Json*> stack_;
};

std::string base64Encode(const std::vector<std::uint8_t>& bytes);
/// Returns false when the text is not base64.
bool base64Decode(std::string_view text, std::vector<std::uint8_t>& out);

/// The record as a JSON object.
template <class T> Json toJson(const T& record) {
    T copy = record;
    JsonFieldWriter writer;
    visitFields(writer, copy);
    return writer.take();
}

/// Fills `record` from a JSON object; `file` and `entry` name it in problems.
template <class T>
void fromJson(const Json& object, T& record, std::string file, std::string entry, JsonReadOptions options = {}) {
    JsonFieldReader reader(object, std::move(file), std::move(entry), std::move(options));
    visitFields(reader, record);
    reader.finish();
}

} // namespace fm
