/*
 * Uploads a DrawList's vertices in one go and draws its batches in list order, building the shader
 * program and buffers on first use. Nested masks are counted in the stencil buffer: a push raises
 * the count inside its shape, content draws only where the count equals its own level, and a pop
 * lowers it again. All GL objects sit in one shared state that release() empties, so both
 * functions need the context current.
 */
#include "engine/ui/Renderer.h"

#include "engine/core/Log.h"
#include "engine/render/Program.h"
#include "engine/ui/Shaders.h"
#include "engine/ui/UiTextureCache.h"

#include <GLES3/gl3.h>

#include <cstddef>

namespace fm::uirender {
namespace {

struct GlState {
    GLuint program = 0, vao = 0, vbo = 0;
    GLint screenLoc = -1, maskLoc = -1, texLoc = -1;
};
GlState gl;

bool setUp() {
    // A nonzero program marks setup as done. If linking throws it stays 0, so the next draw tries
    // again.
    if (gl.program) return true;
    try {
        gl.program = linkProgram("interface", shaders::vertex, shaders::fragment);
    } catch (const std::exception& e) {
        log::error("{}", e.what());
        return false;
    }
    gl.screenLoc = glGetUniformLocation(gl.program, "uScreen");
    gl.maskLoc = glGetUniformLocation(gl.program, "uMaskWrite");
    gl.texLoc = glGetUniformLocation(gl.program, "uTex");
    glGenVertexArrays(1, &gl.vao);
    glGenBuffers(1, &gl.vbo);
    glBindVertexArray(gl.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gl.vbo);
    struct Attribute {
        int size;
        std::size_t offset;
    };
    // The position in this array is the attribute's location in the vertex shader, so the order
    // must match the shader's inputs.
    const Attribute attributes[] = {{2, offsetof(UiVertex, position)}, {2, offsetof(UiVertex, uv)},
                                    {4, offsetof(UiVertex, color)},    {2, offsetof(UiVertex, local)},
                                    {2, offsetof(UiVertex, half)},     {4, offsetof(UiVertex, shape)},
                                    {4, offsetof(UiVertex, fill)}};
    for (GLuint i = 0; i < 7; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribPointer(i, attributes[i].size, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                              reinterpret_cast<const void*>(attributes[i].offset));
    }
    glBindVertexArray(0);
    return true;
}

// With b.stencil at 0, a push turns matching pixels from 0 to 1, and the pop with the same value
// turns them from 1 back to 0. Pixels outside an enclosing mask do not match and stay as they are.
void setStencilFor(const UiBatch& b) {
    if (b.kind == UiBatch::Kind::Draw) {
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        glStencilFunc(GL_EQUAL, b.stencil, 0xff);
        glUniform1f(gl.maskLoc, 0);
        return;
    }
    // Mask shapes change only the stencil; their colour must not reach the screen.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glUniform1f(gl.maskLoc, 1);
    bool push = b.kind == UiBatch::Kind::MaskPush;
    // A pop removes exactly what its push added: it matches one level deeper.
    glStencilFunc(GL_EQUAL, push ? b.stencil : b.stencil + 1, 0xff);
    glStencilOp(GL_KEEP, GL_KEEP, push ? GL_INCR : GL_DECR);
}

} // namespace

void draw(const DrawList& list, glm::ivec2 size) {
    if (list.vertices().empty() || !setUp()) return;
    GLboolean depth = glIsEnabled(GL_DEPTH_TEST), cull = glIsEnabled(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage builds up: 0.5 drawn over 0.5 leaves 0.5 + 0.5 *
    // 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // The stencil is cleared and tested only when the list holds a mask batch; otherwise that work
    // is skipped.
    bool masks = false;
    for (auto& b : list.batches()) masks |= b.kind != UiBatch::Kind::Draw;
    if (masks) {
        glEnable(GL_STENCIL_TEST);
        // Clearing obeys the stencil write mask, so all bits must be writable before glClear.
        glStencilMask(0xff);
        glClearStencil(0);
        glClear(GL_STENCIL_BUFFER_BIT);
    }
    glViewport(0, 0, size.x, size.y);
    glUseProgram(gl.program);
    glUniform2f(gl.screenLoc, float(size.x), float(size.y));
    glUniform1i(gl.texLoc, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(gl.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gl.vbo);
    // The buffer is refilled on each call; the batches below index into it by first vertex and
    // count.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(list.vertices().size() * sizeof(UiVertex)), list.vertices().data(),
                 GL_STREAM_DRAW);
    for (auto& b : list.batches()) {
        if (masks)
            setStencilFor(b);
        else
            glUniform1f(gl.maskLoc, 0);
        glBindTexture(GL_TEXTURE_2D, textures::bind(b.texture));
        glDrawArrays(GL_TRIANGLES, b.first, b.count);
    }
    glBindVertexArray(0);
    // The last batch may be a pop, which leaves colour writes off; later drawing and clears would
    // then show nothing.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    if (masks) glDisable(GL_STENCIL_TEST);
    if (depth) glEnable(GL_DEPTH_TEST);
    if (cull) glEnable(GL_CULL_FACE);
}

void release() {
    if (gl.program) glDeleteProgram(gl.program);
    if (gl.vbo) glDeleteBuffers(1, &gl.vbo);
    if (gl.vao) glDeleteVertexArrays(1, &gl.vao);
    // Zeroed handles make the next draw() run setUp() again, in whichever context is then current.
    gl = {};
    textures::release();
}

} // namespace fm::uirender
