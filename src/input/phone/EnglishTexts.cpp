/*
 * Parses the key file afresh on each call and gathers the strings of its "values" list into a
 * sorted set, passing over other entries.
 */
#include "input/phone/EnglishTexts.h"

#include "engine/assets/Assets.h"
#include "engine/assets/Json.h"
#include "input/phone/TransLoader.h"

namespace fm {

std::set<std::string> englishTexts() {
    std::set<std::string> out;
    const Json doc = Json::parse(Assets::readText(TransLoader::keyAsset), TransLoader::keyAsset);
    if (const Json* values = doc.find("values"))
        for (const Json& v : values->items())
            if (v.isString()) out.insert(v.asString());
    return out;
}

} // namespace fm
