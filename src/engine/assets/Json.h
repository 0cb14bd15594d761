#pragma once
// Json: the one JSON value type of authored data, saves and preferences. Object keys keep the order
// they were written in, numbers remember whether they were integers, floats keep their shortest text,
// and every parsed value remembers its line, so a data error can name file, line and entry.
#include "engine/core/Fault.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fm {

/// A fault in authored data or a saved file: names the file, the line (0 when unknown) and the entry.
class DataError : public Fault {
public:
    DataError(std::string file, int line, std::string entry, const std::string& message);
    std::string file;
    int line = 0;
    std::string entry;
    std::string message;
};

class Json {
public:
    enum class Kind { Null, Bool, Int, UInt, Float, String, Array, Object };

    Json() = default;
    Json(std::nullptr_t) {}
    Json(bool b) : kind_(Kind::Bool), int_(b) {}
    Json(std::int32_t i) : kind_(Kind::Int), int_(i) {}
    Json(std::int64_t i) : kind_(Kind::Int), int_(i) {}
    Json(std::uint32_t u) : kind_(Kind::Int), int_(u) {}
    Json(std::uint64_t u);
    /// A single-precision value, written back in its shortest form ("2.5", "0.1").
    Json(float f) : kind_(Kind::Float), float_(f), single_(true) {}
    Json(double d) : kind_(Kind::Float), float_(d) {}
    Json(std::string s) : kind_(Kind::String), text_(std::move(s)) {}
    Json(std::string_view s) : kind_(Kind::String), text_(s) {}
    Json(const char* s) : kind_(Kind::String), text_(s) {}
    static Json array();
    static Json object();

    Kind kind() const { return kind_; }
    bool isNull() const { return kind_ == Kind::Null; }
    bool isBool() const { return kind_ == Kind::Bool; }
    bool isNumber() const { return kind_ == Kind::Int || kind_ == Kind::UInt || kind_ == Kind::Float; }
    bool isInteger() const { return kind_ == Kind::Int || kind_ == Kind::UInt; }
    bool isString() const { return kind_ == Kind::String; }
    bool isArray() const { return kind_ == Kind::Array; }
    bool isObject() const { return kind_ == Kind::Object; }
    /// "null", "a bool", "a number", "a text", "a list", "an object": for messages.
    std::string_view kindName() const;

    bool asBool() const { return int_ != 0; }
    std::int64_t asInt() const;
    std::uint64_t asUInt() const;
    double asNumber() const;
    const std::string& asString() const { return text_; }

    // --- Arrays and objects. Items of an object are its values, in key order.
    std::size_t size() const { return items_.size(); }
    const std::vector<Json>& items() const { return items_; }
    std::vector<Json>& items() { return items_; }
    const Json& at(std::size_t index) const;
    Json& push(Json value);
    const std::vector<std::string>& keys() const { return keys_; }
    const Json* find(std::string_view key) const;
    Json* find(std::string_view key);
    /// Sets a member, replacing an existing one in place. Returns the stored value.
    Json& set(std::string_view key, Json value);
    bool erase(std::string_view key);

    /// Line of the source this value started on; 0 for values built in code.
    int line() const { return line_; }

    /// Parses text; `source` names it in errors. Throws DataError with the line of the fault.
    static Json parse(std::string_view text, std::string_view source);
    /// Compact text, or indented by four spaces.
    std::string dump(bool pretty = false) const;

    friend bool operator==(const Json& a, const Json& b);

private:
    friend class JsonParser;
    void write(std::string& out, bool pretty, int depth) const;
    std::string floatText() const;

    Kind kind_ = Kind::Null;
    std::int64_t int_ = 0;
    std::uint64_t uint_ = 0;
    double float_ = 0;
    bool single_ = false;
    int line_ = 0;
    std::string text_;
    std::vector<std::string> keys_;
    std::vector<Json> items_;
};

} // namespace fm
