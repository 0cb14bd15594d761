/*
 * Keeps one process-wide table from term key to English line and answers lookups in the shown
 * language. A lookup goes from key to English, then from the English to its translation, whose
 * line marks and mood marks are put right before it is returned. Terms must be added before they
 * can be found.
 */
#include "residents/conversation/ConversationLocalisation.h"

#include "input/phone/TransLoader.h"
#include "residents/ConversationManager.h"

#include <unordered_map>

namespace fm {

namespace {

// A function-local static is built on first use, so a term added during another file's static
// initialisation still finds a constructed table.
std::unordered_map<std::string, std::string>& englishColumn() {
    static std::unordered_map<std::string, std::string> table;
    return table;
}

// Skipping mark.size() bytes rather than one matters because the mark may take several bytes:
// "aþb" becomes "a", a newline, "b".
std::string withLineBreaks(const std::string& text) {
    constexpr std::string_view mark = "þ";
    std::string broken;
    broken.reserve(text.size());
    std::size_t from = 0;
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, from)) {
        broken.append(text, from, at - from);
        broken += '\n';
        from = at + mark.size();
    }
    broken.append(text, from);
    return broken;
}

/// The speaker's mood belongs to the line, not to its words: a mark of the English line that the
/// translation leaves out is kept on it, so the face shows the same mood in every language.
std::string withMoodOf(const std::string& english, std::string translated) {
    std::string kept;
    for (std::string_view mark : ConversationManager::moodMarks())
        if (english.find(mark) != std::string::npos && translated.find(mark) == std::string::npos) kept += mark;
    return kept + translated;
}

// With no loader, no translations or an empty language key, the English column is served directly.
bool showingEnglish() {
    return !TransLoader::Instance || !TransLoader::Instance->translations || TransLoader::Instance->languageKey.empty();
}

} // namespace

void ConversationLocalisation::addTerm(const std::string& key, const std::string& english) {
    englishColumn()[key] = english;
}

void ConversationLocalisation::removeTerm(const std::string& key) { englishColumn().erase(key); }

std::optional<std::string> ConversationLocalisation::english(const std::string& key) {
    auto it = englishColumn().find(key);
    if (it == englishColumn().end()) return std::nullopt;
    return it->second;
}

// An untranslated term gives nothing, although its English is known, so the caller chooses the
// fallback.
std::optional<std::string> ConversationLocalisation::text(const std::string& key) {
    auto it = englishColumn().find(key);
    if (it == englishColumn().end()) return std::nullopt;
    if (showingEnglish()) return it->second;
    std::string translated;
    if (!TransLoaderHalper::TryToTrans(it->second, translated)) return std::nullopt;
    return withMoodOf(it->second, withLineBreaks(translated));
}

std::string ConversationLocalisation::localised(const std::string& key) {
    if (auto found = text(key)) return *found;
    return key;
}

void ConversationLocalisation::clear() { englishColumn().clear(); }

std::size_t ConversationLocalisation::size() { return englishColumn().size(); }

} // namespace fm
