/*
 * Writes templates and scenes into a temporary folder, boots the engine on it without drawing, and
 * loads them through SceneLoader: at once, in the background with activation held back, from
 * broken files, and as a check that only reports. DataLamp and DataBulb are registered so the JSON
 * can name them as behaviour types. Lamps log their creation and start in a shared list, and
 * ClearCounter counts scene clears; together these let the tests see the order and number of
 * lifecycle calls.
 */
#include "engine/assets/Assets.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/Module.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Files.h"
#include "support/FaultWatch.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace fm {
namespace {

// Shared by the whole file and emptied in SetUp, so each test sees only its own entries.
std::vector<std::string> events;

// Exists to be the target of a reference typed by behaviour: "Glass" names an object, and the Ref
// ends up on the DataBulb it carries.
class DataBulb : public Behaviour {
public:
    float intensity = 0;
    FIELDS(intensity)
};

class DataLamp : public Behaviour {
public:
    // Part of every log entry. Since "red:create" is expected and not "lamp:create", the fields
    // must be filled from the data before onCreate runs.
    std::string label = "lamp";
    float fadeSeconds = 2;
    int count = 0;
    // The three references cover three ways to name a target: a part of the same template
    // ("Glass"), an object of the scene ("/Door") and a template ("@Lamp").
    Ref<DataBulb> bulb;
    Ref<Object> door;
    Ref<Object> prefab;
    FIELDS(label, fadeSeconds, count, bulb, door, prefab)
    void onCreate() override { events.push_back(label + ":create"); }
    void onStart() override { events.push_back(label + ":start"); }
};
REGISTER_BEHAVIOUR(DataBulb)
REGISTER_BEHAVIOUR(DataLamp)

const char* lampTemplates = R"({"templates": [
  {"name": "Lamp", "behaviours": [{"type": "DataLamp", "label": "base", "fadeSeconds": 1, "bulb": "Glass"}],
   "children": [{"name": "Glass", "position": [0, 1, 0], "behaviours": [{"type": "DataBulb", "intensity": 0.5}]}]},
  {"name": "RedLamp", "extends": "Lamp", "tag": "Red",
   "behaviours": [{"type": "DataLamp", "label": "red"}],
   "children": [{"name": "Glass", "behaviours": [{"type": "DataBulb", "intensity": 0.9}]}]}
]})";

// "objects/" names a folder, so any template file placed there is picked up. Street sets only what
// differs from RedLamp, and Keeper carries the keep flag that lets it outlive a scene change.
const char* townScene = R"({
  "templates": ["objects/"],
  "objects": [
    {"name": "Door", "position": [5, 0, 0]},
    {"name": "Street", "template": "RedLamp", "position": [1, 2, 3], "rotation": [0, 90, 0],
     "behaviours": [{"type": "DataLamp", "count": 4, "door": "/Door", "prefab": "@Lamp"}]},
    {"name": "Keeper", "keep": true, "behaviours": [{"type": "DataLamp", "label": "keeper"}]}
  ]
})";

/// Counts the engine's "scene cleared" calls, which tell every module to rebuild its managers.
class ClearCounter final : public EngineModule {
public:
    std::string_view name() const override { return "test-clear-counter"; }
    void sceneCleared() override { ++cleared; }
    // Static, so tests can read it without getting hold of the registered module. It is never
    // reset; compare it with a value taken beforehand.
    static inline int cleared = 0;
};
REGISTER_ENGINE_MODULE(ClearCounter)

class SceneData : public ::testing::Test {
protected:
    void SetUp() override {
        files::writeText(data.file("objects/lamps.json"), lampTemplates);
        files::writeText(data.file("scenes/town.json"), townScene);
        files::writeText(data.file("scenes/empty.json"), R"({"objects": [{"name": "Quiet"}]})");
        EngineConfig config;
        config.drawing = false;
        config.dataFolder = data.path();
        config.persistentFolder = data.file("home");
        ASSERT_TRUE(Engine::init(config));
        // Comes after init, so nothing logged earlier reaches the test.
        events.clear();
    }
    void TearDown() override {
        Engine::shutdown();
        for (auto* root : Scene::current().roots()) root->destroy();
        // Carries out the destroys requested in the loop, so no object is left for the next test.
        Scene::current().processDestroys();
        Assets::setDataFolder("");
    }
    // After each frame the loading worker gets up to 100 ms to finish, so a background load
    // advances with the number of frames and not with the speed of the machine.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            Engine::frame(1.0f / 60);
            Assets::settle(100);
        }
    }
    test::TempFolder data;
    test::FaultWatch faults;
};

