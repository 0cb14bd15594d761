/*
 * Builds, queries, compares and writes Json values. An object is held as two parallel vectors,
 * keys_ and items_, where index i of one belongs to index i of the other; an array uses items_
 * alone. Each method that changes an object must therefore change both together. Writing recurses
 * through write(), which appends to a single string that dump() owns.
 */
#include "engine/assets/Json.h"

#include <cmath>
#include <limits>

namespace fm {

// Gives "items.json:12: sword: message", leaving out the line when it is 0 and the entry when it
// is empty. The base class is initialized first, so `f` and `e` are still whole when the text is
// formatted and are moved only afterwards.
DataError::DataError(std::string f, int l, std::string e, const std::string& m)
    : Fault(fmt::format("{}{}{}: {}", f, l > 0 ? fmt::format(":{}", l) : "", e.empty() ? "" : ": " + e, m)),
      file(std::move(f)), line(l), entry(std::move(e)), message(m) {}

Json::Json(std::uint64_t u) {
    // UInt is kept for values above the signed 64-bit maximum, so the same number built from
    // signed or unsigned gets the same kind. The equality test relies on this.
    if (u <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        kind_ = Kind::Int;
        int_ = static_cast<std::int64_t>(u);
    } else {
        kind_ = Kind::UInt;
        uint_ = u;
    }
}

Json Json::array() {
    Json j;
    j.kind_ = Kind::Array;
    return j;
}

Json Json::object() {
    Json j;
    j.kind_ = Kind::Object;
    return j;
}

std::string_view Json::kindName() const {
    switch (kind_) {
    case Kind::Null:
        return "null";
    case Kind::Bool:
        return "a bool";
    case Kind::Int:
    case Kind::UInt:
    case Kind::Float:
        return "a number";
    case Kind::String:
        return "a text";
    case Kind::Array:
        return "a list";
    case Kind::Object:
        return "an object";
    }
    return "?";
}

std::int64_t Json::asInt() const {
    // Drops the fraction: 2.9 gives 2 and -2.9 gives -2.
    if (kind_ == Kind::Float) return static_cast<std::int64_t>(float_);
    if (kind_ == Kind::UInt) return static_cast<std::int64_t>(uint_);
    return int_;
}

std::uint64_t Json::asUInt() const {
    if (kind_ == Kind::UInt) return uint_;
    if (kind_ == Kind::Float) return static_cast<std::uint64_t>(float_);
    return static_cast<std::uint64_t>(int_);
}

double Json::asNumber() const {
    if (kind_ == Kind::Float) return float_;
    if (kind_ == Kind::UInt) return static_cast<double>(uint_);
    return static_cast<double>(int_);
}

const Json& Json::at(std::size_t index) const {
    if (index >= items_.size()) fail("list entry {} of {} is out of range", index, items_.size());
    return items_[index];
}

Json& Json::push(Json value) {
    // A null value turns into a list on its first push, so a default-built Json can be filled
    // directly.
    if (kind_ == Kind::Null) kind_ = Kind::Array;
    if (kind_ != Kind::Array) fail("cannot add a list entry to {}", kindName());
    items_.push_back(std::move(value));
    // The reference lasts until the list grows again, since growing may move the items.
    return items_.back();
}

const Json* Json::find(std::string_view key) const {
    // A linear search in key order.
    for (std::size_t i = 0; i < keys_.size(); ++i)
        if (keys_[i] == key) return &items_[i];
    return nullptr;
}

Json* Json::find(std::string_view key) { return const_cast<Json*>(static_cast<const Json*>(this)->find(key)); }

Json& Json::set(std::string_view key, Json value) {
    if (kind_ == Kind::Null) kind_ = Kind::Object;
    if (kind_ != Kind::Object) fail("cannot set member '{}' of {}", key, kindName());
    // Assigning in place keeps the member's position, so rewriting a file does not reorder its
    // keys.
    if (Json* existing = find(key)) return *existing = std::move(value);
    keys_.emplace_back(key);
    items_.push_back(std::move(value));
    return items_.back();
}

bool Json::erase(std::string_view key) {
    for (std::size_t i = 0; i < keys_.size(); ++i)
        if (keys_[i] == key) {
            keys_.erase(keys_.begin() + static_cast<std::ptrdiff_t>(i));
            items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
            return true;
        }
    return false;
}

bool operator==(const Json& a, const Json& b) {
    if (a.isNumber() && b.isNumber()) {
        // Two integers are compared exactly, without passing through double, which cannot tell
        // large neighbours apart. An integer against a float is compared as double, so 1 equals
        // 1.0.
        if (a.isInteger() && b.isInteger()) return a.kind_ == b.kind_ && a.int_ == b.int_ && a.uint_ == b.uint_;
        return a.asNumber() == b.asNumber();
    }
    if (a.kind_ != b.kind_) return false;
    switch (a.kind_) {
    case Json::Kind::Bool:
        return a.int_ == b.int_;
    case Json::Kind::String:
        return a.text_ == b.text_;
    case Json::Kind::Array:
        return a.items_ == b.items_;
    case Json::Kind::Object:
        // Key order counts: {"a":1,"b":2} differs from {"b":2,"a":1}. Source lines are not
        // compared.
        return a.keys_ == b.keys_ && a.items_ == b.items_;
    default:
        return true;
    }
}

// --- Writing

namespace {
void writeString(std::string& out, std::string_view s) {
    out += '"';
    for (char c : s) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20)
                out += fmt::format("\\u{:04x}", static_cast<unsigned>(c));
            else
                out += c;
        }
    }
    out += '"';
}

