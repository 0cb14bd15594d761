/*
 * Parses models written as JSON, checks how their parts become bones, and then spawns shipped
 * models into a scene. The first two tests work on text alone through Model::parse, while the last
 * starts the engine with drawing off and reads real files. There, plain spawns share one mesh, and
 * rigged spawns add a bone object for each part. The later checks build on the crown already
 * turned in that test, so their order matters.
 */
#include "engine/render/Model.h"
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "support/FaultWatch.h"

#include <gtest/gtest.h>

namespace fm {
namespace {

// The lid covers parent, pivot and mirroring at once: its blob is written only at x = 0.5, so
// geometry on the other side must come from "mirror".
const char* kTwoParts = R"({
  "parts": [
    {"name": "base", "shapes": [{"type": "box", "size": [1, 1, 1], "colour": "wood", "top": "wood2"}]},
    {"name": "lid", "parent": "base", "pivot": [0, 1, 0], "mirror": true,
     "shapes": [{"type": "blob", "size": 0.3, "at": [0.5, 1.2, 0], "colour": "#f6c945"}]}
  ]
})";

TEST(Model, PartsBecomeBonesAndMirroringDoublesAPart) {
    auto model = Model::parse(kTwoParts, "test/chest.json");
    ASSERT_EQ(model->parts.size(), 2u);
    // Parts keep their order in the file and the parent is stored as an index, so 0 means "base".
    EXPECT_EQ(model->parts[1].parent, 0);
    EXPECT_EQ(model->parts[1].pivot, glm::vec3(0, 1, 0));
    EXPECT_EQ(model->partIndex("lid"), 1);
    int lidVertices = 0;
    bool leftLid = false, rightLid = false;
    for (int i = 0; i < model->mesh->vertexCount(); ++i)
        if (model->mesh->boneIndices[i].x == 1) {
            ++lidVertices;
            // Testing beyond 0.2 on each side, rather than just the sign, asks for real geometry
            // away from the middle.
            leftLid |= model->mesh->positions[i].x < -0.2f;
            rightLid |= model->mesh->positions[i].x > 0.2f;
        }
    EXPECT_GT(lidVertices, 0);
    EXPECT_TRUE(leftLid && rightLid) << "the mirrored lid blob sits on both sides";
}

TEST(Model, ErrorsNameTheFileAndTheEntry) {
    // Each text holds one mistake, and mentions is the piece of the message that must point to it.
    struct Case {
        const char* json;
        const char* mentions;
    } cases[] = {
        {"{", "not valid JSON"},
        {R"({"parts": []})", "non-empty 'parts'"},
        {R"({"parts": [{"name": "a", "shapes": [{"type": "cube"}]}]})", "part 'a', shape 0: unknown shape type 'cube'"},
        {R"({"parts": [{"name": "a", "parent": "b", "shapes": []}]})", "part 'a': parent"},
        {R"({"parts": [{"name": "a", "shapes": [{"type": "box", "colour": "mauve"}]}]})", "'mauve' is no colour"},
        {R"({"parts": [{"name": "a", "shapes": [{"type": "box", "size": [1, 2]}]}]})", "'size' must be"},
        {R"({"parts": [{"name": "a", "shapes": [{"type": "box", "colur": "wood"}]}]})", "unknown field 'colur'"},
        {R"({"parts": [{"name": "a", "shapes": []}, {"name": "a", "shapes": []}]})", "exists already"},
    };
    for (auto& c : cases) {
        try {
            Model::parse(c.json, "models/broken.json");
            // Reached only if parsing succeeds. ADD_FAILURE records the problem and lets the
            // remaining cases run, where FAIL would leave the test.
            ADD_FAILURE() << "accepted: " << c.json;
        } catch (const Fault& f) {
            std::string what = f.what();
            EXPECT_NE(what.find("models/broken.json"), std::string::npos) << what;
            EXPECT_NE(what.find(c.mentions), std::string::npos) << what;
        }
    }
}

