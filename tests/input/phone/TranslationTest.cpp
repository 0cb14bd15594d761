/*
 * Runs the text translator against the shipped language files and the content check against small
 * temporary data folders. The fixture cases start a loader by hand for a chosen device language,
 * then ask the static lookup functions, which read through the one live loader. Device language,
 * loader instance and data folder are global, so whatever a case changes has to be put back.
 */
#include "engine/assets/Assets.h"
#include "engine/assets/DataChecks.h"
#include "engine/assets/Json.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Files.h"
#include "input/phone/TransLoader.h"
#include "support/FaultWatch.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace fm {
namespace {

class Translations : public ::testing::Test {
protected:
    void TearDown() override {
        // The loader outlives scene loads; each case starts with none.
        if (TransLoader::Instance) TransLoader::Instance->object().destroy();
        Scene::current().processDestroys();
        Scene::current().clear();
        Platform::setSystemLanguage(std::nullopt);
    }
    // The language must be set before onStart(), the call after which the cases find languageKey
    // and translations filled in. The scene owns the loader, so the pointer is stale after
    // TearDown().
    TransLoader* loaderFor(const char* language) {
        Platform::setSystemLanguage(std::string(language));
        loader = Scene::current().create("Loader")->add<TransLoader>();
        loader->onStart();
        return loader;
    }
    TransLoader* loader = nullptr;
    test::FaultWatch faults;
};

TEST_F(Translations, EveryLanguageFileTranslatesEveryKey) {
    // Keys and translations are compared by count: a language file with one value too few or too
    // many fails here, while a wrong translation does not.
    auto keys = Json::parse(Assets::readText(TransLoader::keyAsset), "keys").find("values")->size();
    for (const char* key : {"fr", "de", "ja", "pt", "ru", "es"}) {
        Json values = Json::parse(Assets::readText(TransLoader::valueAsset(key)), key);
        EXPECT_EQ(values.find("values")->size(), keys) << key;
        EXPECT_FALSE(LanGameTip::sentence(key).empty()) << key;
    }
}

TEST_F(Translations, GermanDeviceTranslatesWholeTextsOnly) {
    loaderFor("de");
    EXPECT_EQ(loader->languageKey, "de");
    EXPECT_EQ(TransLoaderHalper::ToTrans("Spring"), "Frühling");
    EXPECT_EQ(TransLoaderHalper::ToTrans("spring"), "spring") << "case matters";
    std::string out;
    // A failed lookup still fills the output, with the text that was asked for, so a caller can
    // show it without looking at the result.
    EXPECT_FALSE(TransLoaderHalper::TryToTrans("Spring meadow", out));
    EXPECT_EQ(out, "Spring meadow");
}

TEST_F(Translations, LineMarksAndRepeatedKeys) {
    loaderFor("fr");
    (*loader->translations)["Two\xC3\xBElines"] = "Deux\xC3\xBElignes";
    // The two bytes C3 BE mark a line break inside keys and values. ToTrans turns the mark into a
    // newline in its answer, TryToTrans hands back the stored form.
    EXPECT_EQ(TransLoaderHalper::ToTrans("Two\xC3\xBElines"), "Deux\nlignes");
    std::string stored;
    EXPECT_TRUE(TransLoaderHalper::TryToTrans("Two\xC3\xBElines", stored));
    EXPECT_EQ(stored, "Deux\xC3\xBElignes");
    (*loader->translations)["A\xC3\xBE\xC3\xBE"
                            "B"] = "ok";
    // \r and \n each become one mark, so a Windows line end is looked up as two marks in a row.
    EXPECT_EQ(TransLoaderHalper::ToMultiLineTrans("A\r\nB"), "ok");
}

TEST_F(Translations, AUseWithAKeyOfItsOwnHasItsOwnWords) {
    loaderFor("ja");
    // The museum takes things, the town's debt takes money: Japanese has a word for each.
    const std::string museum = TransLoaderHalper::ToTrans("Donate");
    // Such a use has its own key, the text followed by # and the use, as in Donate#bank.
    const std::string bank = TransLoaderHalper::ToTransFor("Donate", "bank");
    EXPECT_NE(museum, "Donate");
    EXPECT_NE(bank, "Donate");
    EXPECT_NE(museum, bank);
    EXPECT_EQ(TransLoaderHalper::ToTransFor("Confirm", "bank"), TransLoaderHalper::ToTrans("Confirm"))
        << "a use without a key of its own reads the text's own";
    // The Japanese loader must be gone before the English one starts; the framework runs
    // TearDown() once more at the end.
    TearDown();
    loaderFor("en");
    EXPECT_EQ(TransLoaderHalper::ToTransFor("Donate", "bank"), "Donate");
}

TEST_F(Translations, UnsupportedLanguageShowsTextsAsWritten) {
    loaderFor("it");
    EXPECT_TRUE(loader->languageKey.empty());
    EXPECT_FALSE(loader->translations.has_value());
    EXPECT_EQ(TransLoaderHalper::ToTrans("Spring"), "Spring");
    // The literal is split because a hex escape swallows every hex digit that follows, and b is
    // one.
    EXPECT_EQ(TransLoaderHalper::ToTrans("a\xC3\xBE"
                                         "b"),
              "a\nb");
}

/// The content check's complaints about item and object texts without a translation, one line each.
std::vector<std::string> untranslatedTexts() {
    DataReport report;
    DataChecks::runAll(report);
    std::vector<std::string> out;
    for (const auto& problem : report.problems())
        if (problem.message.ends_with("has no translation")) out.push_back(problem.what());
    return out;
}

TEST(ItemTranslations, ContentCheckNamesEachItemAndObjectTextWithoutAKey) {
    test::TempFolder data;
    files::writeText(data.file("translations/keys.json"), R"({"values": ["Rough Axe", "Chops.", "Fish pond"]})");
    // Tin Axe sits on the third line of this text and its description on the fourth, which gives
    // the :3: and :4: expected below. The empty name of item 3 draws no complaint.
    files::writeText(data.file("items/tools.json"), R"([
 {"id": 1, "key": "roughAxe", "itemName": "Rough Axe", "itemDescription": "Chops."},
 {"id": 2, "key": "tinAxe", "itemName": "Tin Axe",
  "itemDescription": "Chops better."},
 {"id": 3, "key": "gap", "itemName": ""}
])");
    // Only an object's name is shown; its model path and other fields are not texts.
    files::writeText(data.file("objects/decor.json"), R"([
 {"tileObjectId": 5, "key": "pond", "name": "Fish pond", "model": "decor/pond"},
 {"tileObjectId": 6, "key": "skiff", "name": "Sunken skiff", "model": "decor/skiff"}
])");
    Assets::setDataFolder(data.path());
    std::vector<std::string> found = untranslatedTexts();
    Assets::setDataFolder("");
    EXPECT_EQ(found, (std::vector<std::string>{"items/tools.json:3: tinAxe: itemName 'Tin Axe' has no translation",
                                               "items/tools.json:4: tinAxe: itemDescription 'Chops better.' has no "
                                               "translation",
                                               "objects/decor.json:3: skiff: name 'Sunken skiff' has no translation"}));
}

TEST(ItemTranslations, ContentCheckNamesAKeyWrittenTwice) {
    test::TempFolder data;
    files::writeText(data.file("translations/keys.json"), "{\"values\": [\n\"Back\",\n\"Donate\",\n\"Back\",\n"
                                                          "\"Donate#bank\"\n]}");
    Assets::setDataFolder(data.path());
    DataReport report;
    DataChecks::runAll(report);
    Assets::setDataFolder("");
    std::vector<std::string> found;
    for (const auto& problem : report.problems()) found.push_back(problem.what());
    EXPECT_EQ(found, (std::vector<std::string>{"translations/keys.json:4: values: 'Back' is a key already on line 2"}));
}

TEST(ItemTranslations, EveryShippedItemAndObjectTextHasAKey) {
    for (const std::string& problem : untranslatedTexts()) ADD_FAILURE() << problem;
}

} // namespace
} // namespace fm
