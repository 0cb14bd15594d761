/*
 * Hands out small integer slots that stand for an asset address, a render target or a live
 * texture, and resolves them back later. The table lives for the whole program and slots are never
 * removed, so an index stays in range. Targets and textures are held weakly: a slot does not keep
 * them alive, and its lookup returns null once they are gone. Icon cells are worked out from a
 * sheet description read once.
 */
#include "engine/ui/Textures.h"

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <vector>

namespace fm {
namespace {

// A slot is filled in one of three ways: address, target or texture. The raw pointers are only
// compared, never dereferenced.
struct Slot {
    std::string address{};
    const RenderTarget* key = nullptr;
    std::weak_ptr<RenderTarget> target{};
    const Texture* textureKey = nullptr;
    std::weak_ptr<Texture> texture{};
};
std::vector<Slot>& slots() {
    // The first three slots are reserved, which is why the searches start at 3.
    static std::vector<Slot> s(3);
    return s;
}

struct IconSheet {
    std::string image;
    int columns = 1, rows = 1;
};

const IconSheet& icons() {
    // Runs on first use and keeps its result, even after a failure; a sheet added later is not
    // picked up.
    static const IconSheet sheet = [] {
        IconSheet s;
        const char* address = "ui/icons.json";
        if (!Assets::found() || !Assets::exists(address)) return s;
        try {
            auto j = nlohmann::json::parse(Assets::readText(address));
            s.image = j.at("image").get<std::string>();
            // At least 1, because iconUv() divides by both counts.
            s.columns = std::max(1, j.at("columns").get<int>());
            s.rows = std::max(1, j.at("rows").get<int>());
        } catch (const std::exception& e) {
            log::error("{}: bad icon sheet: {}", address, e.what());
        }
        return s;
    }();
    return sheet;
}

} // namespace

int UiTextures::forAddress(std::string_view address) {
    auto& s = slots();
    for (std::size_t i = 3; i < s.size(); ++i)
        if (s[i].address == address) return int(i);
    s.push_back({std::string(address)});
    return int(s.size() - 1);
}

int UiTextures::forRenderTarget(const std::shared_ptr<RenderTarget>& target) {
    auto& s = slots();
    // The pointer alone is not enough: a new target can be allocated at a dead one's address, so
    // the match must also still be alive.
    for (std::size_t i = 3; i < s.size(); ++i)
        if (s[i].key == target.get() && !s[i].target.expired()) return int(i);
    // A dead target's slot is reused rather than piling up new ones.
    for (std::size_t i = 3; i < s.size(); ++i)
        if (s[i].key && s[i].target.expired()) {
            // An index kept from the dead target now names the new one, so indices should not be
            // held beyond their target's life.
            s[i] = {{}, target.get(), target};
            return int(i);
        }
    s.push_back({{}, target.get(), target});
    return int(s.size() - 1);
}

int UiTextures::forTexture(const std::shared_ptr<Texture>& texture) {
    auto& s = slots();
    for (std::size_t i = 3; i < s.size(); ++i)
        if (s[i].textureKey == texture.get() && !s[i].texture.expired()) return int(i);
    for (std::size_t i = 3; i < s.size(); ++i)
        if (s[i].textureKey && s[i].texture.expired()) {
            // Clears the old entry first, so nothing from the dead texture's slot remains.
            s[i] = Slot{};
            s[i].textureKey = texture.get();
            s[i].texture = texture;
            return int(i);
        }
    Slot slot;
    slot.textureKey = texture.get();
    slot.texture = texture;
    s.push_back(slot);
    return int(s.size() - 1);
}

// Null for an index out of range, a slot of another kind or a texture that has died. The returned
// pointer keeps the texture alive while it is held.
std::shared_ptr<Texture> UiTextures::textureOf(int slot) {
    return slot >= 0 && slot < int(slots().size()) ? slots()[slot].texture.lock() : nullptr;
}

// The reference may point into the slot table, so use or copy it before asking for a new slot,
// which can move the table.
const std::string& UiTextures::addressOf(int slot) {
    static const std::string none;
    if (slot == 2) return iconSheetAddress();
    return slot >= 0 && slot < int(slots().size()) ? slots()[slot].address : none;
}

std::shared_ptr<RenderTarget> UiTextures::renderTargetOf(int slot) {
    return slot >= 0 && slot < int(slots().size()) ? slots()[slot].target.lock() : nullptr;
}

int UiTextures::iconCount() { return icons().columns * icons().rows; }

void UiTextures::iconUv(int index, glm::vec2& uvMin, glm::vec2& uvMax) {
    const IconSheet& s = icons();
    // An unknown icon shows the whole sheet.
    if (index < 0 || index >= iconCount()) {
        uvMin = {0, 0};
        uvMax = {1, 1};
        return;
    }
    glm::vec2 cell{1.0f / s.columns, 1.0f / s.rows};
    int col = index % s.columns, row = index / s.columns;
    // Icons count from the top left, while v grows upward. On a sheet of 4 columns and 2 rows,
    // index 5 is column 1, row 1, giving (0.25, 0) to (0.5, 0.5).
    uvMin = {col * cell.x, 1 - (row + 1) * cell.y};
    uvMax = uvMin + cell;
}

const std::string& UiTextures::iconSheetAddress() { return icons().image; }

} // namespace fm