TEST(Model, EveryShippedModelLoadsAndSpawnsSharingItsMesh) {
    test::FaultWatch faults;
    EngineConfig config;
    config.drawing = false;
    // Later steps need a running engine, so a failed start ends the test here.
    ASSERT_TRUE(Engine::init(config));
    auto addresses = Assets::list("models", ".json", true);
    ASSERT_GE(addresses.size(), 8u);
    for (auto& a : addresses) {
        auto model = Model::load(a);
        EXPECT_GT(model->mesh->triangleCount(), 10u) << a;
        // Compares pointers: a second load of the same address must return the same Model, not an
        // equal one.
        EXPECT_EQ(Model::load(a), model) << "loaded once";
    }
    auto tree = Model::load("models/tree_round.json");
    Object* one = tree->spawn();
    Object* two = tree->spawn();
    EXPECT_EQ(one->get<MeshRenderer>()->mesh, two->get<MeshRenderer>()->mesh);

    // The second argument asks for a rigged copy, which carries a SkinnedMeshRenderer and a tree
    // of part objects instead of one plain mesh.
    Object* rigged = tree->spawn(nullptr, true);
    auto* skin = rigged->get<SkinnedMeshRenderer>();
    ASSERT_NE(skin, nullptr);
    ASSERT_EQ(skin->bones.size(), 2u);
    Object* crown = rigged->findDeep("crown");
    ASSERT_NE(crown, nullptr);
    EXPECT_EQ(crown->parent()->name, "trunk");
    // At rest every bone matrix is the identity; turning the crown moves only the crown's matrix.
    for (auto& m : skin->boneMatrices())
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(glm::length(m[c] - glm::mat4(1)[c]), 0, 1e-4f);
    crown->setLocalEulerAngles({0, 0, 30});
    // The matrices are fetched again because the earlier ones describe the rest pose. A 30 degree
    // turn about z moves the crown's x axis to about (0.87, 0.5, 0), roughly 0.52 from where it
    // was, while the trunk's stays put.
    auto bones = skin->boneMatrices();
    EXPECT_NEAR(glm::length(bones[0][0] - glm::vec4(1, 0, 0, 0)), 0, 1e-4f);
    EXPECT_GT(glm::length(bones[1][0] - glm::vec4(1, 0, 0, 0)), 0.1f);
    // A rotation leaves its own centre in place, so the pivot must map to itself. Turning about
    // the origin instead would move it unless it lay on the axis.
    glm::vec4 pivot = bones[1] * glm::vec4(tree->parts[1].pivot, 1);
    EXPECT_NEAR(glm::distance(glm::vec3(pivot), tree->parts[1].pivot), 0, 1e-4f) << "a part turns about its pivot";
    // A copy of a rigged figure follows its own parts.
    Object* twin = Scene::current().instantiate(*rigged);
    auto* twinSkin = twin->get<SkinnedMeshRenderer>();
    ASSERT_EQ(twinSkin->bones.size(), 2u);
    // The copied bone references must lead to the twin's own parts; if they still led to the first
    // figure, moving that one would deform both.
    EXPECT_EQ(twinSkin->bones[1].get(), twin->findDeep("crown"));
    EXPECT_NE(twinSkin->bones[1].get(), crown);

    // Templates name the model in data; each copy gets the shared mesh when it is created.
    Object* shed = Scene::current().createTemplate("shed");
    shed->add<ModelView>()->model = "models/house.json";
    Object* a = Scene::current().instantiate(*shed);
    Object* b = Scene::current().instantiate(*shed);
    // The template was given only a ModelView, so a MeshRenderer on the copy must have been added
    // while it was created.
    ASSERT_NE(a->get<MeshRenderer>(), nullptr);
    EXPECT_EQ(a->get<MeshRenderer>()->mesh, Model::load("models/house.json")->mesh);
    // Equal pointers mean that the copies share one mesh instead of each holding its own.
    EXPECT_EQ(a->get<MeshRenderer>()->mesh, b->get<MeshRenderer>()->mesh);
    EXPECT_EQ(shed->get<MeshRenderer>(), nullptr) << "the template itself stays data";
    Engine::shutdown();
}

} // namespace
} // namespace fm
