/*
 * Turns the fields that visitFields hands over, one by one, into a flat run of bytes and back. The
 * bytes hold no names or type tags, so BinaryWriter and BinaryReader must use the same widths in
 * the same order; a change to one side needs its mirror in the other. The reader moves a single
 * position forward through its input and throws through damaged() when a check fails.
 */
#include "engine/storage/BinaryRecord.h"

#include "engine/platform/Platform.h"
#include "engine/storage/Files.h"

#include <bit>
#include <limits>

namespace fm {

// Lowest byte first, whatever the machine's own byte order: put(0x0102, 4) appends 02 01 00 00.
void BinaryWriter::put(std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void BinaryWriter::value(const char*, float& v) { put(std::bit_cast<std::uint32_t>(v), 4); }
void BinaryWriter::value(const char*, double& v) { put(std::bit_cast<std::uint64_t>(v), 8); }

void BinaryWriter::value(const char*, std::string& v) {
    // The reader takes the length back as a signed 32-bit number, so a longer text could come back
    // with a negative length.
    if (v.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        fail("a text is too long to save");
    put(v.size(), 4);
    out_.insert(out_.end(), v.begin(), v.end());
}

void BinaryWriter::value(const char*, std::vector<std::uint8_t>& bytes) {
    put(bytes.size(), 4);
    out_.insert(out_.end(), bytes.begin(), bytes.end());
}

bool BinaryWriter::beginRecord(const char*, bool& present) {
    out_.push_back(present ? 1 : 0);
    return present;
}

bool BinaryWriter::beginList(const char*, std::size_t& count, bool& present) {
    // An absent list is written as all ones, which the reader sees as -1; an empty one is written
    // as 0, so the two stay distinct.
    put(present ? static_cast<std::uint32_t>(count) : 0xffffffffu, 4);
    return present;
}

void BinaryReader::damaged(const std::string& why) const {
    throw DataError(source_, 0, fmt::format("byte {}", pos_), why);
}

std::uint64_t BinaryReader::take(int bytes) {
    if (remaining() < static_cast<std::size_t>(bytes)) damaged("the record is cut short");
    std::uint64_t v = 0;
    // Widened before the shift, since a byte promoted to int cannot be shifted by the 32 to 56
    // bits an 8-byte value needs.
    for (int i = 0; i < bytes; ++i) v |= static_cast<std::uint64_t>(in_[pos_++]) << (8 * i);
    return v;
}

std::size_t BinaryReader::length() {
    auto n = static_cast<std::int32_t>(take(4));
    // Compared with what is left after the four length bytes: in a 10-byte input read from the
    // start, 6 fits and 7 is damage.
    if (n < 0 || static_cast<std::size_t>(n) > remaining()) damaged(fmt::format("a length of {} does not fit", n));
    return static_cast<std::size_t>(n);
}

void BinaryReader::value(const char*, float& v) { v = std::bit_cast<float>(static_cast<std::uint32_t>(take(4))); }
void BinaryReader::value(const char*, double& v) { v = std::bit_cast<double>(take(8)); }

void BinaryReader::value(const char*, std::string& v) {
    std::size_t n = length();
    v.assign(reinterpret_cast<const char*>(in_.data() + pos_), n);
    pos_ += n;
}

void BinaryReader::value(const char*, std::vector<std::uint8_t>& bytes) {
    std::size_t n = length();
    bytes.assign(in_.begin() + static_cast<std::ptrdiff_t>(pos_), in_.begin() + static_cast<std::ptrdiff_t>(pos_ + n));
    pos_ += n;
}

bool BinaryReader::beginRecord(const char*, bool& present) {
    auto flag = take(1);
    if (flag > 1) damaged("a presence flag is neither 0 nor 1");
    present = flag == 1;
    return present;
}

bool BinaryReader::beginList(const char*, std::size_t& count, bool& present) {
    auto raw = static_cast<std::int32_t>(take(4));
    present = raw != -1;
    if (!present) {
        count = 0;
        return false;
    }
    // Every element takes at least one byte, so a count beyond the bytes left is damage, not a list.
    if (raw < 0 || static_cast<std::size_t>(raw) > remaining()) damaged(fmt::format("a list of {} does not fit", raw));
    count = static_cast<std::size_t>(raw);
    return true;
}

void writeRecordFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    files::writeBytes(Platform::persistentPath(path), bytes);
}

std::vector<std::uint8_t> readRecordFile(const std::string& path) {
    return files::readBytes(Platform::persistentPath(path));
}

} // namespace fm
