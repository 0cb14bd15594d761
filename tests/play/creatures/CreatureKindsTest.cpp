// Every creature kind of the shipped table, row by row: its template is where the table says, and
// what it is made of resolves: a model whose parts carry every bone its clips move, an animator with
// the parameters the creature drives and clips that load and fire their steps and bites, calls and a
// hurt sound that render without clipping, loot whose items exist, sleeping hours within a day and
// food that is on the island, two looks or more, eyes that blink (a fish's in every species' shape), and a name and
// adjectives in every language. The biome tables draw kinds that exist.
#include "../player/PlayerStage.h"

#include "animals/AnimalAI.h"
#include "animals/AnimalAILookForFood.h"
#include "animals/AnimalAISleep.h"
#include "animals/AnimalEyes.h"
#include "animals/AnimalMakeSounds.h"
#include "animals/AnimalManager.h"
#include "animals/AnimalVariation.h"
#include "animals/AnimateAnimalAI.h"
#include "animals/combat/Damageable.h"
#include "animals/farm/FarmAnimal.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Clip.h"
#include "engine/animation/Controller.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Json.h"
#include "engine/audio/Pcm.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/render/Model.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "items/catalogue/Inventory.h"
#include "items/loot/InventoryItemLootTable.h"
#include "items/loot/LootTables.h"
#include "presentation/audio/ASound.h"
#include "support/FaultWatch.h"
#include "world/objects/ObjectTables.h"

#include <gtest/gtest.h>

#include <set>

namespace fm::test {
namespace {

/// The shown texts of one language, by the English key.
struct Language {
    std::string code;
    std::vector<std::string> values;
};

struct Translations {
    std::vector<std::string> keys;
    std::vector<Language> languages;

