#pragma once
// KeyValueFile: a save file of records by key ("Player.json": "DateSave" -> {...}). Files are read
// once into a cache and changed there; commit() writes the file the safe way. A record is loaded into
// a default-constructed value by field name, so fields missing from an older file keep their defaults,
// and absent, null and empty members stay distinct. A damaged file or record throws a DataError for
// that file or record alone.
#include "engine/assets/JsonFields.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fm {

class KeyValueFile {
public:
    /// The cached file at `path` (absolute, or relative to the persistent folder). A file that cannot
    /// be read or parsed throws, and is not cached, so the next open tries again.
    static KeyValueFile& open(const std::string& path);
    /// Drops cached files without writing them (a new game, tests).
    static void forget(const std::string& path);
    static void forgetAll();

    const std::string& path() const { return path_; }
    /// The file exists on disk (not counting uncommitted changes).
    bool fileExists() const;
    bool has(std::string_view key) const;
    std::vector<std::string> keys() const;

    /// Fills `into` from the record under `key`; false (and `into` untouched) when there is none.
    template <class T> bool load(std::string_view key, T& into) const {
        const Json* record = doc_.find(key);
        if (!record) return false;
        fromJson(*record, into, path_, std::string(key));
        return true;
    }
    /// The record under `key`, or a default one when there is none.
    template <class T> T loadOr(std::string_view key) const {
        T record{};
        load(key, record);
        return record;
    }
    template <class T> void save(std::string_view key, const T& record) { saveJson(key, toJson(record)); }
    void saveJson(std::string_view key, Json value);
    const Json* json(std::string_view key) const { return doc_.find(key); }
    void remove(std::string_view key);
    void clear();

    /// Writes the cached records to disk.
    void commit();
    /// The same on the file worker: the frame goes on while the disk catches up (files::finishWrites waits).
    void commitInBackground();
    /// Copies the file on disk to its backup beside it ("<path>.bak"); false when there is no file.
    bool backup() const;
    /// Puts the backup back in place and reloads it; false when there is no backup.
    bool restore();
    std::string backupPath() const { return path_ + ".bak"; }

    explicit KeyValueFile(std::string path);
    /// A file's records from bytes read elsewhere (a checked set of save files); not cached and not
    /// read from disk. Damaged bytes throw a DataError naming `path`.
    KeyValueFile(std::string path, const std::vector<std::uint8_t>& bytes);
    /// The records as the bytes commit() would write.
    std::vector<std::uint8_t> bytes() const;

private:
    void read();
    std::string path_;
    Json doc_ = Json::object();
};

} // namespace fm
