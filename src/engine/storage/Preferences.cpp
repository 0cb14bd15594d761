/*
 * Holds all settings in one JSON object that is read from disk when first needed. Getters and
 * setters reach it through store(), and setters pass through put(), which marks it dirty only for
 * a real change. flush() writes only when that mark is set, and an engine module calls it at
 * shutdown.
 */
#include "engine/storage/Preferences.h"

#include "engine/assets/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Module.h"
#include "engine/platform/Platform.h"
#include "engine/storage/Files.h"

namespace fm {
namespace {
Json values = Json::object();
bool loaded = false, dirty = false;

Json& store() {
    if (loaded) return values;
    // Set before reading, so a missing or damaged file is tried once and not again on each access,
    // until reload().
    loaded = true;
    values = Json::object();
    std::string file = Preferences::path();
    if (!files::exists(file)) return values;
    try {
        Json read = Json::parse(files::readText(file), file);
        if (read.isObject()) values = std::move(read);
    } catch (const Fault& e) {
        // A damaged preferences file must not stop the game: start from the defaults.
        log::warn("preferences ignored: {}", e.what());
    }
    return values;
}

void put(std::string_view key, Json value) {
    Json& s = store();
    // Kinds are compared too: an integer 1 replaced by a float 1.0 has to be stored even if the
    // two compare equal, because getFloat() takes only a Float and getInt() only an integer.
    if (const Json* old = s.find(key); old && *old == value && old->kind() == value.kind()) return;
    s.set(key, std::move(value));
    dirty = true;
}

/// Writes the preferences when the game stops.
class PreferencesModule final : public EngineModule {
public:
    std::string_view name() const override { return "preferences"; }
    void shutdown() override { Preferences::flush(); }
};
REGISTER_ENGINE_MODULE(PreferencesModule)
} // namespace

std::string Preferences::path() { return files::join(Platform::persistentFolder(), "preferences.json"); }

int Preferences::getInt(std::string_view key, int fallback) {
    const Json* v = store().find(key);
    return v && v->isInteger() ? static_cast<int>(v->asInt()) : fallback;
}

float Preferences::getFloat(std::string_view key, float fallback) {
    const Json* v = store().find(key);
    return v && v->kind() == Json::Kind::Float ? static_cast<float>(v->asNumber()) : fallback;
}

std::string Preferences::getString(std::string_view key, std::string_view fallback) {
    const Json* v = store().find(key);
    return v && v->isString() ? v->asString() : std::string(fallback);
}

void Preferences::setInt(std::string_view key, int value) { put(key, Json(value)); }
void Preferences::setFloat(std::string_view key, float value) { put(key, Json(value)); }
void Preferences::setString(std::string_view key, std::string_view value) { put(key, Json(value)); }
bool Preferences::has(std::string_view key) { return store().find(key) != nullptr; }

void Preferences::remove(std::string_view key) {
    if (store().erase(key)) dirty = true;
}

void Preferences::removeAll() {
    // Going through store() loads the file first, so clearing before any read still finds the
    // saved values and marks the change.
    if (store().size() == 0) return;
    values = Json::object();
    dirty = true;
}

void Preferences::flush() {
    if (!loaded || !dirty) return;
    files::writeText(path(), values.dump(true));
    // Cleared after the write, so if writing throws, the changes stay marked for a later flush.
    dirty = false;
}

void Preferences::reload() {
    loaded = false;
    dirty = false;
    values = Json::object();
}

} // namespace fm
