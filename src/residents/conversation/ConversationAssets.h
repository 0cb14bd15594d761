#pragma once
// ConversationAssets: every authored conversation of data/conversations/*.json, by name. Loading
// writes each conversation's English lines into the localisation table and resolves branches and
// talked-about items by name; a broken file is refused with a message naming file and entry.
//
//     { "conversations": [
//       { "name": "BedAsksToSleep", "target": "SIGN",
//         "opening": { "lines": ["Turn in for the night?"] },
//         "options": ["Sleep", "Not yet"],
//         "responses": [ { "lines": [], "action": "ConfirmSleep" }, { "lines": [] } ] } ] }
//
// A sequence may also carry "item" (an item key), "tileObject", "resident" and "animal" (numbers)
// and, on a response, "branch" (another conversation's name).
#include "residents/conversation/ConversationObject.h"

#include <string>
#include <string_view>
#include <vector>

namespace fm {

class Json;

class ConversationAssets {
public:
    static constexpr const char* folder = "conversations";
    /// Loads every file once; later calls do nothing until `reload`.
    static void load();
    static void reload();
    /// The conversation of that name, or null (and a warning) when none is authored.
    static ConversationObject* get(std::string_view name);
    /// Like get, without the warning.
    static ConversationObject* find(std::string_view name);
    static std::vector<std::string> names();
    /// Reads one file's conversations; throws a DataError naming file and entry. Item keys are
    /// resolved against the catalogue when one is loaded. Call resolveBranches after the last file.
    static void readFile(const Json& doc, const std::string& address);
    static void resolveBranches();
};

} // namespace fm
