// The renderer's shared GPU objects: programs, the instance buffer, the shadow map and the scene buffers
// (multisampled, with single-sample copies the water and the picture pass read).
#include "engine/core/Fault.h"
#include "engine/core/Log.h"
#include "engine/render/Environment.h"
#include "engine/render/GpuContext.h"
#include "engine/render/RenderContext.h"
#include "engine/render/ShaderSources.h"

#include <GLES3/gl3.h>

#include <map>

namespace fm {
namespace {
GpuObjects objects;
// Keyed by width and height. A map keeps references to an entry valid while others come and go,
// until that entry itself is erased.
std::map<std::pair<int, int>, SceneBuffers> buffers;

void createShadowMap(int size) {
    auto& g = objects;
    g.shadowSize = size;
    g.shadowTexture = gpu::clampedTexture(size, size, GL_DEPTH_COMPONENT24, GL_LINEAR);
    // Relies on clampedTexture leaving the texture bound. Sampling then returns the result of a
    // depth comparison; without this mode, a linearly filtered depth texture would be incomplete
    // in OpenGL ES 3.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &g.shadowFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, g.shadowFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, g.shadowTexture, 0);
    // There is no colour attachment, so colour output and reading are both switched off for this
    // framebuffer.
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) fail("the shadow map is incomplete");
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Nearest filtering, because this depth is read as plain values: with no compare mode set, linear
// filtering would make the texture incomplete.
unsigned depthTexture(glm::ivec2 size) { return gpu::clampedTexture(size.x, size.y, GL_DEPTH_COMPONENT24, GL_NEAREST); }

unsigned colourTexture(glm::ivec2 size) { return gpu::clampedTexture(size.x, size.y, GL_RGBA8, GL_LINEAR); }

void createSceneBuffers(SceneBuffers& b, glm::ivec2 size, int samples) {
    b.size = size;
    // The request is kept beside the count really used, for sceneBuffers to compare. If 8 were
    // asked and the machine allowed 4, comparing with the 4 would rebuild the buffers on every
    // call.
    b.requestedSamples = samples;
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    b.samples = std::min(samples, static_cast<int>(maxSamples));
    glGenRenderbuffers(1, &b.msColour);
    glBindRenderbuffer(GL_RENDERBUFFER, b.msColour);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, b.samples, GL_RGBA8, size.x, size.y);
    glGenRenderbuffers(1, &b.msDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, b.msDepth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, b.samples, GL_DEPTH_COMPONENT24, size.x, size.y);
    glGenFramebuffers(1, &b.msFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, b.msFramebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, b.msColour);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, b.msDepth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        fail("scene buffers {}x{} with {} samples are incomplete", size.x, size.y, b.samples);

