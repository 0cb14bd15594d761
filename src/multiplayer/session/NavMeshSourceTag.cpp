/*
 * Prepares walkable surfaces and hands them to the shared list the navigation mesh is built from.
 * A tag first resolves a mesh from its renderer, loading it when absent, then records placement
 * and area, and last appends the result. Each hand-over ends in appendAlways, where a guest's call
 * stops.
 */
#include "multiplayer/session/NavMeshSourceTag.h"

#include "engine/core/Log.h"
#include "engine/net/Network.h"
#include "engine/scene/Registry.h"
#include "input/phone/RenderLoader.h"

namespace fm {

// With no network running the surface is still appended; only an active guest is turned away.
void NavSource::appendAlways() const {
    // Only the host builds a mesh; a guest's list would never be handed over.
    if (Network::isActive() && !Network::isHost()) return;
    NavSourceList::shared().append(key_, mesh, matrix, area);
}

bool NavMeshSourceTag::resolveMesh() {
    MeshRenderer* renderer = m ? m.get() : get<MeshRenderer>();
    if (renderer && !renderer->mesh)
        if (auto* loader = get<RenderLoader>(); loader && !loader->meshPath.empty()) loader->TryInit();
    if (!renderer || !renderer->mesh) {
        log::info("navigation: '{}' has no surface mesh", object().name);
        return false;
    }
    // The converted mesh is kept until the renderer shows another mesh or the converted one is
    // destroyed. resolvedFrom_ is only compared, never read through, so it may outlive its mesh.
    if (resolvedFrom_ != renderer->mesh.get() || !mySource.mesh || mySource.mesh->destroyed()) {
        mySource.mesh = TriangleMesh::of(*renderer->mesh);
        resolvedFrom_ = renderer->mesh.get();
    }
    return true;
}

glm::mat4 NavMeshSourceTag::placement() const {
    MeshRenderer* renderer = m ? m.get() : get<MeshRenderer>();
    return renderer ? renderer->object().localToWorld() : object().localToWorld();
}

void NavMeshSourceTag::getSource() {
    // Returning here also keeps resolveMesh from starting a load during creation.
    MeshRenderer* renderer = m ? m.get() : get<MeshRenderer>();
    // A mesh still to be loaded is resolved when the surface is first handed over.
    if (!renderer || !renderer->mesh) return;
    if (!resolveMesh()) return;
    mySource.matrix = placement();
    mySource.area = navarea::ground;
}

void NavMeshSourceTag::forceStartForBuildingPlacement(int areaId) {
    if (!resolveMesh()) return;
    mySource.matrix = placement();
    mySource.area = areaId;
    mySource.appendAlways();
}

void NavMeshSourceTag::refreshPositonAndBuild() {
    if (!mySource.isOn || !resolveMesh()) return;
    mySource.matrix = placement();
    mySource.append();
}

void NavMeshSourceTag::refreshBuildOnly() {
    if (!mySource.isOn || !resolveMesh()) return;
    mySource.append();
}

REGISTER_BEHAVIOUR(NavMeshSourceTag)

} // namespace fm
