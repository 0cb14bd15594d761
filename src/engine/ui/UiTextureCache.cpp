/*
 * Maps interface texture slots to GL texture names, creating them the first time a slot is drawn.
 * Pictures are kept per slot, the glyph atlas is uploaded again when the font's version changes,
 * and render targets and painted textures are looked up on each call because they own their GL
 * textures. A slot with nothing to show falls back to a single white texel. All of this is shared
 * state that needs a current GL context, on release as well.
 */
#include "engine/ui/UiTextureCache.h"

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Texture.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Font.h"
#include "engine/ui/Textures.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <SDL_image.h>

#include <unordered_map>
#include <vector>

namespace fm::uirender::textures {
namespace {

GLuint white = 0, glyphs = 0;
// Version and edge length of the atlas last uploaded; glyphAtlas() compares them with the font's
// to decide between keeping, updating and remaking the texture.
std::uint64_t glyphVersion = 0;
int glyphEdge = 0;
std::unordered_map<int, GLuint> loaded;

// Leaves the new texture bound, which glyphAtlas() relies on to change its wrapping afterwards.
// Alignment 1 matters for tightly packed one-byte pixels: with GL's default of 4, a row 5 pixels
// wide would be read as 8 bytes.
GLuint makeTexture(GLint internal, GLenum format, int w, int h, const void* pixels, bool mipmaps) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, internal, w, h, 0, format, GL_UNSIGNED_BYTE, pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    return t;
}

/// Reads a picture (PNG, SVG...) from data, rows flipped so that v runs upward.
GLuint loadPicture(const std::string& address) {
    if (address.empty()) return 0;
    auto bytes = Assets::readBytes(address);
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    // The 1 makes SDL_image close the stream, even on failure. The stream only points into bytes,
    // which must therefore live until the picture is decoded.
    SDL_Surface* raw = IMG_Load_RW(rw, 1);
    if (!raw) {
        log::error("{}: the picture could not be read: {}", address, IMG_GetError());
        return 0;
    }
    // On a little-endian machine this format lies in memory as R, G, B, A, the order GL_RGBA with
    // unsigned bytes reads.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(raw);
    if (!rgba) return 0;
    std::vector<std::uint8_t> flipped(std::size_t(rgba->w) * rgba->h * 4);
    // Copied row by row because a surface's pitch may include padding. In a picture 3 rows high,
    // row 0 lands in row 2.
    for (int y = 0; y < rgba->h; ++y)
        std::copy_n(static_cast<std::uint8_t*>(rgba->pixels) + y * rgba->pitch, rgba->w * 4,
                    flipped.begin() + std::size_t(rgba->h - 1 - y) * rgba->w * 4);
    GLuint t = makeTexture(GL_RGBA8, GL_RGBA, rgba->w, rgba->h, flipped.data(), true);
    SDL_FreeSurface(rgba);
    return t;
}

GLuint glyphAtlas() {
    if (!glyphs || glyphVersion != Fonts::atlasVersion()) {
        int edge = Fonts::atlasSize();
        if (glyphs && edge != glyphEdge) {
            // The atlas grew: the old texture has the wrong size.
            glDeleteTextures(1, &glyphs);
            glyphs = 0;
        }
        glyphEdge = edge;
        if (!glyphs) {
            glyphs = makeTexture(GL_R8, GL_RED, edge, edge, Fonts::atlasPixels().data(), false);
            // Clamped so that filtering at one edge of the atlas does not pick up glyphs from the
            // opposite edge.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        } else {
            glBindTexture(GL_TEXTURE_2D, glyphs);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, edge, edge, GL_RED, GL_UNSIGNED_BYTE, Fonts::atlasPixels().data());
        }
        glyphVersion = Fonts::atlasVersion();
    }
    return glyphs;
}

} // namespace

// Returns the texture's name; the caller still has to bind it, though creating or updating a
// texture here changes the current binding.
unsigned bind(int slot) {
    if (!white) {
        const std::uint8_t texel[4] = {255, 255, 255, 255};
        white = makeTexture(GL_RGBA8, GL_RGBA, 1, 1, texel, false);
    }
    if (slot == TextureGlyphs) return glyphAtlas();
    if (slot == TextureWhite) return white;
    if (auto target = UiTextures::renderTargetOf(slot)) return target->glTexture();
    if (auto texture = UiTextures::textureOf(slot)) return texture->glName();
    auto it = loaded.find(slot);
    if (it == loaded.end()) {
        GLuint t = 0;
        try {
            t = loadPicture(UiTextures::addressOf(slot));
        } catch (const std::exception& e) {
            log::error("{}", e.what());
        }
        // A failure is stored too, as 0, so a broken picture is read and logged once and then
        // drawn white until release().
        it = loaded.emplace(slot, t).first;
    }
    return it->second ? it->second : white;
}

void release() {
    for (auto& [slot, t] : loaded)
        if (t) glDeleteTextures(1, &t);
    loaded.clear();
    if (white) glDeleteTextures(1, &white);
    if (glyphs) glDeleteTextures(1, &glyphs);
    // Zeroed names make the next bind() create everything again; the glyph version needs no reset,
    // since a missing texture alone triggers the upload.
    white = glyphs = 0;
}

} // namespace fm::uirender::textures
