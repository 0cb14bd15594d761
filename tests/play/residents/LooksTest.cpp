// The residents' content in the running game: every resident's talk resolves, with each line in all
// seven languages; birthdays are all different; every look names parts that exist; no two residents
// share the hair, colours and clothes that tell them apart from afar; voices are in the sound table.
// Then the residents stand side by side, dressed, for the pictures (build/shots/).
#include "../player/PlayerStage.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Json.h"
#include "engine/math/Maths.h"
#include "engine/scene/Scene.h"
#include "items/catalogue/ItemParts.h"
#include "looks/body/CharacterBody.h"
#include "looks/equip/WornModels.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "presentation/audio/SoundManager.h"
#include "presentation/camera/CameraController.h"
#include "residents/NPCDetails.h"
#include "residents/bubbles/NpcBubbleTalk.h"
#include "residents/conversation/ConversationAssets.h"
#include "residents/conversation/ConversationObject.h"
#include "residents/looks/NPCInventory.h"
#include "residents/looks/NPCLooks.h"
#include "residents/looks/ResidentLooks.h"
#include "support/FaultWatch.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <tuple>

namespace fm::test {
namespace {

// The order matters: "keys" must stay first, because its column holds the English lines that the
// others are matched against by row, and missing() counts the translations from index 1. An entry
// here is also the file name under translations/ and the name shown in a failure.
const char* const languages[] = {"keys", "de", "es", "fr", "ja", "pt", "ru"};

/// The translation tables as shipped: English line -> its row, and every language's rows.
struct Tables {
    // Points into values[0], so a row number found here is valid for that column only; the other
    // columns may be shorter and are checked on lookup.
    std::map<std::string, std::size_t> row;
    // Indexed by language first, then by row: values[l][r] is the text of languages[l] for the
    // English line values[0][r].
    std::vector<std::vector<std::string>> values;
    Tables() {
        for (const char* l : languages) {
            const std::string address = std::string("translations/") + l + ".json";
            Json doc = Json::parse(Assets::readText(address), address);
            std::vector<std::string> column;
            for (const Json& v : doc.find("values")->items()) column.push_back(v.asString());
            values.push_back(std::move(column));
        }
        // emplace keeps the first row of a repeated English line: if the same text stands at rows
        // 5 and 9, lookups go to row 5 and the translations at row 9 are not looked at.
        for (std::size_t i = 0; i < values[0].size(); ++i) row.emplace(values[0][i], i);
    }
    /// Empty when the line has a non-empty text in every language; else what is missing.
    std::string missing(const std::string& english) const {
        auto it = row.find(english);
        if (it == row.end()) return "no row in keys.json";
        // The length of the column is tested before it is indexed, so a list that is too short
        // reports a missing text instead of reading past its end. The first language that lacks
        // the line ends the search.
        for (std::size_t l = 1; l < values.size(); ++l)
            if (it->second >= values[l].size() || values[l][it->second].empty())
                return std::string("no ") + languages[l] + " text";
        return {};
    }
};

class ResidentsStage {
public:
    explicit ResidentsStage(bool drawing) : stage_(2026, drawing) {}
    PlayerStage& stage() { return stage_; }

private:
    PlayerStage stage_;
};

TEST(ResidentContent, EveryResidentTalksInAllLanguagesWithItsOwnBirthdayLooksAndVoice) {
    FaultWatch faults;
    ResidentsStage s(false);
    ASSERT_TRUE(s.stage().ready());
    const Tables tables;
    // An uneven column fails here but does not stop the test, so the lines that lack a text are
    // still named one by one below.
    for (const auto& column : tables.values) EXPECT_EQ(column.size(), tables.values[0].size()) << "parallel lists";

    ASSERT_GE(NPCDetails::count(), 17);
    // The key is day and season together, so the same day in two seasons is no clash.
    // emplace(...).second is false when the pair was already taken.
    std::set<std::pair<int, int>> birthdays;
    // Two residents clash only when all four values agree; a different hat alone is enough to tell
    // them apart.
    std::set<std::tuple<std::string, std::string, std::string, std::string>> silhouettes;
    for (const NPCDetails& d : NPCDetails::all()) {
        SCOPED_TRACE(d.key);
        EXPECT_TRUE(birthdays.emplace(d.birthday, d.birthSeason).second) << "a birthday shared by two residents";
        // Talk: the introduction and move-in request, four greeting bands of four or more.
        std::vector<std::string> talk{d.introductionConvos, d.moveInRequestConvos};
        // Not every resident has keeper talk. An empty name is left out, since looking it up would
        // count as a missing conversation.
        if (!d.keeperConvos.empty()) talk.push_back(d.keeperConvos);
        for (const auto& band : d.friendshipGreetings) {
            EXPECT_GE(band.size(), 4u) << "a friendship band of fewer than four greetings";
            talk.insert(talk.end(), band.begin(), band.end());
        }
        for (const std::string& name : talk) {
            // The null check below it is an ASSERT because the conversation is read right after;
            // one unknown name therefore ends the whole test, and later residents go unchecked.
            const ConversationObject* c = ConversationAssets::get(name);
            ASSERT_NE(c, nullptr) << name;
            EXPECT_FALSE(c->targetOpenings.sequence.empty()) << name;
            for (const std::string& line : c->targetOpenings.sequence)
                EXPECT_EQ(tables.missing(line), "") << name << ": " << line;
        }
        // Voice and laugh are the resident's own entries of the sound table.
        ASSERT_NE(SoundManager::Instance, nullptr);
        EXPECT_NE(SoundManager::Instance->find(d.voiceName), nullptr) << d.voiceName;
        EXPECT_NE(SoundManager::Instance->find(d.laughName), nullptr) << d.laughName;
        // A villager's clothes are drawn from a seed rather than authored, so it needs a stock of
        // names and skips the look checks, which would read d.looks.
        if (d.isAVillager) {
            EXPECT_GE(d.randomNames.size(), 16u);
            continue;
        }
        // Looks: every part exists, and no two residents look alike from afar.
        const ResidentLook look = ResidentLook::read(d.looks, d.key, "looks");
        // Each problem becomes a failure of its own, so one run lists all the wrong parts of a
        // look.
        for (const std::string& problem : look.problems(d.key)) ADD_FAILURE() << problem;
        EXPECT_TRUE(silhouettes.emplace(look.hair, look.hairColour, look.shirt, look.hat).second)
            << "two residents share hair, hair colour, shirt and hat";
    }
    // Exactly one authored child.
    int children = 0;
    for (const NPCDetails& d : NPCDetails::all()) children += d.isChild ? 1 : 0;
    EXPECT_EQ(children, 1);

    // Bubble exchanges: four fallback lists of three or more for everyone, and a personal one for
    // each listener 0..12 from residents 0..4; every line in all languages.
    for (const NPCDetails& d : NPCDetails::all()) {
        SCOPED_TRACE(d.key);
        const NpcBubbleTalk* talk = NpcBubbleTalk::forResident(d.id);
        ASSERT_NE(talk, nullptr);
        // Holds pointers to the resident's own lists, not copies, so the fallbacks and the
        // personal lists added below go through the same line checks.
        std::vector<const std::vector<NpcBackAndForth>*> lists{&talk->morningFallbacks, &talk->dayFallbacks,
                                                               &talk->nightFallbacks, &talk->rainingFallbacks};
        for (const auto* list : lists) EXPECT_GE(list->size(), 3u);
        // Only ids below personalStarters must have personal lists, and none is expected for a
        // resident talking to itself.
        if (d.id < NpcBubbleTalk::personalStarters)
            for (int listener = 0; listener < NpcBubbleTalk::personalListeners; ++listener)
                if (listener != d.id) {
                    EXPECT_FALSE(talk->personalList(listener).empty()) << "listener " << listener;
                    lists.push_back(&talk->personalList(listener));
                }
        for (const auto* list : lists)
            for (const NpcBackAndForth& exchange : *list) {
                EXPECT_GE(exchange.backAndForthText.size(), 2u);
                for (const std::string& line : exchange.backAndForthText) EXPECT_EQ(tables.missing(line), "") << line;
            }
    }
    // The first-day faint.
    const ConversationObject* faint = ConversationAssets::get("GuideFirstDayFaint");
    ASSERT_NE(faint, nullptr);
    for (const std::string& line : faint->targetOpenings.sequence) EXPECT_EQ(tables.missing(line), "") << line;
}

TEST(ResidentLooks, AVillagersDrawIsTheSameForTheSameWorldAndAMasculineOneWearsNoDress) {
    FaultWatch faults;
    ResidentsStage s(false);
    ASSERT_TRUE(s.stage().ready());
    // A negative seed is among them, so the draw has to stay inside its tables for that too.
    for (int seed : {2026, 77, -5}) {
        const NPCInventory a = drawVillagerLooks(10, seed, 16), b = drawVillagerLooks(10, seed, 16);
        // Ties all ten drawn fields together, so a difference in any one of them fails.
        EXPECT_EQ(std::tie(a.isFem, a.nameId, a.hairId, a.hairColorId, a.eyesId, a.eyeColorId, a.skinId, a.shirtId,
                           a.pantsId, a.shoesId),
                  std::tie(b.isFem, b.nameId, b.hairId, b.hairColorId, b.eyesId, b.eyeColorId, b.skinId, b.shirtId,
                           b.pantsId, b.shoesId));
        EXPECT_TRUE(a.fitsTables(16)) << "every drawn value lies in its table";
    }
    // Two residents may draw the same hair, shirt and skin by chance, so more than 30 of the 40
    // seeds must differ, not all of them.
    int differ = 0;
    for (int seed = 0; seed < 40; ++seed) {
        const NPCInventory v = drawVillagerLooks(10, seed, 16);
        const NPCInventory w = drawVillagerLooks(11, seed, 16);
        differ += std::tie(v.hairId, v.shirtId, v.skinId) != std::tie(w.hairId, w.shirtId, w.skinId) ? 1 : 0;
        // A negative shirtId names no item and is not looked up.
        if (!v.isFem && v.shirtId >= 0) {
            const Equipable* shirt = worn::wornPart(v.shirtId);
            ASSERT_NE(shirt, nullptr);
            EXPECT_FALSE(shirt->dress) << "seed " << seed;
        }
    }
    EXPECT_GT(differ, 30) << "two residents of one world draw from different seeds";
    // A message naming values outside the tables is not taken.
    NPCInventory hostile;
    hostile.fillAppearanceInv(true, 99, 0, 0, 0, 0, 0, -1, -1, -1);
    EXPECT_FALSE(hostile.fitsTables(16));
}

TEST(ResidentLooks, TheResidentsStandSideBySideEachInItsOwnLook) {
    FaultWatch faults;
    ResidentsStage s(true);
    ASSERT_TRUE(s.stage().ready());
    Game& game = s.stage().game();
    s.stage().shareWorld(10);
    ASSERT_TRUE(s.stage().placeInOpen(9));
    game.stepUnseen(20);
    Scene& scene = Scene::current();
    CameraController& rig = *CameraController::control;
    glm::vec3 toPlayer = s.stage().player().object().position() - rig.cameraTrans->position();
    // Flattened so that the rows stand level, however steeply the camera looks down.
    toPlayer.y = 0;
    // ahead runs from the camera through the player, so going along it is going deeper into the
    // picture; side is level and at right angles to it. With ahead (0,0,1), side is (1,0,0).
    const glm::vec3 ahead = glm::normalize(toPlayer), side = glm::normalize(glm::cross(glm::vec3(0, 1, 0), ahead));
    const glm::vec3 centre = s.stage().player().object().position() + ahead * 1.5f;
    // Drawn once from the shared world's seed.
    const NPCInventory villager = drawVillagerLooks(10, NetworkMapSharer::Instance->seed.get(), 16);
    std::vector<NPCLooks*> dressed;
    for (const NPCDetails& d : NPCDetails::all()) {
        Object* figure = scene.create(d.key);
        // The body is a child object with its own scale, which is what the check on the child's
        // size reads at the end.
        Object* body = scene.create("Body", figure);
        body->add<CharacterBody>();
        auto* looks = figure->add<NPCLooks>();
        game.stepUnseen(1);
        if (d.isAVillager)
            looks->dressVillager(d.id, villager);
        else
            looks->dressAuthored(d.id, ResidentLook::read(d.looks, d.key, "looks"), d.isChild);
        // Ids 0 to 8 fill the front row, nine places centred on column 4; ids from 9 on go behind,
        // centred on 3.5 for eight places. At 1.6 apart, id 0 stands at -6.4 and id 8 at 6.4, id 9
        // at -5.6 and id 16 at 5.6, so the back row shows through the gaps of the front one.
        const int row = d.id < 9 ? 0 : 1, column = row == 0 ? d.id : d.id - 9;
        const float across = (static_cast<float>(column) - (row == 0 ? 4.f : 3.5f)) * 1.6f;
        figure->setPosition(centre + side * across + ahead * (static_cast<float>(row) * 2.6f) + glm::vec3(0, 0.05f, 0));
        // Turned against ahead, so the figures face back to where the camera stood.
        figure->setRotation(math::lookRotation(-ahead));
        dressed.push_back(looks);
    }
    // The front row was laid out 1.5 beyond the player; stepping back 3 leaves 4.5 between them,
    // after the places were worked out from the old position.
    s.stage().player().object().setPosition(s.stage().player().object().position() - ahead * 3.0f);
    game.stepUnseen(30);
    for (const NPCLooks* looks : dressed) {
        EXPECT_GE(looks->dressedAs, 0);
        EXPECT_TRUE(looks->onHead) << "every resident has its hair";
        EXPECT_TRUE(looks->shirtWorn || looks->skirtWorn);
    }
    // The child is drawn smaller with a larger head.
    for (const NPCDetails& d : NPCDetails::all())
        if (d.isChild) {
            // dressed was filled in the order of NPCDetails::all(), so indexing it by id holds
            // only while each resident's id equals its place in that list.
            auto* body = dressed[static_cast<std::size_t>(d.id)]->object().getInChildren<CharacterBody>();
            EXPECT_FLOAT_EQ(body->object().localScale().x, NPCLooks::childBody);
            EXPECT_FLOAT_EQ(body->bone("Head")->localScale().x, NPCLooks::childHead);
        }
    game.step(1);
    game.screenshot("residents-side-by-side");
}

} // namespace
} // namespace fm::test