TEST_F(SceneData, VariantsMergeOverTheirBaseAndReferencesResolveByPath) {
    SceneLoader::loadNow("scenes/town.json");
    Object* street = Scene::current().findByName("Street");
    ASSERT_NE(street, nullptr);
    auto* lamp = street->get<DataLamp>();
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(lamp->label, "red");      // the variant's value
    EXPECT_EQ(lamp->fadeSeconds, 1.0f); // the base's value
    EXPECT_EQ(lamp->count, 4);          // the scene object's change
    EXPECT_EQ(street->tag, "Red");
    EXPECT_NEAR(street->position().y, 2, 1e-6);
    EXPECT_NEAR(street->forward().x, 1, 1e-5) << "yaw 90 faces +x";
    ASSERT_TRUE(lamp->bulb);
    // The reference was written in the base template, yet it must point at the child of this very
    // object, not at the template's.
    EXPECT_EQ(&lamp->bulb->object(), street->find("Glass"));
    // The variant's Glass is merged into the base's child of the same name: 0.5 becomes 0.9.
    EXPECT_FLOAT_EQ(lamp->bulb->intensity, 0.9f);
    EXPECT_EQ(lamp->door.get(), Scene::current().findByName("Door"));
    EXPECT_EQ(lamp->prefab.get(), Scene::current().findTemplate("Lamp"));

    // A copy of a template points at its own parts.
    Object* copy = Scene::current().instantiate(*Scene::current().findTemplate("RedLamp"));
    EXPECT_EQ(&copy->get<DataLamp>()->bulb->object(), copy->find("Glass"));

    // Every scene object is created before any starts; starts run before the first frame.
    EXPECT_EQ(events, (std::vector<std::string>{"red:create", "keeper:create", "red:create"}));
    frames(1);
    // Street and the copy make two. The templates themselves add nothing to the log, neither
    // creates nor starts.
    EXPECT_EQ(std::count(events.begin(), events.end(), "red:start"), 2);
}

TEST_F(SceneData, AHeldLoadWaitsReadyThenReplacesAllButKeptObjects) {
    SceneLoader::loadNow("scenes/town.json");
    // Refs, not plain pointers: they can still be tested after the object is destroyed, which the
    // checks below rely on.
    Ref<Object> keeper = Scene::current().findByName("Keeper");
    Ref<Object> street = Scene::current().findByName("Street");
    int clearedBefore = ClearCounter::cleared;

    auto load = SceneLoader::loadAsync("scenes/empty.json", SceneActivation::Held, 100);
    // The limit of 600 frames turns a load that never finishes into a failed assertion instead of
    // a hang.
    for (int i = 0; i < 600 && !load->done(); ++i) frames(1);
    ASSERT_TRUE(load->done());
    EXPECT_EQ(load->progress(), 1.0f);
    // Extra frames give a load that ignored the hold the chance to show itself.
    frames(3);
    EXPECT_FALSE(load->activated()) << "held until allowed";
    EXPECT_TRUE(street);

    load->allowActivation();
    // The permission alone is not the switch; the scene changes within the next frame.
    frames(1);
    EXPECT_TRUE(load->activated());
    EXPECT_EQ(SceneLoader::currentAddress(), "scenes/empty.json");
    EXPECT_FALSE(street) << "the old scene is gone";
    EXPECT_TRUE(keeper) << "kept across loads";
    EXPECT_NE(Scene::current().findByName("Quiet"), nullptr);
    EXPECT_EQ(Scene::current().findTemplate("Lamp"), nullptr) << "templates belong to the scene that named them";
    // One scene change must clear exactly once, or modules would rebuild their managers twice.
    EXPECT_EQ(ClearCounter::cleared, clearedBefore + 1);

    // Loading the town again does not make a second keeper.
    SceneLoader::loadNow("scenes/town.json");
    int keepers = 0;
    // The comparison adds 1 for each match and 0 otherwise.
    for (auto* root : Scene::current().roots()) keepers += root->name == "Keeper";
    EXPECT_EQ(keepers, 1);
}

