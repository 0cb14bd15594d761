// Item names and descriptions are shown in pockets, shops, the board, letters and the guide, and
// tile-object names in daily tasks, prompts and the guide; a text that has no entry in the
// translation keys stays English for every player in another language.
#include "engine/assets/Assets.h"
#include "engine/assets/DataChecks.h"
#include "engine/assets/Json.h"
#include "input/phone/TransLoader.h"

#include <fmt/format.h>

#include <initializer_list>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace fm {
namespace {

struct ShownText {
    std::string address;
    int line = 0;
    std::string entry;
    std::string field;
    std::string text;
};

/// A table folder and the fields of its rows that players read.
struct ShownTable {
    const char* folder;
    std::initializer_list<const char*> fields;
};

void collect(const ShownTable& table, std::vector<ShownText>& texts) {
    for (const auto& address : Assets::list(table.folder, ".json")) {
        const Json doc = Json::parse(Assets::readText(address), address);
        if (!doc.isArray()) continue;
        for (const Json& row : doc.items()) {
            if (!row.isObject()) continue;
            const Json* key = row.find("key");
            const std::string entry = key && key->isString() ? key->asString() : "";
            for (const char* field : table.fields)
                if (const Json* text = row.find(field); text && text->isString() && !text->asString().empty())
                    texts.push_back({address, text->line(), entry, field, text->asString()});
        }
    }
}

void checkShownTexts(DataReport& report) {
    std::vector<ShownText> texts;
    collect({"items", {"itemName", "itemDescription"}}, texts);
    collect({"objects", {"name"}}, texts);
    // Read only when there is something to look up, so a data folder without such texts needs no keys.
    if (texts.empty()) return;
    std::unordered_set<std::string> keys;
    const Json keyDoc = Json::parse(Assets::readText(TransLoader::keyAsset), TransLoader::keyAsset);
    if (const Json* values = keyDoc.find("values"); values && values->isArray())
        for (const Json& v : values->items())
            if (v.isString()) keys.insert(v.asString());
    for (const ShownText& t : texts)
        if (!keys.count(t.text))
            report.add(
                DataError(t.address, t.line, t.entry, fmt::format("{} '{}' has no translation", t.field, t.text)));
}

// The table is built by text, so a key written twice keeps only its later translations: the earlier
// ones are never shown. Each text is a key once; a use that needs other words has a key of its own.
void checkKeysOnce(DataReport& report) {
    if (!Assets::exists(TransLoader::keyAsset)) return;
    const Json keyDoc = Json::parse(Assets::readText(TransLoader::keyAsset), TransLoader::keyAsset);
    const Json* values = keyDoc.find("values");
    if (!values || !values->isArray()) return;
    std::unordered_map<std::string, int> firstLine;
    for (const Json& v : values->items()) {
        if (!v.isString()) continue;
        const auto [seen, added] = firstLine.emplace(v.asString(), v.line());
        if (!added)
            report.add(DataError(TransLoader::keyAsset, v.line(), "values",
                                 fmt::format("'{}' is a key already on line {}", v.asString(), seen->second)));
    }
}

} // namespace

REGISTER_DATA_CHECK("item and object translations", checkShownTexts)
REGISTER_DATA_CHECK("translation keys written once", checkKeysOnce)

} // namespace fm
