#pragma once
// RenderLoader: dresses a renderer stored without its mesh or materials the first time its object is
// enabled, from addresses. A slot keeps the material it has unless that is only the default one; on an
// animal's eyes every slot with an address is dressed anew. A few names give shared materials owned
// elsewhere (the water and the camera's under-water blur) instead of loaded copies.
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Behaviour.h"

#include <memory>
#include <string>
#include <vector>

namespace fm {

class Material;

class RenderLoader : public Behaviour {
public:
    /// Address of the mesh (a model file); empty: no mesh to load.
    std::string meshPath;
    /// One address per material slot, in slot order; an empty entry keeps that slot.
    std::vector<std::string> matPath;
    Ref<SkinnedMeshRenderer> skinnedMeshRenderer;
    /// The plain renderer, used when there is no skinned one; it also holds the plain mesh.
    Ref<MeshRenderer> meshRenderer;
    bool bInited = false;
    FIELDS(meshPath, matPath, skinnedMeshRenderer, meshRenderer)

    /// Name the water surface material goes by in the data.
    static constexpr const char* waterSurfaceName = "WaterSurface";

    /// Does the work once; nothing after the first time.
    void TryInit();
    /// The material for an address: a shared one for the special names, else the loaded one.
    static std::shared_ptr<Material> LoadMat(const std::string& path);
    void onEnable() override { TryInit(); }

private:
    bool keepsSlot(const MeshRenderer& target, std::size_t slot, bool animalEyes) const;
};

} // namespace fm
