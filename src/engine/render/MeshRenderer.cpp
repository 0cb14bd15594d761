/*
 * Keeps the list of enabled renderers and answers what each one draws with: its materials, its
 * world bounds and, when skinned, its bone matrices. Renderers enter the list on enable and leave
 * it on disable or destruction. Material lookups for drawing change nothing, while material(slot)
 * may fill or replace a slot. Skinned renderers return matrices handed to them if there are some,
 * and otherwise work them out from their bone objects.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Fault.h"
#include "engine/render/Material.h"
#include "engine/scene/EnabledList.h"
#include "engine/scene/Registry.h"

#include <algorithm>

namespace fm {
const std::vector<MeshRenderer*>& MeshRenderer::all() { return EnabledList<MeshRenderer>::all(); }

// Leaving the list here too keeps all() from holding a pointer to a destroyed renderer.
MeshRenderer::~MeshRenderer() { EnabledList<MeshRenderer>::remove(this); }
void MeshRenderer::onEnable() { EnabledList<MeshRenderer>::add(this); }
void MeshRenderer::onDisable() { EnabledList<MeshRenderer>::remove(this); }

// An empty list gains a standard material for slot 0, and a null slot is filled the same way. The
// name's ending marks a material that is already an instance, which is returned as it stands;
// another is replaced in this slot by its instance.
Material& MeshRenderer::material(int slot) {
    if (sharedMaterials.empty() && slot == 0) sharedMaterials.push_back(Material::standard());
    if (slot < 0 || slot >= static_cast<int>(sharedMaterials.size()))
        fail("renderer on '{}' has {} material slots, not slot {}", object().name, sharedMaterials.size(), slot);
    auto& m = sharedMaterials[slot];
    if (!m) m = Material::standard();
    if (!m->name.ends_with(" (Instance)")) m = m->instance();
    return *m;
}

Material* MeshRenderer::materialFor(int subMesh) const {
    if (sharedMaterials.empty()) return Material::standard().get();
    // Clamps to the last slot: with two materials, sub-mesh 3 uses index 1.
    auto i = std::min<std::size_t>(subMesh, sharedMaterials.size() - 1);
    return sharedMaterials[i] ? sharedMaterials[i].get() : Material::standard().get();
}

// Setting slot 3 on a one-slot list grows it to four, with standard materials in the gap. A null
// material is accepted and drawn as the standard one.
void MeshRenderer::setMaterial(int slot, std::shared_ptr<Material> m) {
    if (slot < 0 || slot > 64) fail("material slot {} is out of range", slot);
    if (static_cast<int>(sharedMaterials.size()) <= slot) sharedMaterials.resize(slot + 1, Material::standard());
    sharedMaterials[slot] = std::move(m);
}

void MeshRenderer::setAllMaterials(std::shared_ptr<Material> m) {
    // At least one slot results, even without a mesh; one slot and three sub-meshes give three.
    auto n = std::max<std::size_t>({1, sharedMaterials.size(), mesh ? mesh->subMeshes.size() : 0});
    sharedMaterials.assign(n, m);
}

Bounds MeshRenderer::worldBounds() const {
    if (!mesh || !mesh->alive()) return {};
    return mesh->bounds().transformed(object().localToWorld());
}

void SkinnedMeshRenderer::setBoneMatrices(std::vector<glm::mat4> matrices) {
    if (matrices.size() > kMaxBones) fail("{} bone matrices, at most {}", matrices.size(), kMaxBones);
    explicit_ = std::move(matrices);
}

// Matrices that were set by hand win, and the bone objects are then not read at all.
std::vector<glm::mat4> SkinnedMeshRenderer::boneMatrices() const {
    if (!explicit_.empty()) return explicit_;
    std::vector<glm::mat4> out(std::min<std::size_t>(bones.size(), kMaxBones), glm::mat4(1));
    glm::mat4 toMesh = object().worldToLocal();
    for (std::size_t i = 0; i < out.size(); ++i)
        if (Object* b = bones[i].get(); b && i < inverseBindPoses.size())
            out[i] = toMesh * b->localToWorld() * inverseBindPoses[i];
    // The result holds at least one matrix, even for a renderer without bones.
    if (out.empty()) out.push_back(glm::mat4(1));
    return out;
}

REGISTER_BEHAVIOUR(MeshRenderer)
REGISTER_BEHAVIOUR(SkinnedMeshRenderer)

} // namespace fm
