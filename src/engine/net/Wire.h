#pragma once
// The binary wire form shared by every peer: little-endian numbers, length-prefixed texts and byte
// blocks, counted lists (-1 for an absent list) and records led by a presence flag (value records,
// which cannot be absent, have none). WireWriter and
// WireReader are field visitors, so any type with FIELDS travels without a hand-written encoder.
// A reader checks every length against the bytes left before allocating; a bad read throws a Fault,
// which aborts only the handler of the message being read.
#include "engine/core/Fault.h"
#include "engine/core/Fields.h"
#include "engine/net/NetTypes.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace fm {

class WireWriter final : public FieldVisitor {
public:
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    std::vector<std::uint8_t> take() { return std::move(bytes_); }
    std::size_t size() const { return bytes_.size(); }

    void u8(std::uint8_t v) { bytes_.push_back(v); }
    void u16(std::uint16_t v);
    void u32(std::uint32_t v);
    void u64(std::uint64_t v);
    void i32(std::int32_t v) { u32(static_cast<std::uint32_t>(v)); }
    void f32(float v);
    void boolean(bool v) { u8(v ? 1 : 0); }
    /// Prefix is the byte count plus one (0 would be an absent text); fails at kMaxTextBytes or more.
    void text(std::string_view s);
    /// Prefix is the byte count plus one (0 would be an absent block).
    void block(std::span<const std::uint8_t> data);
    void raw(std::span<const std::uint8_t> data) { bytes_.insert(bytes_.end(), data.begin(), data.end()); }

    // FieldVisitor
    bool reading() const override { return false; }
    void value(const char*, bool& v) override { boolean(v); }
    void value(const char*, std::int32_t& v) override { i32(v); }
    void value(const char*, std::uint32_t& v) override { u32(v); }
    void value(const char*, std::int64_t& v) override { u64(static_cast<std::uint64_t>(v)); }
    void value(const char*, std::uint64_t& v) override { u64(v); }
    void value(const char*, float& v) override { f32(v); }
    void value(const char*, double& v) override;
    void value(const char*, std::string& v) override { text(v); }
    void value(const char*, std::vector<std::uint8_t>& v) override { block(v); }
    void value(const char*, glm::vec2& v) override;
    void value(const char*, glm::vec3& v) override;
    void value(const char*, glm::vec4& v) override;
    void value(const char*, glm::quat& v) override;
    bool beginRecord(const char*, bool& present) override;
    bool beginValueRecord(const char*) override { return true; }
    void endRecord() override {}
    bool beginList(const char*, std::size_t& count, bool& present) override;
    void endList() override {}

private:
    std::vector<std::uint8_t> bytes_;
};

class WireReader final : public FieldVisitor {
public:
    WireReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    explicit WireReader(std::span<const std::uint8_t> data) : WireReader(data.data(), data.size()) {}

    std::size_t remaining() const { return size_ - at_; }
    bool atEnd() const { return at_ == size_; }

    std::uint8_t u8();
    std::uint16_t u16();
    std::uint32_t u32();
    std::uint64_t u64();
    std::int32_t i32() { return static_cast<std::int32_t>(u32()); }
    float f32();
    bool boolean();
    /// Reads a text; an absent text (prefix 0) reads as empty and sets `absent` when given.
    std::string text(bool* absent = nullptr);
    std::vector<std::uint8_t> block(bool* absent = nullptr);
    /// A view of the next `n` bytes, consumed.
    std::span<const std::uint8_t> raw(std::size_t n);

    // FieldVisitor
    bool reading() const override { return true; }
    void value(const char*, bool& v) override { v = boolean(); }
    void value(const char*, std::int32_t& v) override { v = i32(); }
    void value(const char*, std::uint32_t& v) override { v = u32(); }
    void value(const char*, std::int64_t& v) override { v = static_cast<std::int64_t>(u64()); }
    void value(const char*, std::uint64_t& v) override { v = u64(); }
    void value(const char*, float& v) override { v = f32(); }
    void value(const char*, double& v) override;
    void value(const char*, std::string& v) override { v = text(); }
    void value(const char*, std::vector<std::uint8_t>& v) override { v = block(); }
    void value(const char*, glm::vec2& v) override;
    void value(const char*, glm::vec3& v) override;
    void value(const char*, glm::vec4& v) override;
    void value(const char*, glm::quat& v) override;
    bool beginRecord(const char*, bool& present) override;
    bool beginValueRecord(const char*) override { return true; }
    void endRecord() override {}
    bool beginList(const char*, std::size_t& count, bool& present) override;
    void endList() override {}

private:
    void need(std::size_t n) const;
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

/// Appends any value the field lists can describe, in its wire form. A text that may be absent
/// (std::optional<std::string>, as an argument or variable) travels with prefix 0 when it is.
template <class T> void wireWrite(WireWriter& w, const T& value) {
    if constexpr (std::is_same_v<T, std::optional<std::string>>) {
        if (value)
            w.text(*value);
        else
            w.u16(0);
    } else {
        visitField(w, nullptr, const_cast<T&>(value)); // the writer only reads the value
    }
}
namespace detail {
/// A record led by its presence flag on the wire (every record but a value record).
template <class T> constexpr bool isClassRecord = hasFields<T> && !isValueRecord<T>;
template <class T> constexpr bool isClassRecordList = false;
template <class T, class A> constexpr bool isClassRecordList<std::vector<T, A>> = isClassRecord<T>;
} // namespace detail

/// Reads a value written by wireWrite; throws a Fault on a short or malformed message. A class record
/// whose presence flag is 0 is no record: in a list it is left out, so a list holds only the records
/// that were sent; where a message needs a record of its own (an argument, a list entry's change), the
/// read fails and the message is refused. Either way no default record stands in for a missing one.
template <class T> void wireRead(WireReader& r, T& value) {
    if constexpr (std::is_same_v<T, std::optional<std::string>>) {
        bool absent = false;
        std::string text = r.text(&absent);
        value = absent ? std::nullopt : std::optional<std::string>(std::move(text));
    } else if constexpr (detail::isClassRecordList<T>) {
        std::size_t count = 0;
        bool present = true;
        value.clear();
        if (!r.beginList(nullptr, count, present)) return;
        for (std::size_t i = 0; i < count; ++i) {
            bool here = true;
            if (!r.beginRecord(nullptr, here)) continue;
            typename T::value_type& record = value.emplace_back();
            record.fields(r);
            r.endRecord();
        }
        r.endList();
    } else if constexpr (detail::isClassRecord<T>) {
        bool present = true;
        if (!r.beginRecord(nullptr, present)) fail("a record that must be there arrived empty");
        value = T{};
        value.fields(r);
        r.endRecord();
    } else {
        visitField(r, nullptr, value);
    }
}
template <class T> T wireRead(WireReader& r) {
    T value{};
    wireRead(r, value);
    return value;
}

} // namespace fm
