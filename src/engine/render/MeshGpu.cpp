// The GPU side of meshes: one vertex buffer holding each attribute array in turn, one index buffer holding
// every sub-mesh in turn, and a vertex array that also reads the renderer's per-instance matrices.
#include "engine/render/GpuContext.h"
#include "engine/render/Mesh.h"
#include "engine/render/ShaderLocations.h"

#include <GLES3/gl3.h>

namespace fm {
namespace {
template <class T> std::size_t bytesOf(const std::vector<T>& v) { return v.size() * sizeof(T); }

// Copies one attribute array into the bound vertex buffer at the running offset, then moves the
// offset past it: ten three-float positions fill bytes 0 to 119, so the next array starts at 120.
// The caller must have the vertex array and the buffer bound, because glVertexAttribPointer
// records both. An empty array takes no space, and its attribute is switched off so the shader
// reads a constant instead.
template <class T>
void putArray(std::size_t& offset, const std::vector<T>& data, GLuint location, GLint size, GLenum type,
              bool normalised = false) {
    if (data.empty()) {
        glDisableVertexAttribArray(location);
        return;
    }
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(bytesOf(data)),
                    data.data());
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, type, normalised ? GL_TRUE : GL_FALSE, 0,
                          reinterpret_cast<const void*>(offset));
    offset += bytesOf(data);
}
} // namespace

// The names are deleted only while the generation that made them is live; otherwise they are just
// forgotten. Setting dirty_ makes the next bind upload again from the arrays kept in memory.
void Mesh::freeGpu() {
    if (gpu::live(generation_)) {
        if (vao_) glDeleteVertexArrays(1, &vao_);
        if (vbo_) glDeleteBuffers(1, &vbo_);
        if (ibo_) glDeleteBuffers(1, &ibo_);
    }
    vao_ = vbo_ = ibo_ = 0;
    dirty_ = true;
}

void Mesh::upload(unsigned instanceBuffer) {
    // Names from a generation that is gone are dropped without a delete call, and fresh ones are
    // made below.
    if (!gpu::live(generation_)) vao_ = vbo_ = ibo_ = 0;
    generation_ = gpu::generation();
    if (!vao_) {
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &vbo_);
        glGenBuffers(1, &ibo_);
    }
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // This sum must cover the same arrays as the putArray calls below, or their writes would run
    // past the end of the buffer.
    std::size_t total = bytesOf(positions) + bytesOf(normals) + bytesOf(uv0) + bytesOf(uv1) + bytesOf(colours) +
                        bytesOf(boneIndices) + bytesOf(boneWeights);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(total), nullptr, GL_STATIC_DRAW);
    std::size_t offset = 0;
    putArray(offset, positions, shader::kPosition, 3, GL_FLOAT);
    putArray(offset, normals, shader::kNormal, 3, GL_FLOAT);
    putArray(offset, uv0, shader::kUv0, 2, GL_FLOAT);
    putArray(offset, uv1, shader::kUv1, 2, GL_FLOAT);
    putArray(offset, colours, shader::kColour, 4, GL_FLOAT);
    // Not normalised, so index 5 reaches the shader as 5.0 and not as 5/255.
    putArray(offset, boneIndices, shader::kBoneIndices, 4, GL_UNSIGNED_BYTE);
    putArray(offset, boneWeights, shader::kBoneWeights, 4, GL_FLOAT);
    // With its array switched off an attribute takes this constant: normals point up, and colours
    // are white, which leaves a multiplied colour unchanged.
    if (normals.empty()) glVertexAttrib3f(shader::kNormal, 0, 1, 0);
    if (colours.empty()) glVertexAttrib4f(shader::kColour, 1, 1, 1, 1);

    std::vector<std::uint32_t> all;
    // Holds one entry more than there are sub-meshes: sizes 6 and 9 give 0, 6, 15, so sub-mesh i
    // runs from entry i to entry i + 1.
    offsets_.assign(1, 0);
    for (auto& s : subMeshes) {
        all.insert(all.end(), s.begin(), s.end());
        offsets_.push_back(all.size());
    }
    // The index buffer binding is stored in the vertex array, so vao_ must still be bound here.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytesOf(all)), all.data(), GL_STATIC_DRAW);

    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // A matrix attribute fills four locations, one per column: column 2 starts at byte 32 of a
    // 64-byte matrix. The divisor of 1 steps to the next matrix per instance, not per vertex.
    for (int c = 0; c < 4; ++c) {
        GLuint loc = shader::kInstanceMatrix + c;
        glEnableVertexAttribArray(loc);
        glVertexAttribPointer(loc, 4, GL_FLOAT, GL_FALSE, sizeof(float) * 16,
                              reinterpret_cast<const void*>(sizeof(float) * 4 * c));
        glVertexAttribDivisor(loc, 1);
    }
    dirty_ = false;
}

// On true the vertex array is left bound, ready to draw; on false there is nothing to draw.
// instanceBuffer is read only when an upload happens, as the vertex array remembers it afterwards.
bool Mesh::bind(unsigned instanceBuffer) {
    if (!alive() || positions.empty() || !gpu::live(gpu::generation())) return false;
    if (dirty_ || !gpu::live(generation_))
        upload(instanceBuffer);
    else
        glBindVertexArray(vao_);
    return true;
}

} // namespace fm
