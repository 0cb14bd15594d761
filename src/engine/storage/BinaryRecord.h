#pragma once
// Whole records as compact little-endian bytes, for files of one record each (map saves, older per-
// container files). Fields go in declaration order without names: bools as one byte, integers and
// floats at their own width, texts and byte strings as a 32-bit length then the bytes, lists as a
// 32-bit count (-1 when absent), nested records behind a presence byte. Reading checks every length
// against the bytes left before allocating, and a short or damaged file throws a DataError naming it.
#include "engine/assets/Json.h"
#include "engine/core/Fields.h"

#include <cstdint>
#include <string>
#include <vector>

namespace fm {

class BinaryWriter final : public FieldVisitor {
public:
    std::vector<std::uint8_t> take() { return std::move(out_); }
    bool reading() const override { return false; }
    void value(const char*, bool& v) override { out_.push_back(v ? 1 : 0); }
    void value(const char*, std::int32_t& v) override { put(static_cast<std::uint32_t>(v), 4); }
    void value(const char*, std::uint32_t& v) override { put(v, 4); }
    void value(const char*, std::int64_t& v) override { put(static_cast<std::uint64_t>(v), 8); }
    void value(const char*, std::uint64_t& v) override { put(v, 8); }
    void value(const char*, float& v) override;
    void value(const char*, double& v) override;
    void value(const char*, std::string& v) override;
    void value(const char*, std::vector<std::uint8_t>& bytes) override;
    bool beginRecord(const char*, bool& present) override;
    void endRecord() override {}
    bool beginList(const char*, std::size_t& count, bool& present) override;
    void endList() override {}

private:
    void put(std::uint64_t v, int bytes);
    std::vector<std::uint8_t> out_;
};

class BinaryReader final : public FieldVisitor {
public:
    BinaryReader(const std::vector<std::uint8_t>& bytes, std::string source) : in_(bytes), source_(std::move(source)) {}
    /// Bytes left unread after the record (a sign of a different record type).
    std::size_t remaining() const { return in_.size() - pos_; }
    bool reading() const override { return true; }
    void value(const char*, bool& v) override { v = take(1) != 0; }
    void value(const char*, std::int32_t& v) override { v = static_cast<std::int32_t>(take(4)); }
    void value(const char*, std::uint32_t& v) override { v = static_cast<std::uint32_t>(take(4)); }
    void value(const char*, std::int64_t& v) override { v = static_cast<std::int64_t>(take(8)); }
    void value(const char*, std::uint64_t& v) override { v = take(8); }
    void value(const char*, float& v) override;
    void value(const char*, double& v) override;
    void value(const char*, std::string& v) override;
    void value(const char*, std::vector<std::uint8_t>& bytes) override;
    bool beginRecord(const char*, bool& present) override;
    void endRecord() override {}
    bool beginList(const char*, std::size_t& count, bool& present) override;
    void endList() override {}

private:
    std::uint64_t take(int bytes);
    std::size_t length();
    [[noreturn]] void damaged(const std::string& why) const;
    const std::vector<std::uint8_t>& in_;
    std::string source_;
    std::size_t pos_ = 0;
};

template <class T> std::vector<std::uint8_t> toBinary(const T& record) {
    T copy = record;
    BinaryWriter writer;
    visitFields(writer, copy);
    return writer.take();
}

/// Fills `record` from bytes; `source` names them in errors. Trailing bytes are a damage too.
template <class T> void fromBinary(const std::vector<std::uint8_t>& bytes, T& record, std::string source) {
    BinaryReader reader(bytes, source);
    visitFields(reader, record);
    if (reader.remaining() != 0)
        throw DataError(std::move(source), 0, "", fmt::format("{} bytes left after the record", reader.remaining()));
}

/// Saves or loads a record file the safe way (see Files.h); the path is absolute or in the persistent folder.
void writeRecordFile(const std::string& path, const std::vector<std::uint8_t>& bytes);
std::vector<std::uint8_t> readRecordFile(const std::string& path);
template <class T> void saveBinary(const std::string& path, const T& record) {
    writeRecordFile(path, toBinary(record));
}
template <class T> void loadBinary(const std::string& path, T& record) {
    fromBinary(readRecordFile(path), record, path);
}

} // namespace fm
