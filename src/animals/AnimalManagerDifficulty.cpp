// The peaceful wish's prey masks: for every kind that attacks, the layers it hunts as authored and the
// same without the players' layer. A creature takes the mask of the day when it starts on the host,
// and the live and pooled ones are given the new mask when the wish comes or goes.
#include "animals/AnimalAI.h"
#include "animals/AnimalManager.h"
#include "animals/combat/AnimalAI_Attack.h"
#include "engine/physics/Layers.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "townlife/wishes/WishManager.h"

namespace fm {
namespace {

constexpr int kPeacefulWish = 1;

template <class F> void eachCreature(const std::vector<Ref<AnimalAI>>& pool, F&& apply) {
    for (const Ref<AnimalAI>& pooled : pool)
        if (pooled) apply(*pooled);
}

} // namespace

void AnimalManager::CreateEasyLayerMask() {
    defaultLayerMasks.assign(allAnimals.size(), 0);
    easyLayerMasks.assign(allAnimals.size(), 0);
    const unsigned players = Layers::bit(Layers::byName("Char"));
    for (std::size_t species = 0; species < allAnimals.size(); ++species) {
        const Object* source = templateOf(static_cast<int>(species));
        const AnimalAI_Attack* attack = source ? source->get<AnimalAI_Attack>() : nullptr;
        if (!attack) continue;
        defaultLayerMasks[species] = attack->myPrey;
        easyLayerMasks[species] = attack->myPrey & ~players;
    }
}

unsigned AnimalManager::GetCurrentDifficultyLayer(int species) {
    if (defaultLayerMasks.size() != allAnimals.size()) CreateEasyLayerMask();
    if (species < 0 || species >= static_cast<int>(defaultLayerMasks.size())) return 0;
    const auto& masks = WishManager::IsWishActive(kPeacefulWish) ? easyLayerMasks : defaultLayerMasks;
    return masks[static_cast<std::size_t>(species)];
}

void AnimalManager::MakeAnimalsEasy() {
    if (easyLayerMasks.empty()) CreateEasyLayerMask();
    eachCreature(animalPool, [&](AnimalAI& a) {
        if (a.animalId >= 0 && a.animalId < static_cast<int>(easyLayerMasks.size()))
            a.SetDifficultyLayer(easyLayerMasks[static_cast<std::size_t>(a.animalId)]);
    });
}

void AnimalManager::MakeAnimalsNormal(bool activeAnimals) {
    if (defaultLayerMasks.empty()) CreateEasyLayerMask();
    const auto normal = [&](AnimalAI& a) {
        if (a.animalId >= 0 && a.animalId < static_cast<int>(defaultLayerMasks.size()))
            a.SetDifficultyLayer(defaultLayerMasks[static_cast<std::size_t>(a.animalId)]);
    };
    eachCreature(animalPool, normal);
    if (!activeAnimals) return;
    for (AnimalAI* live : Scene::current().findObjectsOfType<AnimalAI>())
        if (live && live->isSpawned()) normal(*live);
}

} // namespace fm
