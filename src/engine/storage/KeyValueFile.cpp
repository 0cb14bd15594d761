/*
 * Keeps save files as JSON objects in memory, shared through a map keyed by full persistent path.
 * Opening a path reads the disk once and later opens return the same object, so an edit made
 * through one reference shows through the others. Edits stay in memory until a commit dumps the
 * whole document to the file layer.
 */
#include "engine/storage/KeyValueFile.h"

#include "engine/platform/Platform.h"
#include "engine/storage/Files.h"

#include <map>
#include <memory>

namespace fm {
namespace {
std::map<std::string, std::unique_ptr<KeyValueFile>>& cache() {
    static std::map<std::string, std::unique_ptr<KeyValueFile>> opened;
    return opened;
}

} // namespace

KeyValueFile& KeyValueFile::open(const std::string& path) {
    std::string full = Platform::persistentPath(path);
    auto& slot = cache()[full];
    if (!slot) {
        try {
            slot = std::make_unique<KeyValueFile>(full);
        } catch (...) {
            // The lookup above has already put an empty slot in the map, so it is taken out again
            // and no null entry stays behind.
            cache().erase(full);
            throw;
        }
    }
    return *slot;
}

// Destroys the cached object, so references that open() returned for this path must not be used
// afterwards.
void KeyValueFile::forget(const std::string& path) { cache().erase(Platform::persistentPath(path)); }
void KeyValueFile::forgetAll() { cache().clear(); }

KeyValueFile::KeyValueFile(std::string path) : path_(std::move(path)) { read(); }

KeyValueFile::KeyValueFile(std::string path, const std::vector<std::uint8_t>& bytes) : path_(std::move(path)) {
    Json parsed = Json::parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), path_);
    if (!parsed.isObject()) throw DataError(path_, parsed.line(), "", "expected an object of records by key");
    doc_ = std::move(parsed);
}

std::vector<std::uint8_t> KeyValueFile::bytes() const {
    const std::string text = doc_.dump();
    return {text.begin(), text.end()};
}

void KeyValueFile::read() {
    // Starting empty makes a missing file read as one without records.
    doc_ = Json::object();
    if (!files::exists(path_)) return;
    Json parsed = Json::parse(files::readText(path_), path_);
    if (!parsed.isObject()) throw DataError(path_, parsed.line(), "", "expected an object of records by key");
    doc_ = std::move(parsed);
}

bool KeyValueFile::fileExists() const { return files::exists(path_); }
bool KeyValueFile::has(std::string_view key) const { return doc_.find(key) != nullptr; }
std::vector<std::string> KeyValueFile::keys() const { return doc_.keys(); }
void KeyValueFile::saveJson(std::string_view key, Json value) { doc_.set(key, std::move(value)); }
void KeyValueFile::remove(std::string_view key) { doc_.erase(key); }
void KeyValueFile::clear() { doc_ = Json::object(); }
void KeyValueFile::commit() { files::writeText(path_, doc_.dump()); }

void KeyValueFile::commitInBackground() {
    // The text is made before queuing, so records changed after this call are not in that write.
    std::string text = doc_.dump();
    files::writeInBackground(path_, std::vector<std::uint8_t>(text.begin(), text.end()));
}

bool KeyValueFile::backup() const {
    if (!fileExists()) return false;
    files::copy(path_, backupPath());
    return true;
}

bool KeyValueFile::restore() {
    if (!files::exists(backupPath())) return false;
    files::copy(backupPath(), path_);
    // The copy changes only the disk; without reading again, the next commit would write the old
    // records over the restored ones.
    read();
    return true;
}

} // namespace fm
