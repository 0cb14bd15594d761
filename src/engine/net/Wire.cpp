/*
 * Turns numbers, texts, byte blocks, vectors, records and lists into a flat byte stream and back.
 * The larger values are built from the small integer calls, so byte order is settled in u16, u32
 * and u64 alone. Nothing in the stream names a field or its type, so the reader has to ask for the
 * same kinds in the same order as they were written. Reads go through one bounds check and advance
 * a shared position; a failed check throws and leaves the values already read as they are.
 */
#include "engine/net/Wire.h"

#include "engine/core/Fault.h"

#include <bit>
#include <cstring>

namespace fm {
namespace {
/// Upper bound on a counted list, whatever the bytes left: guards against a count of billions of
/// empty records in a small message.
constexpr std::size_t kMaxListCount = net::kMaxMessageBytes;
} // namespace

// --- Writing

void WireWriter::u16(std::uint16_t v) {
    u8(static_cast<std::uint8_t>(v));
    u8(static_cast<std::uint8_t>(v >> 8));
}
void WireWriter::u32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) u8(static_cast<std::uint8_t>(v >> (8 * i)));
}
void WireWriter::u64(std::uint64_t v) {
    for (int i = 0; i < 8; ++i) u8(static_cast<std::uint8_t>(v >> (8 * i)));
}
// Sends the bit pattern instead of converting the number, so negative zero and NaN payloads are
// kept.
void WireWriter::f32(float v) { u32(std::bit_cast<std::uint32_t>(v)); }
void WireWriter::value(const char*, double& v) { u64(std::bit_cast<std::uint64_t>(v)); }

void WireWriter::text(std::string_view s) {
    // Checked before the prefix is written, so a refused text leaves the buffer as it was.
    if (s.size() >= net::kMaxTextBytes)
        fail("a text of {} bytes cannot be sent (the limit is {})", s.size(), net::kMaxTextBytes - 1);
    // "abc" goes out as 4, 0 and its three bytes; an empty text is 1, 0, which keeps it distinct
    // from an absent one.
    u16(static_cast<std::uint16_t>(s.size() + 1));
    raw({reinterpret_cast<const std::uint8_t*>(s.data()), s.size()});
}

void WireWriter::block(std::span<const std::uint8_t> data) {
    if (data.size() >= net::kMaxMessageBytes)
        fail("a byte block of {} bytes cannot be sent (the limit is {})", data.size(), net::kMaxMessageBytes);
    u32(static_cast<std::uint32_t>(data.size() + 1));
    raw(data);
}

void WireWriter::value(const char*, glm::vec2& v) {
    f32(v.x);
    f32(v.y);
}
void WireWriter::value(const char*, glm::vec3& v) {
    f32(v.x);
    f32(v.y);
    f32(v.z);
}
void WireWriter::value(const char*, glm::vec4& v) {
    for (int i = 0; i < 4; ++i) f32(v[i]);
}
// The component order is spelled out by name and must match the reader's, whatever order glm
// stores them in.
void WireWriter::value(const char*, glm::quat& q) {
    f32(q.x);
    f32(q.y);
    f32(q.z);
    f32(q.w);
}

bool WireWriter::beginRecord(const char*, bool& present) {
    boolean(present);
    return present;
}

// An empty list sends 0 and returns true, while an absent one sends -1 and returns false, so no
// elements may follow it.
bool WireWriter::beginList(const char*, std::size_t& count, bool& present) {
    if (!present) {
        i32(-1);
        return false;
    }
    if (count > kMaxListCount) fail("a list of {} entries cannot be sent", count);
    i32(static_cast<std::int32_t>(count));
    return true;
}

// --- Reading

void WireReader::need(std::size_t n) const {
    // Since the position never passes the size, comparing with what is left cannot wrap, as adding
    // a huge n to the position could.
    if (n > remaining()) fail("message ends early: {} bytes wanted, {} left", n, remaining());
}

std::uint8_t WireReader::u8() {
    need(1);
    return data_[at_++];
}
std::uint16_t WireReader::u16() {
    need(2);
    std::uint16_t v = static_cast<std::uint16_t>(data_[at_] | (data_[at_ + 1] << 8));
    at_ += 2;
    return v;
}
std::uint32_t WireReader::u32() {
    need(4);
    std::uint32_t v = 0;
    // Widened before the shift, because a byte promoted to int could reach the sign bit when
    // shifted by 24.
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(data_[at_ + i]) << (8 * i);
    at_ += 4;
    return v;
}
std::uint64_t WireReader::u64() {
    need(8);
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v |= static_cast<std::uint64_t>(data_[at_ + i]) << (8 * i);
    at_ += 8;
    return v;
}
float WireReader::f32() { return std::bit_cast<float>(u32()); }
void WireReader::value(const char*, double& v) { v = std::bit_cast<double>(u64()); }

bool WireReader::boolean() {
    std::uint8_t b = u8();
    if (b > 1) fail("a flag holds {}, not 0 or 1", b);
    return b == 1;
}

std::string WireReader::text(bool* absent) {
    std::uint16_t prefix = u16();
    if (absent) *absent = prefix == 0;
    if (prefix == 0) return {};
    // The length is checked here before the string is allocated, so a prefix of 500 with 10 bytes
    // left throws without reserving memory.
    auto bytes = raw(prefix - 1u);
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

std::vector<std::uint8_t> WireReader::block(bool* absent) {
    std::uint32_t prefix = u32();
    if (absent) *absent = prefix == 0;
    if (prefix == 0) return {};
    auto bytes = raw(prefix - 1u);
    return {bytes.begin(), bytes.end()};
}

// The result points into the message's own bytes, so it must not outlive them; text and block copy
// out of it.
std::span<const std::uint8_t> WireReader::raw(std::size_t n) {
    need(n);
    std::span<const std::uint8_t> out(data_ + at_, n);
    at_ += n;
    return out;
}

void WireReader::value(const char*, glm::vec2& v) {
    v.x = f32();
    v.y = f32();
}
void WireReader::value(const char*, glm::vec3& v) {
    v.x = f32();
    v.y = f32();
    v.z = f32();
}
void WireReader::value(const char*, glm::vec4& v) {
    for (int i = 0; i < 4; ++i) v[i] = f32();
}
void WireReader::value(const char*, glm::quat& q) {
    q.x = f32();
    q.y = f32();
    q.z = f32();
    q.w = f32();
}

bool WireReader::beginRecord(const char*, bool& present) {
    present = boolean();
    return present;
}

bool WireReader::beginList(const char*, std::size_t& count, bool& present) {
    std::int32_t n = i32();
    // Any negative count reads as absent, not just -1, which also makes the casts to size_t below
    // lossless.
    present = n >= 0;
    if (!present) {
        count = 0;
        return false;
    }
    // Every element takes at least one byte, so a count beyond the bytes left is a lie.
    if (static_cast<std::size_t>(n) > remaining() || static_cast<std::size_t>(n) > kMaxListCount)
        fail("a list claims {} entries with {} bytes left", n, remaining());
    count = static_cast<std::size_t>(n);
    return true;
}

} // namespace fm
