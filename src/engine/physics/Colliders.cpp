#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"

#include <btBulletDynamicsCommon.h>

#include "engine/physics/PhysicsConvert.h"

#include <atomic>
#include <future>
#include <limits>
#include <vector>

namespace fm {
namespace {
std::atomic<std::uint64_t> nextColliderId{1};
/// Meshes smaller than this bake faster than a worker starts.
constexpr int kBakeAheadTriangles = 256;

/// The vertices and triangles a baked mesh reads, shared as they are rather than copied per triangle,
/// with their bounds worked out while copying (the shape would otherwise sweep every triangle six times).
struct MeshData : btTriangleIndexVertexArray {
    std::vector<float> vertices;
    std::vector<int> indices;
};

/// Triangle geometry baked into a tree, owning the vertex data it reads.
struct MeshShape : btBvhTriangleMeshShape {
    std::unique_ptr<MeshData> data;
    explicit MeshShape(std::unique_ptr<MeshData> mesh)
        : btBvhTriangleMeshShape(mesh.get(), true, true), data(std::move(mesh)) {}
};

/// The vertices and triangles of a mesh at a scale, ready to be baked into a tree; none when no
/// triangle is whole.
std::unique_ptr<MeshData> meshData(const TriangleMesh& mesh, glm::vec3 scale) {
    auto data = std::make_unique<MeshData>();
    const auto& p = mesh.positions;
    const auto& idx = mesh.indices;
    data->indices.reserve(idx.size());
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
        if (idx[i] >= p.size() || idx[i + 1] >= p.size() || idx[i + 2] >= p.size()) continue;
        data->indices.insert(data->indices.end(), {int(idx[i]), int(idx[i + 1]), int(idx[i + 2])});
    }
    if (data->indices.empty()) return {};
    data->vertices.reserve(p.size() * 3);
    glm::vec3 low(std::numeric_limits<float>::max()), high(-std::numeric_limits<float>::max());
    for (const glm::vec3& v : p) {
        const glm::vec3 at = v * scale;
        data->vertices.insert(data->vertices.end(), {at.x, at.y, at.z});
    }
    // Bounds of the vertices triangles use, as a sweep of the triangles would find them.
    for (int i : data->indices) {
        const glm::vec3 at = p[static_cast<std::size_t>(i)] * scale;
        low = glm::min(low, at);
        high = glm::max(high, at);
    }
    btIndexedMesh part;
    part.m_numTriangles = static_cast<int>(data->indices.size() / 3);
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(data->indices.data());
    part.m_triangleIndexStride = 3 * sizeof(int);
    part.m_numVertices = static_cast<int>(p.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(data->vertices.data());
    part.m_vertexStride = 3 * sizeof(float);
    part.m_indexType = PHY_INTEGER;
    part.m_vertexType = PHY_FLOAT;
    data->addIndexedMesh(part, PHY_INTEGER);
    data->setPremadeAabb(bt::vec(low), bt::vec(high));
    return data;
}

bool sameScale(glm::vec3 a, glm::vec3 b) { return glm::all(glm::lessThan(glm::abs(a - b), glm::vec3(1e-5f))); }
} // namespace

/// A tree baked on a worker. Whoever takes it owns the shape; one never taken is deleted with it.
struct BakedTree {
    glm::vec3 scale{1};
    std::future<btCollisionShape*> shape;
    ~BakedTree() {
        if (shape.valid()) delete shape.get();
    }
};

namespace {
btCollisionShape* buildMesh(const TriangleMesh& mesh, glm::vec3 scale) {
    // A tree baked ahead is waited for rather than baked again: the frame the collider takes the mesh
    // over is set by the collider, never by how soon the worker finished.
    if (std::shared_ptr<BakedTree> baked = std::move(mesh.bakedAhead); baked && sameScale(baked->scale, scale))
        return baked->shape.get();
    std::unique_ptr<MeshData> data = meshData(mesh, scale);
    return data ? new MeshShape(std::move(data)) : nullptr;
}
} // namespace

btCollisionShape* buildShape(const ShapeSpec& spec, glm::vec3 scale) {
    switch (spec.kind) {
    case ShapeSpec::Box:
        return new btBoxShape(bt::vec(glm::max(glm::abs(spec.size * scale) / 2.0f, glm::vec3(1e-3f))));
    case ShapeSpec::Sphere:
        return new btSphereShape(std::max(1e-3f, spec.radius * std::max({scale.x, scale.y, scale.z})));
    case ShapeSpec::Capsule: {
        int axis = std::clamp(spec.direction, 0, 2);
        float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
        float radius = std::max(1e-3f, spec.radius * across);
        float middle = std::max(0.f, spec.height * scale[axis] - 2 * radius);
        if (axis == 0) return new btCapsuleShapeX(radius, middle);
        if (axis == 2) return new btCapsuleShapeZ(radius, middle);
        return new btCapsuleShape(radius, middle);
    }
    case ShapeSpec::Mesh:
        return spec.mesh ? buildMesh(*spec.mesh, scale) : nullptr;
    }
    return nullptr;
}

void destroyShape(btCollisionShape* shape) { delete shape; }

Collider::Collider() : state_(std::make_unique<ColliderState>()), id_(nextColliderId++) {}
Collider::Collider(const Collider& other)
    : Behaviour(other), isTrigger(other.isTrigger), center(other.center), state_(std::make_unique<ColliderState>()),
      id_(nextColliderId++) {}
Collider::~Collider() {
    if (state_->registered)
        if (auto* world = PhysicsWorld::find()) world->remove(this);
}

void Collider::onEnable() { PhysicsWorld::get().add(this); }
void Collider::onDisable() {
    if (auto* world = PhysicsWorld::find()) world->remove(this);
}

Rigidbody* Collider::attachedRigidbody() const {
    if (!objectPtr()) return nullptr;
    // Asked several times a step for every trigger pair and query hit: the walk up the parents is kept.
    auto& st = *state_;
    if (st.foundBodyVersion != Object::structureVersion()) {
        st.foundBody = object().getInParents<Rigidbody>();
        st.foundBodyVersion = Object::structureVersion();
    }
    return st.foundBody;
}

void Collider::bounds(glm::vec3& min, glm::vec3& max) const {
    min = max = objectPtr() ? object().position() : glm::vec3(0);
    const auto& st = *state_;
    if (!st.shape) return;
    btVector3 lo, hi;
    if (st.object) {
        st.object->getCollisionShape()->getAabb(st.object->getWorldTransform(), lo, hi);
    } else if (st.body && st.body->state().body) {
        btTransform local;
        local.setFromOpenGLMatrix(&st.builtLocal[0][0]);
        st.shape->getAabb(st.body->state().body->getWorldTransform() * local, lo, hi);
    } else {
        return;
    }
    min = bt::vec(lo);
    max = bt::vec(hi);
}

void MeshCollider::setMesh(std::shared_ptr<TriangleMesh> mesh) {
    // Baking the tree of a large mesh (a chunk's ground) takes the better part of a millisecond: it is
    // done on a worker from a copy of the triangles, and is ready by the time the shape is built.
    if (mesh && !mesh->bakedAhead && mesh->triangleCount() >= kBakeAheadTriangles)
        if (const glm::vec3 scale = glm::abs(object().lossyScale()); auto data = meshData(*mesh, scale)) {
            auto baked = std::make_shared<BakedTree>();
            baked->scale = scale;
            baked->shape = std::async(std::launch::async, [data = std::move(data)]() mutable -> btCollisionShape* {
                return new MeshShape(std::move(data));
            });
            mesh->bakedAhead = std::move(baked);
        }
    if (!mesh_ || mesh_->destroyed()) {
        mesh_ = std::move(mesh);
        pending_.reset();
        hasPending_ = false;
        return;
    }
    // No mesh is a replacement too: a chunk moved onto dry land must lose its water a frame later.
    pending_ = std::move(mesh);
    hasPending_ = true;
    pendingFrame_ = Time::frameCount();
}

ShapeSpec MeshCollider::spec() const {
    // The replacement takes over from the next frame on; until then the old shape keeps colliding.
    if (hasPending_ && Time::frameCount() > pendingFrame_) {
        mesh_ = std::move(pending_);
        pending_.reset();
        hasPending_ = false;
    }
    ShapeSpec s{ShapeSpec::Mesh};
    s.mesh = mesh_ && !mesh_->destroyed() ? mesh_.get() : nullptr;
    return s;
}

REGISTER_BEHAVIOUR(BoxCollider)
REGISTER_BEHAVIOUR(SphereCollider)
REGISTER_BEHAVIOUR(CapsuleCollider)
REGISTER_BEHAVIOUR(MeshCollider)

} // namespace fm
