/*
 * Parses a data file's text once into a tree of values, then copies rows of that tree into records
 * on request. The constructor runs the parser over the whole text and refuses a root without rows
 * or a row that is not an object, so the later calls can rely on that shape. For each row a
 * short-lived reader walks the record's fields beside the tree, keeping a stack of the nested
 * values it is inside and noting which names were asked for. The check for leftover names has to
 * follow that walk.
 */
#include "world/data/JsonRows.h"

#include "engine/core/Fault.h"

#include <charconv>
#include <map>
#include <set>
#include <vector>

namespace fm {

// One parsed value; kind tells which of the other members holds it. It owns its text and children,
// so the tree outlives the text it was parsed from. It stands outside the unnamed namespace
// because the header declares it for its pointer.
struct JsonValue {
    enum class Kind { Null, Bool, Number, String, Array, Object } kind = Kind::Null;
    bool boolean = false;
    double number = 0;
    std::string text;
    std::vector<JsonValue> items;
    std::map<std::string, JsonValue, std::less<>> members;
};

namespace {

// A small recursive-descent parser; data files are small and written by hand.
class Parser {
public:
    Parser(const std::string& file, std::string_view text) : file_(file), s_(text) {}

    JsonValue document() {
        JsonValue v = value();
        skip();
        // A second value after the first is refused: "[] []" stops here at the second bracket.
        if (pos_ != s_.size()) error("text after the end of the document");
        return v;
    }

private:
    [[noreturn]] void error(const char* what) const {
        int line = 1;
        for (std::size_t i = 0; i < pos_ && i < s_.size(); ++i) line += s_[i] == '\n';
        fail("{}:{}: {}", file_, line, what);
    }
    void skip() {
        while (pos_ < s_.size() && (s_[pos_] == ' ' || s_[pos_] == '\n' || s_[pos_] == '\r' || s_[pos_] == '\t'))
            ++pos_;
    }
    bool eat(char c) {
        skip();
        if (pos_ < s_.size() && s_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    void expect(char c) {
        if (!eat(c)) error("unexpected character");
    }
    // Moves on only when the whole word matches, so a failed try leaves the position for the next
    // alternative.
    bool word(std::string_view w) {
        if (s_.substr(pos_, w.size()) != w) return false;
        pos_ += w.size();
        return true;
    }

    JsonValue value() {
        skip();
        if (pos_ >= s_.size()) error("unexpected end of text");
        JsonValue v;
        const char c = s_[pos_];
        if (c == '{') return object();
        if (c == '[') return array();
        if (c == '"') {
            v.kind = JsonValue::Kind::String;
            v.text = string();
        } else if (word("true") || word("false")) {
            v.kind = JsonValue::Kind::Bool;
            // Both words end in 'e', so the letter before it decides: "true" ends in "ue", "false"
            // in "se".
            v.boolean = s_[pos_ - 1] == 'e' && s_[pos_ - 2] == 'u';
        } else if (word("null")) {
        } else {
            v.kind = JsonValue::Kind::Number;
            const char* begin = s_.data() + pos_;
            // A number too large for a double is an error here as well as text that is no number.
            auto [end, ec] = std::from_chars(begin, s_.data() + s_.size(), v.number);
            if (ec != std::errc() || end == begin) error("malformed value");
            pos_ += static_cast<std::size_t>(end - begin);
        }
        return v;
    }
    std::string string() {
        expect('"');
        std::string out;
        while (pos_ < s_.size() && s_[pos_] != '"') {
            char c = s_[pos_++];
            // The escaped character is consumed together with its backslash, so an escaped quote
            // does not end the loop. Apart from n and t, the character stands for itself.
            if (c == '\\' && pos_ < s_.size()) {
                const char e = s_[pos_++];
                c = e == 'n' ? '\n' : e == 't' ? '\t' : e;
            }
            out += c;
        }
        if (pos_ >= s_.size()) error("unterminated text");
        ++pos_;
        return out;
    }
    JsonValue array() {
        JsonValue v;
        v.kind = JsonValue::Kind::Array;
        expect('[');
        if (eat(']')) return v;
        // A comma promises another value, so a trailing one, as in "[1,]", fails in value() on the
        // closing bracket.
        do v.items.push_back(value());
        while (eat(','));
        expect(']');
        return v;
    }
    JsonValue object() {
        JsonValue v;
        v.kind = JsonValue::Kind::Object;
        expect('{');
        if (eat('}')) return v;
        do {
            skip();
            std::string name = string();
            expect(':');
            // Checked before the value is parsed; emplace would otherwise keep the first value and
            // drop the second unnoticed.
            if (v.members.count(name)) error("duplicate field");
            v.members.emplace(std::move(name), value());
        } while (eat(','));
        expect('}');
        return v;
    }

    const std::string& file_;
    std::string_view s_;
    std::size_t pos_ = 0;
};

// Fills FIELDS records from a parsed row. Names that the record does not list are refused.
class Reader : public FieldVisitor {
public:
    Reader(const JsonValue& row, std::string where) : where_(std::move(where)) { push(&row); }

    bool reading() const override { return true; }
    void value(const char* name, bool& v) override {
        if (auto* j = find(name, JsonValue::Kind::Bool)) v = j->boolean;
    }
    // The current value goes in as the fallback, so an absent or null field leaves the record's
    // default. A fraction is cut toward zero: 2.7 gives 2.
    void value(const char* name, std::int32_t& v) override { v = static_cast<std::int32_t>(number(name, v)); }
    void value(const char* name, std::uint32_t& v) override { v = static_cast<std::uint32_t>(number(name, v)); }
    void value(const char* name, std::int64_t& v) override { v = static_cast<std::int64_t>(number(name, double(v))); }
    void value(const char* name, std::uint64_t& v) override { v = static_cast<std::uint64_t>(number(name, double(v))); }
    void value(const char* name, float& v) override { v = static_cast<float>(number(name, v)); }
    void value(const char* name, double& v) override { v = number(name, v); }
    void value(const char* name, std::string& v) override {
        if (auto* j = find(name, JsonValue::Kind::String)) v = j->text;
    }
    void value(const char* name, std::vector<std::uint8_t>&) override { find(name, JsonValue::Kind::Array); }
    bool beginRecord(const char* name, bool& present) override {
        const JsonValue* j = find(name, JsonValue::Kind::Object);
        present = j != nullptr;
        if (j) push(j);
        return present;
    }
    void endRecord() override { pop(); }
    // An empty list still returns true with a count of 0 and pushes a frame, so endList must
    // follow; an absent one returns false and pushes nothing.
    bool beginList(const char* name, std::size_t& count, bool& present) override {
        const JsonValue* j = find(name, JsonValue::Kind::Array);
        present = j != nullptr;
        if (!j) return false;
        count = j->items.size();
        push(j);
        return true;
    }
    void endList() override { pop(); }

    void checkAllUsed() const {
        for (const auto& [name, member] : frames_.front().node->members)
            if (!frames_.front().used.count(name)) fail("{}: unknown field \"{}\"", where_, name);
    }

private:
    // One level of nesting: next is the cursor when the node is an array, used the names met when
    // it is an object.
    struct Frame {
        const JsonValue* node;
        std::size_t next = 0;
        std::set<std::string, std::less<>> used;
    };
    void push(const JsonValue* node) { frames_.push_back({node}); }
    void pop() { frames_.pop_back(); }

    // Looks in the innermost frame. In a list the name is ignored and each call takes the next
    // item; a null still uses up its turn, so in [4, null, 7] the third call gets 7. In an object
    // the name is marked used before the null test, so a null field counts as known. Null or
    // absent gives nullptr, another kind fails.
    const JsonValue* find(const char* name, JsonValue::Kind kind) {
        Frame& top = frames_.back();
        const JsonValue* j = nullptr;
        if (top.node->kind == JsonValue::Kind::Array) {
            if (top.next < top.node->items.size()) j = &top.node->items[top.next++];
        } else if (name) {
            auto it = top.node->members.find(name);
            if (it != top.node->members.end()) {
                top.used.insert(it->first);
                j = &it->second;
            }
        }
        if (!j || j->kind == JsonValue::Kind::Null) return nullptr;
        if (j->kind != kind) fail("{}: field \"{}\" has the wrong type", where_, name ? name : "(list item)");
        return j;
    }
    double number(const char* name, double fallback) {
        const JsonValue* j = find(name, JsonValue::Kind::Number);
        return j ? j->number : fallback;
    }

    std::string where_;
    std::vector<Frame> frames_;
};

// The reference points into the tree, so it lasts as long as root does.
const std::vector<JsonValue>& rowsOf(const JsonValue& root, const std::string& file) {
    if (root.kind == JsonValue::Kind::Array) return root.items;
    if (root.kind == JsonValue::Kind::Object) {
        auto it = root.members.find("rows");
        if (it != root.members.end() && it->second.kind == JsonValue::Kind::Array) return it->second.items;
    }
    fail("{}: expected an array of rows", file);
}

} // namespace

// The parser keeps a reference to the file name, so file_ must be initialised before root_, as
// their declaration order ensures.
JsonRows::JsonRows(std::string file, std::string_view text)
    : file_(std::move(file)), root_(std::make_unique<JsonValue>(Parser(file_, text).document())) {
    for (const auto& row : rowsOf(*root_, file_))
        if (row.kind != JsonValue::Kind::Object) fail("{}: every row must be an object", file_);
}

// Defined here because deleting the tree needs the full JsonValue, which the header only declares.
JsonRows::~JsonRows() = default;

std::size_t JsonRows::count() const { return rowsOf(*root_, file_).size(); }

std::string JsonRows::entryName(std::size_t i) const {
    const JsonValue& row = rowsOf(*root_, file_).at(i);
    // Reads the tree directly and marks nothing as used, so a record must still visit "key" itself
    // or checkAllUsed refuses the row.
    auto it = row.members.find("key");
    return it != row.members.end() && it->second.kind == JsonValue::Kind::String ? it->second.text
                                                                                 : "row " + std::to_string(i);
}

void JsonRows::readRow(std::size_t i, const std::function<void(FieldVisitor&)>& visit) {
    const auto& rows = rowsOf(*root_, file_);
    // Tested before entryName, whose at() would throw without naming the file.
    if (i >= rows.size()) fail("{}: no row {}", file_, i);
    Reader reader(rows[i], file_ + ": entry \"" + entryName(i) + "\"");
    visit(reader);
    reader.checkAllUsed();
}

} // namespace fm
