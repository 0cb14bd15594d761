// Item names and descriptions are shown in pockets, shops, the board, letters and the guide; one that
// has no entry in the translation keys stays English for every player in another language.
#include "engine/assets/Assets.h"
#include "engine/assets/DataChecks.h"
#include "engine/assets/Json.h"
#include "input/phone/TransLoader.h"

#include <fmt/format.h>

#include <unordered_set>
#include <vector>

namespace fm {
namespace {

struct ItemText {
    std::string address;
    int line = 0;
    std::string entry;
    std::string field;
    std::string text;
};

void checkItemTexts(DataReport& report) {
    std::vector<ItemText> texts;
    for (const auto& address : Assets::list("items", ".json")) {
        const Json doc = Json::parse(Assets::readText(address), address);
        if (!doc.isArray()) continue;
        for (const Json& row : doc.items()) {
            if (!row.isObject()) continue;
            const Json* key = row.find("key");
            const std::string entry = key && key->isString() ? key->asString() : "";
            for (const char* field : {"itemName", "itemDescription"})
                if (const Json* text = row.find(field); text && text->isString() && !text->asString().empty())
                    texts.push_back({address, text->line(), entry, field, text->asString()});
        }
    }
    // Read only when there is something to look up, so a data folder without item texts needs no keys.
    if (texts.empty()) return;
    std::unordered_set<std::string> keys;
    const Json keyDoc = Json::parse(Assets::readText(TransLoader::keyAsset), TransLoader::keyAsset);
    if (const Json* values = keyDoc.find("values"); values && values->isArray())
        for (const Json& v : values->items())
            if (v.isString()) keys.insert(v.asString());
    for (const ItemText& t : texts)
        if (!keys.count(t.text))
            report.add(
                DataError(t.address, t.line, t.entry, fmt::format("{} '{}' has no translation", t.field, t.text)));
}

} // namespace

REGISTER_DATA_CHECK("item translations", checkItemTexts)

} // namespace fm