    // Size and formats match the multisampled pair, RGBA8 and 24-bit depth, as GL ES requires for
    // resolving one into the other.
    b.resolvedColour = colourTexture(size);
    b.resolvedDepth = depthTexture(size);
    glGenFramebuffers(1, &b.resolvedFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, b.resolvedFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, b.resolvedColour, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, b.resolvedDepth, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        fail("resolved scene buffers {}x{} are incomplete", size.x, size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Leaves the old names and size in b, so the caller must reset or erase the entry afterwards.
void deleteSceneBuffers(SceneBuffers& b) {
    glDeleteFramebuffers(1, &b.msFramebuffer);
    glDeleteFramebuffers(1, &b.resolvedFramebuffer);
    glDeleteRenderbuffers(1, &b.msColour);
    glDeleteRenderbuffers(1, &b.msDepth);
    glDeleteTextures(1, &b.resolvedColour);
    glDeleteTextures(1, &b.resolvedDepth);
}
} // namespace

GpuObjects& gpuObjects() { return objects; }

// Needs a current GL context. Shadow map size is read here once, so changing shadowMapSize later
// has no effect until the objects are made again.
void createGpuObjects() {
    auto& g = objects;
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // glGetString may return null, from which a string must not be built.
    std::string name = renderer ? renderer : "";
    // These names mark Mesa's processor-drawn renderers, or others that call themselves software.
    // The flag lowers the default sample count and the shadow map's size, and picks shader
    // variants.
    g.software = name.find("llvmpipe") != std::string::npos || name.find("softpipe") != std::string::npos ||
                 name.find("Software") != std::string::npos;
    log::info("drawing with {}{}", name, g.software ? " (software)" : "");
    const bool few = g.software;
    g.lit = std::make_unique<Program>("lit", shader::surfaceVertex(false, false), shader::litFragment(false, few));
    g.litClipped =
        std::make_unique<Program>("lit cut-out", shader::surfaceVertex(false, false), shader::litFragment(true, few));
    g.litSkinned =
        std::make_unique<Program>("lit skinned", shader::surfaceVertex(true, false), shader::litFragment(true, few));
    g.unlit = std::make_unique<Program>("unlit", shader::surfaceVertex(false, false), shader::unlitFragment());
    g.water = std::make_unique<Program>("water", shader::surfaceVertex(false, false), shader::waterFragment(few));
    g.depth = std::make_unique<Program>("depth", shader::surfaceVertex(false, true), shader::depthFragment(false));
    g.depthClipped =
        std::make_unique<Program>("depth cut-out", shader::surfaceVertex(false, true), shader::depthFragment(true));
    g.depthSkinned =
        std::make_unique<Program>("depth skinned", shader::surfaceVertex(true, true), shader::depthFragment(true));
    g.sky = std::make_unique<Program>("sky", shader::fullscreenVertex(), shader::skyFragment());
    g.post = std::make_unique<Program>("picture", shader::fullscreenVertex(), shader::postFragment(g.software));
    glGenBuffers(1, &g.instanceBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, g.instanceBuffer);
    // Room for one 4 x 4 matrix, so the buffer has storage from the start; drawRun replaces it
    // with as many as a run needs.
    glBufferData(GL_ARRAY_BUFFER, sizeof(float) * 16, nullptr, GL_STREAM_DRAW);
    glGenVertexArrays(1, &g.emptyVertexArray);
    glGenTextures(1, &g.whiteTexture);
    glBindTexture(GL_TEXTURE_2D, g.whiteTexture);
    const unsigned char white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // The processor fills a quarter of the texels in the same time: half the side is its default.
    const int shadowSide = Environment::current().shadowMapSize / (g.software ? 2 : 1);
    // The default 2048 gives 1024 in software. The limits apply after halving, so 8192 becomes
    // 4096 either way.
    createShadowMap(std::clamp(shadowSide, 256, 4096));
}

// Must run while the context is still current, since the names are deleted through it. Resetting
// the struct then drops the programs and the old names.
void destroyGpuObjects() {
    destroySceneBuffers();
    auto& g = objects;
    glDeleteBuffers(1, &g.instanceBuffer);
    glDeleteVertexArrays(1, &g.emptyVertexArray);
    glDeleteTextures(1, &g.whiteTexture);
    glDeleteTextures(1, &g.shadowTexture);
    glDeleteFramebuffers(1, &g.shadowFramebuffer);
    g = GpuObjects{};
}

// Returns the buffers for one picture size, making them when the size is new or the sample count
// has changed. Asking for a further size may erase other entries, so do not hold the returned
// reference across calls.
SceneBuffers& sceneBuffers(glm::ivec2 size) {
    // A size not seen before gets an empty entry here, which the size comparison below then finds
    // unmatched.
    auto& b = buffers[{size.x, size.y}];
    int asked = Environment::current().antialiasing;
    // Asking for -1 gives 0 samples in software and 4 otherwise; an explicit 16 is cut to 8, and
    // createSceneBuffers lowers it further to what the machine allows.
    int samples = std::clamp(asked >= 0 ? asked : objects.software ? 0 : 4, 0, 8);
    if (b.size == size && b.requestedSamples != samples) {
        deleteSceneBuffers(b);
        // The fresh entry no longer matches the size, so control falls into the creation below.
        b = SceneBuffers{};
    }
    if (b.size != size) {
        // Pictures beyond four sizes are rare (resizes, photos); drop the others so memory stays bounded.
        if (buffers.size() > 4) {
            // The new entry is already counted, so this starts with the fifth size and leaves only
            // the one asked for. erase returns the next entry, so the iterator moves on by itself
            // only when nothing was erased.
            for (auto it = buffers.begin(); it != buffers.end();)
                if (it->second.size != glm::ivec2(0) && it->first != std::pair{size.x, size.y}) {
                    deleteSceneBuffers(it->second);
                    it = buffers.erase(it);
                } else {
                    ++it;
                }
        }
        createSceneBuffers(buffers[{size.x, size.y}], size, samples);
    }
    return buffers[{size.x, size.y}];
}

// Needs the context that made the buffers; clearing the map ends every reference handed out by
// sceneBuffers.
void destroySceneBuffers() {
    for (auto& [key, b] : buffers) deleteSceneBuffers(b);
    buffers.clear();
}

} // namespace fm
