#pragma once
// Translations: the game's texts are written in English; on a device set to French, German,
// Japanese, Portuguese, Russian or Spanish they are looked up whole in a table loaded at start from
// data/translations (keys.json holds the English texts, <language>.json the translations in the same
// order). In both files "þ" stands for a line break. Any other language shows every text as written.
// Each English text is a key once. Where one English text needs different words in some language by
// where it is shown, the other use has a key of its own: the text, "#" and the use ("Donate#bank"),
// looked up with ToTransFor; in English it shows the text alone.
#include "engine/scene/Behaviour.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace fm {

class TransLoader : public Behaviour {
public:
    static TransLoader* Instance;
    static constexpr const char* keyAsset = "translations/keys.json";

    /// "fr", "de", "ja", "pt", "ru", "es", or empty for English.
    std::string languageKey;
    std::optional<std::unordered_map<std::string, std::string>> translations;

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;
    void LoadTrans() { LoadOtherTrans(); }
    /// Builds the table for `languageKey`; a missing or short language file leaves those texts English.
    void LoadOtherTrans();
    /// The supported key for a device language code, or empty.
    static std::string keyForLanguage(std::string_view code);
    /// The preference that keeps the language picked on the options page ("en", "de", ...).
    static constexpr const char* languagePreference = "language";
    /// The language a start shows: the one picked on the options page, else the device's.
    static std::string startLanguage();
    static std::string valueAsset(std::string_view key) { return "translations/" + std::string(key) + ".json"; }

private:
    /// Picks the start language and loads its table, once.
    void chooseLanguage();
    bool languageChosen_ = false;
};

/// Lookups any part of the game calls on a finished English text just before showing it.
class TransLoaderHalper {
public:
    /// The translation (or the text itself) with every "þ" made a line break.
    static std::string ToTrans(const std::string& ori, bool firstTry = true);
    /// True with the stored translation; false with the text itself.
    static bool TryToTrans(const std::string& ori, std::string& transValue, bool firstTry = true);
    /// The translation of an English text where it is shown for `use` (the key "text#use"), or of the
    /// text itself when that use has no key of its own; in English, the text.
    static std::string ToTransFor(const std::string& ori, std::string_view use);
    /// Looks up a text whose line breaks are written as "þ" in the table.
    static std::string ToMultiLineTrans(const std::string& ori);
    /// The translation of an English pattern with its marks {0}, {1}, ... filled in with the values given, in
    /// the order the language's own sentence puts them.
    static std::string ToTransFilled(const std::string& pattern, std::initializer_list<std::string> values);
};

/// A text element that tells, in the device language, that games together need the same network.
class LanGameTip : public Behaviour {
public:
    void onEnable() override;
    /// The sentence for a language key, or empty for English.
    static std::string sentence(std::string_view key);
};

} // namespace fm
