// The JSON reader: strict JSON, with the line of every value kept for messages, a depth limit so a
// damaged save cannot exhaust the stack, and integers kept exact.
#include "engine/assets/Json.h"

#include <charconv>
#include <cstdlib>

namespace fm {

// Recursive descent over one text: pos_ moves forward only, and every error() throws a DataError
// with the line reached so far, so no half-read document gets out. The parser holds views of the
// text and the source name, which must outlive it; parse() uses it within a single expression.
class JsonParser {
public:
    JsonParser(std::string_view text, std::string_view source) : text_(text), source_(source) {}

    Json document() {
        skipSpace();
        Json root = value(0);
        skipSpace();
        if (pos_ < text_.size()) error("unexpected text after the end of the document");
        return root;
    }

private:
    static constexpr int maxDepth = 200;

    // Never returns, which is why bareValue() and stringValue() can end in a call to it without a
    // return value.
    [[noreturn]] void error(const std::string& message) const {
        throw DataError(std::string(source_), line_, "", message);
    }

    // The one place that counts lines. That is enough because stringValue() rejects a raw line
    // break, so a newline can only be passed between tokens.
    void skipSpace() {
        while (pos_ < text_.size()) {
            char c = text_[pos_];
            if (c == '\n') ++line_;
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r') break;
            ++pos_;
        }
    }

    // Gives '\0' at the end of the text, so callers can compare without a bounds check; where the
    // end needs its own message they test pos_ as well.
    char peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }

    void expect(char c) {
        skipSpace();
        if (peek() != c)
            error(pos_ < text_.size() ? fmt::format("expected '{}' but found '{}'", c, peek())
                                      : fmt::format("expected '{}' but the text ended", c));
        ++pos_;
    }

    Json value(int depth) {
        if (depth > maxDepth) error("nested too deeply");
        skipSpace();
        int startLine = line_;
        Json out = bareValue(depth);
        out.line_ = startLine;
        return out;
    }

    Json bareValue(int depth) {
        char c = peek();
        if (c == '{') return objectValue(depth);
        if (c == '[') return arrayValue(depth);
        if (c == '"') return Json(stringValue());
        if (c == '-' || (c >= '0' && c <= '9')) return numberValue();
        if (word("true")) return Json(true);
        if (word("false")) return Json(false);
        if (word("null")) return Json();
        if (pos_ >= text_.size()) error("the text ended where a value was expected");
        error(fmt::format("unexpected character '{}'", c));
    }

    // Moves on only when the whole word matches. It does not look at what follows: in "truex" the
    // word is taken and the caller then stops at the 'x'.
    bool word(std::string_view w) {
        if (text_.substr(pos_, w.size()) != w) return false;
        pos_ += w.size();
        return true;
    }

    Json objectValue(int depth) {
        Json out = Json::object();
        ++pos_;
        skipSpace();
        if (peek() == '}') {
            ++pos_;
            return out;
        }
        // After a comma the loop demands another quoted name, so {"a":1,} is an error. keys_ and
        // items_ grow together, which keeps the name at index i matched to the value at index i.
        for (;;) {
            skipSpace();
            if (peek() != '"') error("expected a quoted member name");
            std::string key = stringValue();
            // A repeated name stops the parse instead of letting one of the two values win
            // silently.
            if (out.find(key)) error(fmt::format("member '{}' appears twice", key));
            expect(':');
            Json v = value(depth + 1);
            out.keys_.push_back(std::move(key));
            out.items_.push_back(std::move(v));
            skipSpace();
            if (peek() == ',') {
                ++pos_;
                continue;
            }
            expect('}');
            return out;
        }
    }

    Json arrayValue(int depth) {
        Json out = Json::array();
        ++pos_;
        skipSpace();
        if (peek() == ']') {
            ++pos_;
            return out;
        }
        for (;;) {
            out.items_.push_back(value(depth + 1));
            skipSpace();
            if (peek() == ',') {
                ++pos_;
                continue;
            }
            expect(']');
            return out;
        }
    }