TEST_F(SceneData, ABrokenSceneIsReportedAndLeavesTheCurrentOneRunning) {
    SceneLoader::loadNow("scenes/empty.json");
    // The value is missing on the second line, which the error text must name.
    files::writeText(data.file("scenes/broken.json"), "{\"objects\": [\n{\"name\": }]}");
    auto load = SceneLoader::loadAsync("scenes/broken.json");
    for (int i = 0; i < 600 && !load->done(); ++i) frames(1);
    // The failed background load raises exactly one fault, announced here so that the watch
    // accepts it.
    faults.expect(1);
    EXPECT_TRUE(load->failed());
    EXPECT_NE(load->error().find("scenes/broken.json:2"), std::string::npos) << load->error();
    EXPECT_NE(Scene::current().findByName("Quiet"), nullptr);
    // Loading at once has no request object to hold the error, so it throws to the caller.
    EXPECT_THROW(SceneLoader::loadNow("scenes/broken.json"), DataError);
    EXPECT_THROW(SceneLoader::loadNow("scenes/none.json"), Fault);
}

TEST_F(SceneData, TheCheckNamesFileLineAndEntryOfEveryProblem) {
    files::writeText(data.file("objects/bad.json"), R"({"templates": [
{"name": "Lamp"},
{"name": "Odd", "behaviours": [{"type": "NoSuchThing"}]},
{"name": "Typo", "behaviours": [{"type": "DataLamp", "fadeSecs": 1, "bulb": "Nowhere"}]},
{"name": "Loop", "extends": "Loop"},
{"name": "Orphan", "extends": "Missing"}
]})");
    files::writeText(data.file("scenes/bad.json"), R"({"templates": ["objects/", "objects/gone.json"],
"objects": [{"name": "A", "template": "Ghost"}, {"name": "B", "behaviours": [{"type": "DataLamp", "door": "/Nope"}]}]
})");
    DataReport report;
    SceneLoader::check("scenes/bad.json", report);
    std::vector<std::string> lines;
    for (auto& p : report.problems()) lines.push_back(p.what());
    auto has = [&](const std::string& text) {
        // A substring match, so an expected text may leave out the file and line, as the Loop one
        // does.
        return std::any_of(lines.begin(), lines.end(), [&](auto& l) { return l.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(has("scenes/bad.json:1: templates: missing file 'objects/gone.json'"))
        << fmt::format("{}", fmt::join(lines, "\n"));
    // bad.json sorts before lamps.json, so the Lamp in lamps.json is the second definition and
    // gets the blame.
    EXPECT_TRUE(has("objects/lamps.json:2: Lamp: template 'Lamp' is defined twice"))
        << fmt::format("{}", fmt::join(lines, "\n"));
    EXPECT_TRUE(has("objects/bad.json:3: Odd: unknown behaviour 'NoSuchThing'"));
    EXPECT_TRUE(has("objects/bad.json:4: Typo:DataLamp: unknown field 'fadeSecs'"));
    EXPECT_TRUE(has("objects/bad.json:4: Typo:DataLamp.bulb: reference 'Nowhere' names nothing"));
    EXPECT_TRUE(has("Loop: extends itself"));
    EXPECT_TRUE(has("extends 'Missing', which no template file defines"));
    EXPECT_TRUE(has("scenes/bad.json:2: A: copies template 'Ghost'"));
    EXPECT_TRUE(has("scenes/bad.json:2: B:DataLamp.door: reference '/Nope' names nothing"));
    EXPECT_TRUE(Scene::current().roots().empty()) << "a check leaves nothing behind";
}

} // namespace
} // namespace fm
