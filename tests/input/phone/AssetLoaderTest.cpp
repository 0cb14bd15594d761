/*
 * Checks two components that load their assets only when their object is enabled: RenderLoader
 * fills a renderer's mesh and material slots, and AudioClipLoader gives a source its clip. Each
 * test builds the object inactive, sets the fields and then activates it, since activation is what
 * starts the loading. Loaded assets are compared by address, which proves that the shared instance
 * was used and not a copy.
 */
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipCache.h"
#include "engine/render/Material.h"
#include "engine/render/Model.h"
#include "engine/scene/Scene.h"
#include "input/phone/AudioClipLoader.h"
#include "input/phone/RenderLoader.h"
#include "support/FaultWatch.h"

#include <gtest/gtest.h>

namespace fm {
namespace {

class DressedOnEnable : public ::testing::Test {
protected:
    void TearDown() override {
        // The scene outlives the test. destroy() is called on the roots first, then
        // processDestroys() carries the removal out without a frame.
        for (auto* root : Scene::current().roots()) root->destroy();
        Scene::current().processDestroys();
    }
    /// An inactive object with a plain renderer and a loader pointing at it.
    RenderLoader* stored(std::vector<std::shared_ptr<Material>> slots, std::vector<std::string> paths) {
        Object* o = Scene::current().create("Stored");
        // Must come before the loader is added, or it could be enabled while its mesh and material
        // paths are still empty.
        o->setActive(false);
        auto* renderer = o->add<MeshRenderer>();
        renderer->sharedMaterials = std::move(slots);
        auto* loader = o->add<RenderLoader>();
        loader->meshRenderer = renderer;
        loader->meshPath = "models/rock.json";
        loader->matPath = std::move(paths);
        return loader;
    }
    test::FaultWatch faults;
};

TEST_F(DressedOnEnable, DefaultSlotsTakeTheirAddressAndRealMaterialsStay) {
    auto real = std::make_shared<Material>(ShaderKind::Lit, "Bark");
    auto placeholder = std::make_shared<Material>(ShaderKind::Lit, "Default-Material");
    auto blur = Material::named("WaterBlur");
    // Slots and addresses pair up by index. Slots 0, 2 and 3 hold default materials and slot 1 a
    // real one, so only slot 1 should ignore a usable address.
    RenderLoader* loader = stored({placeholder, real, Material::standard(), placeholder},
                                  {"models/tree_round.json", "models/bush.json", "WaterBlur", ""});
    loader->object().setActive(true);
    auto& slots = loader->meshRenderer->sharedMaterials;
    ASSERT_EQ(slots.size(), 4u);
    // An address can be a model file, whose material is taken, or a material name such as the one
    // for slot 2.
    EXPECT_EQ(slots[0], Model::load("models/tree_round.json")->material);
    EXPECT_EQ(slots[1], real);
    EXPECT_EQ(slots[2], blur) << "the shared instance itself";
    EXPECT_EQ(slots[3], placeholder) << "an empty address keeps the slot";
    EXPECT_EQ(loader->meshRenderer->mesh, Model::load("models/rock.json")->mesh);

    // Enabled again: nothing is loaded a second time.
    loader->matPath[1] = "models/rock.json";
    // slots refers to the renderer's own list, so this puts the default back in place. A second
    // load would replace it with the tree's material again.
    slots[0] = placeholder;
    loader->object().setActive(false);
    loader->object().setActive(true);
    EXPECT_EQ(slots[0], placeholder);
}

TEST_F(DressedOnEnable, AClipGoesOnlyToASourceWithoutOne) {
    Object* o = Scene::current().create("Sounds");
    o->setActive(false);
    auto* silent = o->add<AudioSource>();
    // A disabled source shows below that receiving a clip neither enables it nor starts it.
    silent->setEnabled(false);
    auto* busy = o->add<AudioSource>();
    const AudioClip& own = ClipCache::load("sounds/dig.json");
    busy->setClip(&own);
    auto* first = o->add<AudioClipLoader>();
    first->audioSource = silent;
    first->path = "sounds/chop.json";
    auto* second = o->add<AudioClipLoader>();
    second->audioSource = busy;
    second->path = "sounds/chop.json";
    o->setActive(true);
    EXPECT_EQ(silent->clip(), &ClipCache::load("sounds/chop.json"));
    EXPECT_FALSE(silent->enabled());
    EXPECT_FALSE(silent->isPlaying());
    // The busy source has the same path waiting in its loader, yet keeps the clip it was given
    // before activation.
    EXPECT_EQ(busy->clip(), &own);
}

} // namespace
} // namespace fm
