/*
 * Turns letters into coverage bitmaps with FreeType and packs them on shelves in one atlas,
 * keeping shared data in a single State. Fonts::glyph and Fonts::advance open the faces on first
 * need, look in their caches and only then ask faceFor for a face; glyph goes on through rasterise
 * and place. A full atlas drops its glyphs, so drawing belongs between beginFrame and endFrame.
 * Faces are shared between sizes, so FT_Set_Pixel_Sizes must come before a letter is loaded or
 * metrics are read.
 */
#include "engine/ui/Font.h"

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <filesystem>
#include <unordered_map>

namespace fm {
namespace {

/// The faces in fallback order; each with its bold file, if the family ships one.
struct FaceFile {
    const char* folder;
    const char* regular;
    const char* bold;
};
constexpr FaceFile faceFiles[] = {
    {"quicksand", "Quicksand-Medium.ttf", "Quicksand-Bold.ttf"},
    {"comfortaa", "Comfortaa-Regular.ttf", "Comfortaa-Bold.ttf"},
    {"motoya-l-maruberi", "MTLmr3m.ttf", nullptr},
};

// Either handle may be null: a missing regular makes faceFor skip the entry, a missing bold makes
// it thicken the regular outline.
struct Face {
    FT_Face regular = nullptr;
    FT_Face bold = nullptr;
};

struct GlyphKey {
    char32_t code;
    int size;
    bool bold;
    bool operator==(const GlyphKey&) const = default;
};
struct GlyphKeyHash {
    std::size_t operator()(const GlyphKey& k) const {
        return (std::size_t(k.code) * 1315423911u) ^ (k.size << 1) ^ k.bold;
    }
};

// The atlas starts at this edge; a single frame whose letters do not all fit doubles it, up to the
// largest edge below, so one frame never has to give up letters it has already placed.
constexpr int firstAtlasEdge = 1024;
constexpr int largestAtlasEdge = 4096;

struct State {
    FT_Library library = nullptr;
    std::vector<Face> faces;
    std::vector<std::string> folders;
    bool alsoSystem = true;
    std::string error;
    std::unordered_map<GlyphKey, Glyph, GlyphKeyHash> glyphs;
    // Kept apart from glyphs so that measured widths survive a clearing of the atlas, which they
    // do not depend on.
    std::unordered_map<GlyphKey, float, GlyphKeyHash> advances;
    int edge = firstAtlasEdge;
    std::vector<std::uint8_t> atlas = std::vector<std::uint8_t>(std::size_t(firstAtlasEdge) * firstAtlasEdge, 0);
    std::uint64_t version = 1;
    int penX = 1, penY = 1, rowHeight = 0;
    // A frame is open between beginFrame and endFrame; clearing the atlas then strands the letters
    // already handed out, so the frame is told to draw again.
    bool frameOpen = false;
    bool evicted = false;        // cleared during the frame being built
    bool clearedInFrame = false; // cleared during this frame or a try of it that was thrown away
    bool retrying = false;
};
State& state() {
    static State s;
    return s;
}

std::string findFile(const char* folder, const char* file) {
    std::vector<std::string> places = state().folders;
    if (state().alsoSystem) {
        if (Assets::found()) places.push_back(Assets::pathOf("ui/fonts"));
        places.push_back(std::string("/usr/share/fonts/truetype/") + folder);
        places.push_back(std::string("/usr/local/share/fonts/") + folder);
    }
    for (auto& p : places) {
        auto path = std::filesystem::path(p) / file;
        if (std::filesystem::exists(path)) return path.string();
    }
    return {};
}

FT_Face open(const char* folder, const char* file) {
    if (!file) return nullptr;
    std::string path = findFile(folder, file);
    FT_Face face = nullptr;
    if (path.empty() || FT_New_Face(state().library, path.c_str(), 0, &face) != 0) return nullptr;
    return face;
}

/// The face that has `code`, falling back along the list; the first face draws a box otherwise.
std::pair<FT_Face, bool> faceFor(char32_t code, bool bold) {
    // Only the regular file is asked for the letter, where index 0 means it is absent. The
    // returned flag tells the caller to thicken the outline, as bold was wanted but no bold file
    // is open.
    for (auto& f : state().faces) {
        if (!f.regular || FT_Get_Char_Index(f.regular, code) == 0) continue;
        if (bold && f.bold) return {f.bold, false};
        return {f.regular, bold};
    }
    return {state().faces.front().regular, bold};
}

// An edge of 0 keeps the present size. The glyph cache has to go with the texels, since its
// entries hold places in the atlas.
void clearAtlas(int edge = 0) {
    State& s = state();
    if (edge > 0 && edge != s.edge) {
        s.edge = edge;
        s.atlas.assign(std::size_t(edge) * edge, 0);
    }
    std::fill(s.atlas.begin(), s.atlas.end(), 0);
    s.glyphs.clear();
    s.penX = s.penY = 1;
    s.rowHeight = 0;
    ++s.version;
}

/// Finds room for a w x h bitmap on the shelves. A full atlas is cleared; when that happens a second
/// time in one frame, that frame alone needs more room, so the atlas grows as it clears.
glm::ivec2 place(int w, int h) {
    State& s = state();
    // Bitmaps stand one texel apart. With an edge of 1024 and the pen at 1000, a bitmap 30 wide
    // would need 1031, so it opens a new shelf below the tallest bitmap of this one.
    if (s.penX + w + 1 > s.edge) {
        s.penX = 1;
        s.penY += s.rowHeight + 1;
        s.rowHeight = 0;
    }
    if (s.penY + h + 1 > s.edge) {
        // The first clearing in a frame keeps the edge, as letters of earlier frames may have
        // filled it. A second goes from 1024 to 2048, then to 4096, where it only clears.
        bool grow = s.frameOpen && s.clearedInFrame && s.edge < largestAtlasEdge;
        clearAtlas(grow ? s.edge * 2 : 0);
        if (s.frameOpen) s.evicted = s.clearedInFrame = true;
    }
    glm::ivec2 at{s.penX, s.penY};
    s.penX += w + 1;
    s.rowHeight = std::max(s.rowHeight, h);
    return at;
}

Glyph rasterise(char32_t code, int size, bool bold) {
    auto [face, embolden] = faceFor(code, bold);
    Glyph g;
    FT_Set_Pixel_Sizes(face, 0, size);
    if (FT_Load_Char(face, code, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0) return g;
    FT_GlyphSlot slot = face->glyph;
    // The strength is in 1/64 pixels: at size 48, 144 is 2.25 pixels. This call leaves the slot's
    // advance alone, so 48 / 24 = 2 pixels are added to it below.
    if (embolden && slot->format == FT_GLYPH_FORMAT_OUTLINE) FT_Outline_Embolden(&slot->outline, size * 3);
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return g;
    const FT_Bitmap& bm = slot->bitmap;
    g.advance = float(slot->advance.x) / 64 + (embolden ? size / 24.0f : 0);
    g.size = {float(bm.width), float(bm.rows)};
    g.bearing = {float(slot->bitmap_left), float(slot->bitmap_top)};
    if (bm.width == 0 || bm.rows == 0) return g;
    glm::ivec2 at = place(int(bm.width), int(bm.rows));
    auto& atlas = state().atlas;
    // Read after place, which may have grown the atlas; the row stride and the texture coordinates
    // both depend on it.
    const int edge = state().edge;
    for (unsigned y = 0; y < bm.rows; ++y)
        std::copy_n(bm.buffer + y * bm.pitch, bm.width, atlas.begin() + std::size_t(at.y + y) * edge + at.x);
    g.uvMin = glm::vec2(at) / float(edge);
    g.uvMax = glm::vec2(at + glm::ivec2(bm.width, bm.rows)) / float(edge);
    ++state().version;
    return g;
}

} // namespace

bool Fonts::load() {
    State& s = state();
    if (!s.faces.empty()) return true;
    if (!s.library && FT_Init_FreeType(&s.library) != 0) {
        s.error = "the text library could not start";
        return false;
    }
    for (auto& f : faceFiles) {
        Face face{open(f.folder, f.regular), open(f.folder, f.bold)};
        // The list is empty only while the first entry is handled, so a failure here leaves it
        // empty and the next call tries again.
        if (!face.regular && s.faces.empty()) {
            s.error = fmt::format("the interface font {} is missing (install the package fonts-quicksand)", f.regular);
            return false;
        }
        if (!face.regular) log::warn("font {} is missing; some letters will show as boxes", f.regular);
        s.faces.push_back(face);
    }
    s.error.clear();
    return true;
}

bool Fonts::loaded() { return !state().faces.empty(); }
const std::string& Fonts::error() { return state().error; }
// load returns early while faces are open, so new folders need an unload first.
void Fonts::setSearchFolders(std::vector<std::string> folders, bool alsoSystem) {
    state().folders = std::move(folders);
    state().alsoSystem = alsoSystem;
}

void Fonts::unload() {
    State& s = state();
    for (auto& f : s.faces) {
        if (f.regular) FT_Done_Face(f.regular);
        if (f.bold) FT_Done_Face(f.bold);
    }
    s.faces.clear();
    clearAtlas();
}

// The reference points into the cache and dies when the atlas is cleared, which a later call may
// do; copy what must outlast that.
const Glyph& Fonts::glyph(char32_t code, int pixelSize, bool bold) {
    static const Glyph none;
    if (!load()) return none;
    GlyphKey key{code, std::clamp(pixelSize, 4, 256), bold};
    auto& cache = state().glyphs;
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    // Must finish before the emplace: place may empty the cache, and the new glyph has to go in
    // afterwards.
    Glyph g = rasterise(code, key.size, bold);
    return cache.emplace(key, g).first->second;
}

float Fonts::advance(char32_t code, int pixelSize, bool bold) {
    if (!load()) return 0;
    GlyphKey key{code, std::clamp(pixelSize, 4, 256), bold};
    auto& cache = state().advances;
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    if (auto it = state().glyphs.find(key); it != state().glyphs.end()) return cache[key] = it->second.advance;
    auto [face, embolden] = faceFor(code, bold);
    FT_Set_Pixel_Sizes(face, 0, key.size);
    float a = 0;
    // Has to match the sum in rasterise, or measured text would differ in width from drawn text.
    if (FT_Load_Char(face, code, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) == 0)
        a = float(face->glyph->advance.x) / 64 + (embolden ? key.size / 24.0f : 0);
    return cache[key] = a;
}

// Taken from the main face alone, so line height does not change with fallback letters; FreeType
// gives 1/64 pixels.
LineMetrics Fonts::metrics(int pixelSize) {
    if (!load()) return {};
    FT_Face face = state().faces.front().regular;
    FT_Set_Pixel_Sizes(face, 0, std::clamp(pixelSize, 4, 256));
    const auto& m = face->size->metrics;
    return {float(m.ascender) / 64, float(m.descender) / 64, float(m.height) / 64};
}

bool Fonts::hasGlyph(char32_t code) {
    if (!load()) return false;
    for (auto& f : state().faces)
        if (f.regular && FT_Get_Char_Index(f.regular, code) != 0) return true;
    return false;
}

int Fonts::atlasSize() { return state().edge; }

void Fonts::beginFrame() {
    State& s = state();
    s.frameOpen = true;
    s.evicted = false;
    // On a repeat the earlier clearing still counts, so running out again grows the atlas instead
    // of failing at the same size.
    if (!s.retrying) s.clearedInFrame = false;
}

bool Fonts::endFrame() {
    State& s = state();
    s.frameOpen = false;
    s.retrying = s.evicted;
    return s.evicted;
}
const std::vector<std::uint8_t>& Fonts::atlasPixels() { return state().atlas; }
std::uint64_t Fonts::atlasVersion() { return state().version; }

} // namespace fm