    Json numberValue() {
        std::size_t start = pos_;
        bool isFloat = false;
        if (peek() == '-') ++pos_;
        while (pos_ < text_.size()) {
            char c = text_[pos_];
            // The leading minus is already consumed, so a later one belongs to an exponent, as in
            // 1e-5. The scan is loose on purpose of speed only in what it collects: "1-2" is
            // gathered whole and then refused by strtod below.
            if (c == '.' || c == 'e' || c == 'E' || c == '+' || (c == '-' && pos_ > start)) {
                isFloat = true;
            } else if (c < '0' || c > '9') {
                break;
            }
            ++pos_;
        }
        std::string_view digits = text_.substr(start, pos_ - start);
        // Signed is tried first, then unsigned, then double. So -12 stays a signed integer,
        // 9223372036854775808 is one too large for int64 and becomes unsigned, and
        // 18446744073709551616 fits neither and falls through to a double.
        if (!isFloat) {
            std::int64_t i = 0;
            auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), i);
            if (ec == std::errc() && end == digits.data() + digits.size()) return Json(i);
            std::uint64_t u = 0;
            auto [uend, uec] = std::from_chars(digits.data(), digits.data() + digits.size(), u);
            if (uec == std::errc() && uend == digits.data() + digits.size()) return Json(u);
        }
        // strtod needs a terminated string, which a view into the text is not. The end check
        // refuses leftovers and a lone "-", where nothing is converted.
        std::string copy(digits);
        char* end = nullptr;
        double d = std::strtod(copy.c_str(), &end);
        if (copy.empty() || end != copy.c_str() + copy.size()) error(fmt::format("'{}' is not a number", copy));
        return Json(d);
    }

    std::string stringValue() {
        ++pos_;
        std::string out;
        while (pos_ < text_.size()) {
            char c = text_[pos_++];
            if (c == '"') return out;
            if (c == '\n') error("a text runs past the end of its line");
            if (c != '\\') {
                out += c;
                continue;
            }
            // A backslash as the very last character leaves the loop and ends in the "not closed"
            // error.
            if (pos_ >= text_.size()) break;
            char e = text_[pos_++];
            switch (e) {
            case '"':
                out += '"';
                break;
            case '\\':
                out += '\\';
                break;
            case '/':
                out += '/';
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'u':
                appendUtf8(out, codePoint());
                break;
            default:
                error(fmt::format("unknown escape '\\{}'", e));
            }
        }
        error("a text is not closed");
    }

    // Reads exactly four digits, each shifting the earlier ones up by four bits: 00e9 gives 0xE9.
    // The length is checked first, so the loop cannot run past the text.
    unsigned hex4() {
        if (pos_ + 4 > text_.size()) error("a \\u escape is cut short");
        unsigned v = 0;
        for (int i = 0; i < 4; ++i) {
            char c = text_[pos_++];
            v <<= 4;
            if (c >= '0' && c <= '9')
                v |= static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f')
                v |= static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                v |= static_cast<unsigned>(c - 'A' + 10);
            else
                error("a \\u escape holds a character that is not hexadecimal");
        }
        return v;
    }

    unsigned codePoint() {
        unsigned cp = hex4();
        if (cp >= 0xD800 && cp < 0xDC00 && text_.substr(pos_, 2) == "\\u") {
            pos_ += 2;
            unsigned low = hex4();
            if (low >= 0xDC00 && low < 0xE000) return 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
            error("a surrogate pair is broken");
        }
        return cp;
    }

    // Writes one to four bytes by size, six bits in each byte after the first. 0xE9 takes the
    // second branch: 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
    static void appendUtf8(std::string& out, unsigned cp) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }

    std::string_view text_;
    std::string_view source_;
    std::size_t pos_ = 0;
    int line_ = 1;
};

Json Json::parse(std::string_view text, std::string_view source) { return JsonParser(text, source).document(); }

} // namespace fm