    Translations() {
        keys = read("keys");
        for (const char* code : {"de", "es", "fr", "ja", "pt", "ru"}) languages.push_back({code, read(code)});
    }
    static std::vector<std::string> read(const std::string& code) {
        const std::string address = "translations/" + code + ".json";
        const Json j = Json::parse(Assets::readText(address), address);
        std::vector<std::string> out;
        const Json& values = *j.find("values");
        for (std::size_t i = 0; i < values.size(); ++i) out.push_back(values.at(i).asString());
        return out;
    }
    /// Languages with no text of their own for the key ("" when every one has it).
    std::string missing(const std::string& english) const {
        const auto at = std::find(keys.begin(), keys.end(), english);
        if (at == keys.end()) return "keys";
        const std::size_t i = static_cast<std::size_t>(at - keys.begin());
        std::string gaps;
        for (const Language& l : languages)
            if (i >= l.values.size() || l.values[i].empty()) gaps += l.code + " ";
        return gaps;
    }
};

bool hasEvent(const Clip& clip, std::string_view call) {
    return std::any_of(clip.events.begin(), clip.events.end(), [&](const ClipEvent& e) { return e.call == call; });
}

void checkSounds(const Object& kind, const AnimalMakeSounds& voice) {
    ASSERT_TRUE(voice.animalSoundPool);
    EXPECT_GE(voice.animalSoundPool->myClipsPath.size(), 2u);
    EXPECT_LE(voice.animalSoundPool->myClipsPath.size(), 3u);
    EXPECT_TRUE(voice.animalDamageSound);
    EXPECT_TRUE(voice.attackSound);
    EXPECT_TRUE(voice.animateOnSound && voice.myAnim);
    std::vector<const ASound*> sounds{voice.animalSoundPool.get(), voice.animalDamageSound.get(),
                                      voice.attackSound.get()};
    for (const ASound* s : sounds) {
        if (!s) {
            ADD_FAILURE() << "an empty call";
            continue;
        }
        ASSERT_FALSE(s->myClipsPath.empty());
        for (const std::string& path : s->myClipsPath) {
            const Pcm pcm = renderSoundRecipe(readSoundRecipe(Assets::readText(path), path));
            EXPECT_GT(pcm.frames(), 0u) << path;
            EXPECT_GT(pcm.peak(), 0.05f) << path << " is all but silent";
            EXPECT_LE(pcm.peak(), 1.0f) << path << " clips";
        }
    }
    (void)kind;
}

void checkLook(const Object& kind, bool walks) {
    const Object* look = kind.find("Anim/Look");
    ASSERT_TRUE(look);
    const ModelView* view = look->get<ModelView>();
    ASSERT_TRUE(view);
    const auto model = Model::load(view->model);
    std::set<std::string> bones;
    for (const ModelPart& p : model->parts) bones.insert(p.name);
    EXPECT_GE(bones.size(), 2u) << view->model << ": parts are the bones";

    const Animator* animator = kind.find("Anim")->get<Animator>();
    ASSERT_TRUE(animator);
    const auto machine = Controller::load(animator->controller);
    for (const char* p : {"Speed", "Fidget", "Eat", "MakeSound", "Hit", "Dead", "Sleeping"})
        EXPECT_GE(machine->parameterIndex(p), 0) << animator->controller << " lacks " << p;
    std::set<std::string> states;
    int steps = 0, bites = 0, lunges = 0, cries = 0;
    for (const LayerDef& layer : machine->layers)
        for (const StateDef& state : layer.states) {
            states.insert(state.name);
            for (const BlendEntry& entry : state.clips) {
                const auto clip = Clip::load(entry.clip);
                for (const BoneTrack& track : clip->tracks)
                    EXPECT_TRUE(bones.count(track.bone))
                        << entry.clip << " moves " << track.bone << ", no part of " << view->model;
                steps += hasEvent(*clip, "Step");
                bites += hasEvent(*clip, "Bite");
                lunges += hasEvent(*clip, "playAttackEffects");
                cries += hasEvent(*clip, "playAnimalSoundOnAttack");
            }
        }
    for (const char* s : {"Move", "Sleep", "Die"})
        EXPECT_TRUE(states.count(s)) << animator->controller << " lacks " << s;
    EXPECT_GT(bites, 0) << "eating makes no bite";
    if (lunges > 0) {
        EXPECT_GT(cries, 0) << "a lunge makes no cry";
    }
    if (machine->parameterIndex("Jump") >= 0) {
        EXPECT_TRUE(states.count("Jump")) << animator->controller;
    }
    if (walks) {
        EXPECT_GT(steps, 0) << "walking makes no step";
    }
}

bool hasPart(const Model& model, const std::string& name) {
    return std::any_of(model.parts.begin(), model.parts.end(), [&](const ModelPart& p) { return p.name == name; });
}

/// The kind's eyes are a part of its look. A fish swims in the shape of its species, over the same
/// bones: every species' model has the generic body's parts, eyes included, in the same order.
void checkEyes(const Object& kind, const Inventory* species) {
    const AnimalEyes* eyes = kind.get<AnimalEyes>();
    ASSERT_TRUE(eyes) << "no eyes";
    const auto own = Model::load(kind.find("Anim/Look")->get<ModelView>()->model);
    EXPECT_TRUE(hasPart(*own, eyes->eyePart)) << "its look has no part " << eyes->eyePart;
    if (!species) return;
    int shapes = 0;
    for (const InventoryItem& item : species->allItems) {
        if (item.inert || !item.fish) continue;
        ++shapes;
        const auto shape = Model::load(item.model);
        ASSERT_EQ(shape->parts.size(), own->parts.size()) << item.model;
        for (std::size_t p = 0; p < own->parts.size(); ++p) {
            EXPECT_EQ(shape->parts[p].name, own->parts[p].name) << item.model;
            EXPECT_EQ(shape->parts[p].parent, own->parts[p].parent) << item.model;
        }
    }
    EXPECT_GT(shapes, 0) << "no fish species";
}

TEST(CreatureKinds, EveryKindResolvesItsLookVoiceLootAndNames) {
    FaultWatch faults;
    PlayerStage stage(2026, false);
    ASSERT_TRUE(stage.ready());
    const AnimalManager* manager = AnimalManager::manage;
    ASSERT_TRUE(manager);
    const Translations words;
    const Inventory* catalogue = Inventory::instance();
    ASSERT_TRUE(catalogue);
    int kinds = 0, shaped = 0;
    for (int id = 0; id < static_cast<int>(manager->allAnimals.size()); ++id) {
        if (manager->allAnimals[id].empty()) continue;
        SCOPED_TRACE(manager->allAnimals[id] + " (kind " + std::to_string(id) + ")");
        const Object* kind = manager->templateOf(id);
        ASSERT_TRUE(kind);
        const AnimalAI* ai = kind->get<AnimalAI>();
        ASSERT_TRUE(ai);
        EXPECT_EQ(ai->animalId, id) << "the template answers to another row";
        ++kinds;
        checkLook(*kind, !ai->waterOnly && !ai->flyingAnimal && id != 2); // the bug flutters
        ASSERT_TRUE(kind->get<AnimateAnimalAI>());
        // Farm animals' faces are the farm's, and a bug wears its species' own look.
        if (!kind->get<FarmAnimal>() && id != 2) checkEyes(*kind, id == 1 ? catalogue : nullptr);
        const AnimalMakeSounds* voice = kind->get<AnimalMakeSounds>();
        ASSERT_TRUE(voice);
        checkSounds(*kind, *voice);

        const Damageable* health = kind->get<Damageable>();
        ASSERT_TRUE(health);
        EXPECT_GT(health->maxHealth, 0);
        EXPECT_FALSE(health->dropPositions.empty());
        if (id != 1 && id != 2) { // fish and bugs leave their species, not loot
            const InventoryItemLootTable* loot = LootTables::table(health->lootDrops);
            ASSERT_TRUE(loot) << "no loot table '" << health->lootDrops << "'";
            ASSERT_FALSE(loot->itemsInLootTable.empty());
            for (int item : loot->itemsInLootTable) {
                ASSERT_TRUE(item >= 0 && item < static_cast<int>(catalogue->allItems.size()));
                EXPECT_FALSE(catalogue->allItems[item].inert) << "loot draws the gap " << item;
            }
        }

        // Its hours of sleep lie within one day, and what it eats is on the island.
        const AnimalAI_Sleep* sleep = kind->get<AnimalAI_Sleep>();
        ASSERT_TRUE(sleep);
        EXPECT_TRUE(sleep->sleepFrom >= 0 && sleep->sleepFrom < sleep->sleepTo && sleep->sleepTo <= 23)
            << sleep->sleepFrom << " to " << sleep->sleepTo;
        if (const AnimalAILookForFood* food = kind->get<AnimalAILookForFood>()) {
            for (const std::string& key : food->eatsTiles) EXPECT_GE(ObjectTables::objectId(key), 0) << key;
            for (const std::string& key : food->eatsDrops) EXPECT_GE(catalogue->idOfKey(key), 0) << key;
        } else {
            EXPECT_LE(id, 2) << "only fish and bugs live on nothing";
        }

        const AnimalVariation* looks = kind->get<AnimalVariation>();
        ASSERT_TRUE(looks);
        EXPECT_GE(looks->looks(), 2);
        EXPECT_EQ(looks->variationAdjective.size(), looks->variationTints.size());
        // Sizes, where a kind has them, are one per look; a fish's size is its catch's, never its look's.
        if (!looks->sizeVariation.empty()) {
            EXPECT_EQ(looks->sizeVariation.size(), looks->variationTints.size());
            EXPECT_GT(id, 2);
        }
        // Every look has its picture, drawn from a model; a look's own shape keeps the kind's bones.
        EXPECT_EQ(looks->variationIcons.size(), looks->variationTints.size());
        for (const std::string& icon : looks->variationIcons) EXPECT_TRUE(Model::load(icon)) << icon;
        EXPECT_TRUE(looks->variationMesh.empty() || looks->variationMesh.size() == looks->variationTints.size());
        if (!looks->variationMesh.empty()) ++shaped;
        for (const std::string& shape : looks->variationMesh) {
            if (shape.empty()) continue;
            const auto own = Model::load(kind->find("Anim/Look")->get<ModelView>()->model);
            const auto other = Model::load(shape);
            ASSERT_EQ(other->parts.size(), own->parts.size()) << shape;
            for (std::size_t p = 0; p < own->parts.size(); ++p) {
                EXPECT_EQ(other->parts[p].name, own->parts[p].name) << shape;
                EXPECT_EQ(other->parts[p].parent, own->parts[p].parent) << shape;
                EXPECT_EQ(other->parts[p].pivot, own->parts[p].pivot) << shape;
            }
        }
        EXPECT_EQ(words.missing(ai->animalName), "") << ai->animalName;
        for (const std::string& adjective : looks->variationAdjective)
            EXPECT_EQ(words.missing(adjective), "") << adjective;
    }
    EXPECT_GE(kinds, 28);
    EXPECT_GE(shaped, 1) << "a kind with a look of its own shape";

    // The den dweller's rare looks are never drawn at random.
    const AnimalVariation* den = manager->templateOf(6) ? manager->templateOf(6)->get<AnimalVariation>() : nullptr;
    ASSERT_TRUE(den);
    EXPECT_EQ(den->looks(), 8);
    EXPECT_EQ(den->randomVariationLimit, 3);

    // The six tables the island reads, each of three kinds or more that exist.
    for (const AnimalBiomeTable* table :
         {&manager->tropicalAnimals, &manager->billabongAnimals, &manager->bushlandAnimals, &manager->desertAnimals,
          &manager->pineForestAnimals, &manager->plainsAnimals}) {
        int named = 0;
        EXPECT_EQ(table->animalsInBiome.size(), table->rarityPercentage.size());
        for (const std::string& name : table->animalsInBiome) {
            if (name.empty()) continue;
            ++named;
            const Object* t = Scene::current().findTemplate(name);
            EXPECT_TRUE(t && t->get<AnimalAI>()) << name;
        }
        EXPECT_GE(named, 3);
    }
}

} // namespace
} // namespace fm::test