void indent(std::string& out, bool pretty, int depth) {
    if (!pretty) return;
    out += '\n';
    out.append(static_cast<std::size_t>(depth) * 4, ' ');
}
} // namespace

void Json::write(std::string& out, bool pretty, int depth) const {
    switch (kind_) {
    case Kind::Null:
        out += "null";
        break;
    case Kind::Bool:
        out += int_ ? "true" : "false";
        break;
    case Kind::Int:
        out += fmt::format("{}", int_);
        break;
    case Kind::UInt:
        out += fmt::format("{}", uint_);
        break;
    case Kind::Float:
        // JSON has no infinities: a broken number is written as 0 rather than making the file unreadable.
        if (!std::isfinite(float_))
            out += "0";
        else
            out += floatText();
        break;
    case Kind::String:
        writeString(out, text_);
        break;
    case Kind::Array:
        out += '[';
        for (std::size_t i = 0; i < items_.size(); ++i) {
            if (i) out += ',';
            indent(out, pretty, depth + 1);
            items_[i].write(out, pretty, depth + 1);
        }
        // The closing bracket gets its own line only when there are items, so an empty list stays
        // "[]".
        if (!items_.empty()) indent(out, pretty, depth);
        out += ']';
        break;
    case Kind::Object:
        out += '{';
        for (std::size_t i = 0; i < items_.size(); ++i) {
            if (i) out += ',';
            indent(out, pretty, depth + 1);
            writeString(out, keys_[i]);
            out += pretty ? ": " : ":";
            items_[i].write(out, pretty, depth + 1);
        }
        if (!items_.empty()) indent(out, pretty, depth);
        out += '}';
        break;
    }
}

std::string Json::floatText() const {
    // Shortest text that reads back to the same value, always with a point so it reads back as a float.
    std::string text = single_ ? fmt::format("{}", static_cast<float>(float_)) : fmt::format("{}", float_);
    // "2" becomes "2.0", while "1e+20" already reads as a float and is left alone.
    if (text.find_first_of(".e") == std::string::npos) text += ".0";
    return text;
}

std::string Json::dump(bool pretty) const {
    std::string out;
    write(out, pretty, 0);
    if (pretty) out += '\n';
    return out;
}

} // namespace fm
