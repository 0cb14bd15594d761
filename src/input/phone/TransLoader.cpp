/*
 * Pairs two parallel lists, the English keys and one language's values, by position into a hash
 * table and answers lookups from it. The first loader created becomes the static Instance,
 * outlives scene loads and picks the language; the lookups go through it and hand back the English
 * text when the loader, the table or the entry is absent. Keys are searched with their line marks
 * still in them, and the marks become line breaks only after the lookup.
 */
#include "input/phone/TransLoader.h"

#include "engine/assets/Assets.h"
#include "engine/assets/Json.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Text.h"

namespace fm {

TransLoader* TransLoader::Instance = nullptr;

namespace {

// In UTF-8 this is two bytes, so it is replaced as a string, not as a single char.
constexpr std::string_view lineMark = "þ";

// The search resumes behind the inserted text, so a replacement is never replaced again. `from`
// must not be empty, as the loop would then never end.
std::string replaceAll(std::string text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

/// The "values" list of a translation file; a fault names the file and is reported, giving none.
std::vector<std::string> readValues(const std::string& address) {
    std::vector<std::string> out;
    try {
        Json doc = Json::parse(Assets::readText(address), address);
        const Json* values = doc.find("values");
        if (!values || !values->isArray()) throw DataError(address, doc.line(), "values", "needs a list \"values\"");
        for (const Json& v : values->items()) {
            // Skipping such an entry instead would shift every later text onto the wrong key.
            if (!v.isString()) throw DataError(address, v.line(), "values", "every entry must be a text");
            out.push_back(v.asString());
        }
    } catch (const Fault& f) {
        reportFault(address, f.what());
        // Entries read before the fault go too, so the caller gets the full list or none.
        out.clear();
    }
    return out;
}

} // namespace

void TransLoader::onCreate() {
    // The main scene brings a loader each time it loads; the first one stays.
    if (Instance && Instance != this) {
        // The extra loader leaves before choosing a language, and its onDestroy spares Instance,
        // which points to the first one.
        object().destroy();
        return;
    }
    Instance = this;
    Scene::current().keepAcrossLoads(object().root());
    // The table is there before anything of the scene starts, so names written once at start (the
    // clock box's day and season) come out in the player's language, whatever the order of starts.
    chooseLanguage();
}

void TransLoader::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

void TransLoader::onStart() {
    // After a normal onCreate the language is already chosen, so the table is not built a second
    // time.
    if (Instance == this && !languageChosen_) chooseLanguage();
}

void TransLoader::chooseLanguage() {
    languageChosen_ = true;
    languageKey = startLanguage();
    if (!languageKey.empty()) LoadOtherTrans();
}

std::string TransLoader::startLanguage() {
    // A language picked on the options page wins over the device's; "en" keeps English on a device
    // set to another language. A stored value the game does not know is ignored.
    if (Preferences::has(languagePreference)) {
        const std::string stored = Preferences::getString(languagePreference);
        if (stored == "en") return {};
        // A stored "de" wins on any device; a stored "it" gives an empty key and falls through to
        // the device's language.
        if (std::string key = keyForLanguage(stored); !key.empty()) return key;
    }
    return keyForLanguage(Platform::systemLanguage());
}

// The match is exact: "pt" is found, while "pt-BR" or "PT" gives the empty key, which means
// English.
std::string TransLoader::keyForLanguage(std::string_view code) {
    for (std::string_view key : {"fr", "de", "ja", "pt", "ru", "es"})
        if (code == key) return std::string(key);
    return {};
}

void TransLoader::LoadOtherTrans() {
    if (languageKey.empty()) return;
    // Replaces any earlier table with an empty one, so a repeated call starts over.
    translations.emplace();
    translations->reserve(330);
    std::vector<std::string> keys = readValues(keyAsset);
    std::vector<std::string> values = readValues(valueAsset(languageKey));
    if (values.size() < keys.size())
        log::warn("{} has {} texts for {} keys; the rest stay English", valueAsset(languageKey), values.size(),
                  keys.size());
    // With 300 keys and 290 values the last 10 keys get no entry; surplus values are ignored.
    for (std::size_t i = 0; i < keys.size() && i < values.size(); ++i) (*translations)[keys[i]] = values[i];
}

// Hands out the stored value with its line marks still in it; ToTrans and ToTransFor convert them.
// The unnamed flag has no effect.
bool TransLoaderHalper::TryToTrans(const std::string& ori, std::string& transValue, bool) {
    if (TransLoader::Instance && TransLoader::Instance->translations) {
        auto& table = *TransLoader::Instance->translations;
        if (auto it = table.find(ori); it != table.end()) {
            transValue = it->second;
            return true;
        }
    }
    transValue = ori;
    return false;
}

// The pattern is translated before filling because the table knows it only with its marks. For
// "{1} of {0}" with "3" and "10", the first pass gives "{1} of 3" and the second "10 of 3". Only
// the first occurrence of each mark is filled, and a value without a mark is dropped.
std::string TransLoaderHalper::ToTransFilled(const std::string& pattern, std::initializer_list<std::string> values) {
    std::string text = ToTrans(pattern);
    int n = 0;
    for (const std::string& value : values) {
        const std::string mark = "{" + std::to_string(n++) + "}";
        if (auto at = text.find(mark); at != std::string::npos) text.replace(at, mark.size(), value);
    }
    return text;
}

std::string TransLoaderHalper::ToTrans(const std::string& ori, bool firstTry) {
    std::string value;
    TryToTrans(ori, value, firstTry);
    return replaceAll(std::move(value), lineMark, "\n");
}

std::string TransLoaderHalper::ToTransFor(const std::string& ori, std::string_view use) {
    std::string value;
    // On a miss `value` holds the text with its "#" suffix, so it is discarded and the plain text
    // looked up instead.
    if (TryToTrans(ori + "#" + std::string(use), value)) return replaceAll(std::move(value), lineMark, "\n");
    return ToTrans(ori);
}

// Real line breaks become marks to match the way keys are written; ToTrans turns them back, so an
// untranslated text keeps its lines.
std::string TransLoaderHalper::ToMultiLineTrans(const std::string& ori) {
    return ToTrans(replaceAll(replaceAll(ori, "\n", lineMark), "\r", lineMark));
}

std::string LanGameTip::sentence(std::string_view key) {
    static const std::pair<const char*, const char*> sentences[] = {
        {"ja", "一緒に遊ぶには、全員が同じWi-Fiネットワークにつながっている必要があります。"},
        {"fr", "Pour jouer ensemble, tout le monde doit être connecté au même réseau Wi-Fi."},
        {"de", "Um zusammen zu spielen, müssen alle mit demselben WLAN verbunden sein."},
        {"es", "Para jugar juntos, todos deben estar conectados a la misma red Wi-Fi."},
        {"pt", "Para jogar juntos, todos precisam estar conectados à mesma rede Wi-Fi."},
        {"ru", "Чтобы играть вместе, все должны быть подключены к одной сети Wi-Fi."},
    };
    for (auto& [k, s] : sentences)
        if (key == k) return s;
    return {};
}

// The authored English sentence stays when there is no loader or its key is empty.
void LanGameTip::onEnable() {
    if (!TransLoader::Instance || TransLoader::Instance->languageKey.empty()) return;
    std::string s = sentence(TransLoader::Instance->languageKey);
    if (auto* text = object().get<Text>(); text && !s.empty()) text->setText(s);
}

REGISTER_BEHAVIOUR(TransLoader)
REGISTER_BEHAVIOUR(LanGameTip)

} // namespace fm
