#include "input/phone/RenderLoader.h"

#include "engine/render/Material.h"
#include "engine/render/Model.h"
#include "engine/scene/Registry.h"

namespace fm {
namespace {
/// The shared materials reached by name: their owners list them under these names.
constexpr const char* sharedNames[] = {"WaterBedWater", "WaterBedWaterFall", "WaterBlur",
                                       RenderLoader::waterSurfaceName};

bool isDefault(const std::shared_ptr<Material>& m) {
    return !m || m == Material::standard() || m->name.find("Default-Material") != std::string::npos;
}

bool hasAnimalEyes(const Object& o) {
    for (auto& b : o.behaviours())
        if (b->alive() && b->typeName() == "AnimalEyes") return true;
    return false;
}
} // namespace

bool RenderLoader::keepsSlot(const MeshRenderer& target, std::size_t slot, bool animalEyes) const {
    if (slot >= matPath.size() || matPath[slot].empty()) return true;
    const auto& current = slot < target.sharedMaterials.size() ? target.sharedMaterials[slot] : nullptr;
    return !isDefault(current) && !animalEyes;
}

std::shared_ptr<Material> RenderLoader::LoadMat(const std::string& path) {
    for (const char* name : sharedNames)
        if (path == name) {
            auto shared = Material::find(name);
            if (!shared) fail("the shared material '{}' is not made yet", name);
            return shared;
        }
    if (auto named = Material::find(path)) return named;
    // A model's address gives the material that model is drawn with.
    return Model::load(path)->material;
}

void RenderLoader::TryInit() {
    if (bInited) return;
    bInited = true;
    MeshRenderer* target = skinnedMeshRenderer ? skinnedMeshRenderer.get() : meshRenderer.get();
    if (!target) return;
    if (!target->mesh && !meshPath.empty()) target->mesh = Model::load(meshPath)->mesh;
    if (matPath.empty()) return;
    bool eyes = !skinnedMeshRenderer && hasAnimalEyes(object());
    // As many slots as the renderer has; a renderer stored with no slots at all gets one per address.
    std::size_t slots = target->sharedMaterials.empty() ? matPath.size() : target->sharedMaterials.size();
    std::vector<std::shared_ptr<Material>> list(slots);
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i >= matPath.size()) continue; // slots beyond the addresses are left empty
        list[i] = keepsSlot(*target, i, eyes) ? target->sharedMaterials[i] : LoadMat(matPath[i]);
    }
    target->sharedMaterials = std::move(list);
}

REGISTER_BEHAVIOUR(RenderLoader)

} // namespace fm
