#pragma once
// ConversationLocalisation: the table of conversation lines by key. Its first column is the authored
// English, written by the conversations themselves when they load (ConversationObject::Translate);
// the other languages come from the game's translation tables, looked up by that English text. A key
// has a text in the current language when the language is English or its English has a translation.
#include <optional>
#include <string>

namespace fm {

class ConversationLocalisation {
public:
    /// Writes a term with its English text, replacing an earlier one.
    static void addTerm(const std::string& key, const std::string& english);
    static void removeTerm(const std::string& key);
    /// The term's text in the language being shown, or nothing when the table has none.
    static std::optional<std::string> text(const std::string& key);
    /// The term's English text, or nothing.
    static std::optional<std::string> english(const std::string& key);
    /// A text of the game's own tables (option labels such as "ToolTips/AskToChat_0") in the
    /// language shown; the key itself when the table has no text for it.
    static std::string localised(const std::string& key);
    static void clear();
    static std::size_t size();
};

} // namespace fm
