#pragma once
// MeshRenderer: draws a shared mesh at its object with one material per sub-mesh (the last material serves
// any sub-mesh beyond the list). Renderers sharing a mesh and material are drawn together, instanced.
// Disabling the behaviour hides it; the object's layer decides which cameras see it.
//
// sharedMaterials are the materials as given; material(slot) makes this renderer's own instance first, so a
// change to it touches no other renderer.
#include "engine/render/Mesh.h"
#include "engine/scene/Behaviour.h"

#include <memory>
#include <vector>

namespace fm {

class Material;

class MeshRenderer : public Behaviour {
public:
    std::shared_ptr<Mesh> mesh;
    std::vector<std::shared_ptr<Material>> sharedMaterials;
    bool castShadows = true;
    FIELDS(castShadows)

    /// This renderer's own copy of a slot's material (made on first call). Throws on a bad slot.
    Material& material(int slot = 0);
    /// The material drawn for a sub-mesh: its slot, the last slot, or the standard material.
    Material* materialFor(int subMesh) const;
    void setMaterial(int slot, std::shared_ptr<Material> m);
    /// Replaces every slot with one material.
    void setAllMaterials(std::shared_ptr<Material> m);
    Bounds worldBounds() const;
    /// Hidden by a detail group for the camera being drawn.
    bool detailHidden = false;

    /// Skinned renderers supply bone matrices; plain ones none.
    virtual bool skinned() const { return false; }
    static const std::vector<MeshRenderer*>& all();

    ~MeshRenderer() override;
    void onEnable() override;
    void onDisable() override;
};

/// SkinnedMeshRenderer: a renderer whose vertices follow bones. Bones are objects (the parts of a model,
/// moved by the animation system), each with an inverse bind matrix; or the animation code hands over
/// finished matrices with setBoneMatrices. Up to 48 bones.
class SkinnedMeshRenderer : public MeshRenderer {
public:
    std::vector<Ref<Object>> bones;
    /// Bone space from the mesh's rest pose, one per bone.
    std::vector<glm::mat4> inverseBindPoses;
    static constexpr int kMaxBones = 48;
    /// Listing the bones lets a copy of a figure point at its own parts rather than the original's.
    FIELDS(castShadows, bones)

    bool skinned() const override { return true; }
    /// Matrices from mesh space in the rest pose to mesh space now; overrides the bone objects until cleared.
    void setBoneMatrices(std::vector<glm::mat4> matrices);
    void clearBoneMatrices() { explicit_.clear(); }
    /// The matrices the shader receives this frame (bones missing or destroyed stay at rest).
    std::vector<glm::mat4> boneMatrices() const;

private:
    std::vector<glm::mat4> explicit_;
};

} // namespace fm
