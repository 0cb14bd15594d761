/*
 * Reads and writes fields of Json values through matching calls, and converts bytes to and from
 * base64 text. The reader keeps a stack of frames, one for each open record or list, holding the
 * node, its path for messages and which members were asked for; members nobody asked for are
 * reported as a record closes. The writer keeps a similar stack of pointers to the containers
 * being filled. Faults go through problem(), which throws or collects them depending on the
 * options.
 */
#include "engine/assets/JsonFields.h"

#include <cmath>
#include <limits>

namespace fm {

void DataReport::throwIfAny() const {
    if (problems_.empty()) return;
    const DataError& first = problems_.front();
    if (problems_.size() == 1) throw first;
    // Keeps the place of the first problem and counts the rest: three problems end in "(and 2 more
    // problems)". It uses the bare message, since DataError puts file, line and entry in front
    // again.
    throw DataError(first.file, first.line, first.entry,
                    fmt::format("{} (and {} more problems)", first.message, problems_.size() - 1));
}

// --- Reader

JsonFieldReader::JsonFieldReader(const Json& object, std::string file, std::string entry, JsonReadOptions options)
    : file_(std::move(file)), options_(std::move(options)) {
    // The frame points at the caller's object, which must outlive the reader.
    Frame top{&object, std::vector<bool>(object.size(), false), 0, std::move(entry)};
    // Keys the caller handles itself are marked as used up front, so the strict check does not
    // call them unknown.
    for (auto& own : options_.ownKeys)
        for (std::size_t i = 0; i < object.keys().size(); ++i)
            if (object.keys()[i] == own) top.used[i] = true;
    if (!object.isObject()) problem(&object, top.path, fmt::format("expected an object, found {}", object.kindName()));
    stack_.push_back(std::move(top));
}

void JsonFieldReader::problem(const Json* at, const std::string& path, const std::string& message) {
    DataError error(file_, at ? at->line() : 0, path, message);
    // Without a report the first problem ends the read. With one, the read goes on, so callers
    // must leave their value usable after calling this.
    if (!options_.report) throw error;
    options_.report->add(std::move(error));
}

// Finds the next value to read and fills `path` even when there is none. A null name means the
// next list element: the third element of "sword.tags" gets the path "sword.tags[2]". A null
// result tells the caller to leave its variable alone, so a missing field keeps its default.
const Json* JsonFieldReader::member(const char* name, std::string& path) {
    Frame& f = stack_.back();
    if (!name) {
        path = fmt::format("{}[{}]", f.path, f.next);
        if (!f.node->isArray() || f.next >= f.node->size()) return nullptr;
        return &f.node->items()[f.next++];
    }
    path = f.path.empty() ? std::string(name) : fmt::format("{}.{}", f.path, name);
    if (!f.node->isObject()) return nullptr;
    const auto& keys = f.node->keys();
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (keys[i] == name) {
            // Marked before the value's type is looked at, so a field of the wrong type is not
            // reported as unknown as well.
            f.used[i] = true;
            return &f.node->items()[i];
        }
    return nullptr;
}

void JsonFieldReader::value(const char* name, bool& v) {
    std::string path;
    const Json* j = member(name, path);
    if (!j) return;
    if (j->isBool())
        v = j->asBool();
    else
        problem(j, path, fmt::format("expected true or false, found {}", j->kindName()));
}

template <class I> void JsonFieldReader::integer(const char* name, I& v) {
    std::string path;
    const Json* j = member(name, path);
    if (!j) return;
    // A float without a fraction is accepted: 3.0 reads as 3, while 3.5 is refused.
    bool whole = j->isInteger() || (j->isNumber() && std::floor(j->asNumber()) == j->asNumber());
    if (!whole) return problem(j, path, fmt::format("expected a whole number, found {}", j->kindName()));
    bool fits = true;
    if constexpr (std::is_signed_v<I>) {
        // A UInt value is above the signed 64-bit maximum and would wrap to a negative in asInt(),
        // which could then pass the range test.
        if (j->kind() == Json::Kind::UInt) fits = false;
        std::int64_t x = j->asInt();
        fits = fits && x >= std::numeric_limits<I>::min() && x <= std::numeric_limits<I>::max();
        if (fits) v = static_cast<I>(x);
    } else {
        // Without this, -1 would wrap to the largest 64-bit value and be accepted for a 64-bit
        // field.
        if (j->kind() == Json::Kind::Int && j->asInt() < 0) fits = false;
        std::uint64_t x = j->asUInt();
        fits = fits && x <= std::numeric_limits<I>::max();
        if (fits) v = static_cast<I>(x);
    }
    if (!fits) problem(j, path, "the number is out of range");
}

void JsonFieldReader::value(const char* name, std::int32_t& v) { integer(name, v); }
void JsonFieldReader::value(const char* name, std::uint32_t& v) { integer(name, v); }
void JsonFieldReader::value(const char* name, std::int64_t& v) { integer(name, v); }
void JsonFieldReader::value(const char* name, std::uint64_t& v) { integer(name, v); }

void JsonFieldReader::value(const char* name, float& v) {
    // Starts from the current value, so a missing or mistyped field leaves `v` as it was.
    double d = v;
    value(name, d);
    v = static_cast<float>(d);
}

void JsonFieldReader::value(const char* name, double& v) {
    std::string path;
    const Json* j = member(name, path);
    if (!j) return;
    if (j->isNumber())
        v = j->asNumber();
    else
        problem(j, path, fmt::format("expected a number, found {}", j->kindName()));
}

void JsonFieldReader::value(const char* name, std::string& v) {
    std::string path;
    const Json* j = member(name, path);
    if (!j) return;
    if (j->isString())
        v = j->asString();
    else if (j->isNull())
        v.clear();
    else
        problem(j, path, fmt::format("expected a text, found {}", j->kindName()));
}

void JsonFieldReader::value(const char* name, std::vector<std::uint8_t>& bytes) {
    std::string path;
    const Json* j = member(name, path);
    if (!j) return;
    if (j->isNull()) return bytes.clear();
    if (!j->isString() || !base64Decode(j->asString(), bytes)) problem(j, path, "expected bytes as base64 text");
}

void JsonFieldReader::reference(const char* name, RefBase& ref, Accept accept) {
    std::string path;
    const Json* j = member(name, path);
    if (!j) return;
    if (j->isNull()) return ref.reset(nullptr);
    if (!j->isString()) return problem(j, path, fmt::format("expected a reference path, found {}", j->kindName()));
    // An empty text means no reference, just like null, and needs no resolver.
    if (j->asString().empty()) return ref.reset(nullptr);
    if (!options_.references) return problem(j, path, "references cannot be read here");
    options_.references->resolve(j->asString(), ref, accept, file_, j->line(), path);
}

// True means a frame was pushed and endRecord() must follow; after false it must not be called, as
// it would close the parent. A missing field leaves `present` untouched, while an explicit null
// clears it.
bool JsonFieldReader::beginRecord(const char* name, bool& present) {
    std::string path;
    const Json* j = member(name, path);
    if (!j) return false;
    if (j->isNull()) {
        present = false;
        return false;
    }
    if (!j->isObject()) {
        problem(j, path, fmt::format("expected an object, found {}", j->kindName()));
        return false;
    }
    present = true;
    stack_.push_back(Frame{j, std::vector<bool>(j->size(), false), 0, path});
    return true;
}

void JsonFieldReader::endRecord() {
    // Must run before the pop, while the frame still knows which members were read.
    reportUnused(stack_.back());
    stack_.pop_back();
}

bool JsonFieldReader::beginList(const char* name, std::size_t& count, bool& present) {
    std::string path;
    const Json* j = member(name, path);
    if (!j) return false;
    if (j->isNull()) {
        present = false;
        count = 0;
        return false;
    }
    if (!j->isArray()) {
        problem(j, path, fmt::format("expected a list, found {}", j->kindName()));
        return false;
    }
    present = true;
    // Tells the caller how many elements to read; each is then fetched with a null name.
    count = j->size();
    stack_.push_back(Frame{j, {}, 0, path});
    return true;
}

// List elements have no names, so there are no unknown fields to report here.
void JsonFieldReader::endList() { stack_.pop_back(); }

void JsonFieldReader::reportUnused(const Frame& frame) {
    if (!options_.strict || !frame.node->isObject()) return;
    for (std::size_t i = 0; i < frame.used.size(); ++i)
        if (!frame.used[i])
            problem(&frame.node->items()[i], frame.path, fmt::format("unknown field '{}'", frame.node->keys()[i]));
}

// The outermost object has no endRecord(), so its unknown fields are reported here, once all its
// fields have been read.
void JsonFieldReader::finish() {
    if (!stack_.empty()) reportUnused(stack_.front());
}

// --- Writer

JsonFieldWriter::JsonFieldWriter() : root_(Json::object()) { stack_.push_back(&root_); }

// A name sets an object member, a null name appends to a list, so the open container must be of
// the matching kind.
Json& JsonFieldWriter::put(const char* name, Json value) {
    Json& top = *stack_.back();
    return name ? top.set(name, std::move(value)) : top.push(std::move(value));
}

void JsonFieldWriter::value(const char* name, std::vector<std::uint8_t>& bytes) {
    put(name, Json(base64Encode(bytes)));
}

bool JsonFieldWriter::beginRecord(const char* name, bool& present) {
    if (!present) {
        put(name, Json());
        return false;
    }
    // The pointer into the parent's items stays good because only the innermost container is
    // written to; the parent cannot grow until this one is closed.
    stack_.push_back(&put(name, Json::object()));
    return true;
}

bool JsonFieldWriter::beginList(const char* name, std::size_t& count, bool& present) {
    if (!present) {
        // An absent list is written as null and an empty one as [], which the reader tells apart
        // through `present`.
        put(name, Json());
        return false;
    }
    stack_.push_back(&put(name, Json::array()));
    return true;
}

// --- Base64

namespace {
constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// The inverse of `alphabet`; -1 marks a character outside it, '=' included.
int sextet(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}
} // namespace

std::string base64Encode(const std::vector<std::uint8_t>& bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        // Packs up to three bytes into 24 bits and cuts them into four groups of six. Bytes 0x4D
        // 0x61 give n = 0x4D6100 and indices 19, 22 and 4, so "TWE" and one '=' for the missing
        // byte.
        std::uint32_t n = static_cast<std::uint32_t>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) n |= static_cast<std::uint32_t>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) n |= bytes[i + 2];
        out += alphabet[(n >> 18) & 63];
        out += alphabet[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? alphabet[(n >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? alphabet[n & 63] : '=';
    }
    return out;
}

// On false, `out` may already hold the groups decoded before the bad one.
bool base64Decode(std::string_view text, std::vector<std::uint8_t>& out) {
    out.clear();
    if (text.size() % 4 != 0) return false;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        int s[4];
        int pad = 0;
        for (int k = 0; k < 4; ++k) {
            char c = text[i + static_cast<std::size_t>(k)];
            bool last = i + 4 == text.size();
            // Padding is accepted only as the third or fourth character of the last group.
            if (c == '=' && last && k >= 2) {
                s[k] = 0;
                ++pad;
                continue;
            }
            // Once padding has begun, nothing but '=' may follow, so "TQ=x" is refused.
            if (pad) return false;
            s[k] = sextet(c);
            if (s[k] < 0) return false;
        }
        std::uint32_t n = (static_cast<std::uint32_t>(s[0]) << 18) | (static_cast<std::uint32_t>(s[1]) << 12) |
                          (static_cast<std::uint32_t>(s[2]) << 6) | static_cast<std::uint32_t>(s[3]);
        out.push_back(static_cast<std::uint8_t>(n >> 16));
        // Each '=' stands for one byte less: "TWE=" gives two bytes and "TQ==" one.
        if (pad < 2) out.push_back(static_cast<std::uint8_t>(n >> 8));
        if (pad < 1) out.push_back(static_cast<std::uint8_t>(n));
    }
    return true;
}

} // namespace fm
