/*
 * Finds an item's icon and puts it on an image, drawing model icons on demand into a cache shared
 * by the whole program. show looks up the address and passes models on to drawn, which answers
 * from the cache, draws within the frame's budget or returns nothing. An icon still waiting for
 * its turn appears only when show or drawn is called again in a later frame.
 */
#include "items/display/ItemIcons.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Model.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiImage.h"
#include "items/catalogue/Inventory.h"

#include <unordered_map>

namespace fm {
namespace {
struct Cache {
    std::unordered_map<int, std::shared_ptr<RenderTarget>> icons;
    /// Items whose model could not be drawn: asked once, never again.
    std::unordered_map<int, bool> failed;
    // Starts at the largest value, which no real frame count matches, so the first draw resets the
    // budget.
    std::uint64_t frame = ~std::uint64_t{0};
    int drawnThisFrame = 0;
};
Cache& cache() {
    static Cache c;
    return c;
}

const std::string* iconAddress(int itemId) {
    const Inventory* pockets = Inventory::instance();
    const InventoryItem* def = pockets ? pockets->item(itemId) : nullptr;
    if (!def || def->inert || def->icon.empty()) return nullptr;
    return &def->icon;
}

bool isModelAddress(const std::string& address) {
    // The address must be longer than the ending itself, so a bare ".json" does not count as a
    // model.
    return address.size() > 5 && address.compare(address.size() - 5, 5, ".json") == 0;
}
} // namespace

bool ItemIcons::drawnFromModel(int itemId) {
    const std::string* address = iconAddress(itemId);
    return address && isModelAddress(*address);
}

std::shared_ptr<RenderTarget> ItemIcons::drawn(int itemId) {
    Cache& c = cache();
    if (auto it = c.icons.find(itemId); it != c.icons.end()) return it->second;
    // A renderer that is not ready is not recorded as a failure, so the icon can still be drawn
    // later.
    if (!drawnFromModel(itemId) || c.failed.count(itemId) || !Renderer::ready()) return nullptr;
    if (c.frame != Time::frameCount()) {
        c.frame = Time::frameCount();
        c.drawnThisFrame = 0;
    }
    if (c.drawnThisFrame >= drawsPerFrame) return nullptr;
    // Counted before the attempt, so a model that fails to draw uses up budget too.
    ++c.drawnThisFrame;
    // The address cannot be null here, because drawnFromModel has just found it.
    const std::string& address = *iconAddress(itemId);
    try {
        auto model = Model::load(address);
        auto target = std::make_shared<RenderTarget>(iconSize, iconSize);
        if (!model || !renderModelIconInto(*model, target)) {
            c.failed[itemId] = true;
            return nullptr;
        }
        c.icons[itemId] = target;
        return target;
    } catch (const std::exception& e) {
        log::error("{}: the item's icon could not be drawn: {}", address, e.what());
        c.failed[itemId] = true;
        return nullptr;
    }
}

bool ItemIcons::show(UiImage& image, int itemId) {
    const std::string* address = iconAddress(itemId);
    if (!address) {
        image.renderTarget.reset();
        image.picture.clear();
        image.setEnabled(false);
        return false;
    }
    if (isModelAddress(*address)) {
        // The picture and the render target are kept exclusive: setting one clears the other, so
        // an image reused for another item keeps nothing of the old one.
        image.picture.clear();
        image.renderTarget = drawn(itemId);
    } else {
        image.renderTarget.reset();
        image.picture = *address;
    }
    const bool shows = image.renderTarget || !image.picture.empty();
    if (image.enabled() != shows) image.setEnabled(shows);
    return shows;
}

void ItemIcons::clear() {
    cache().icons.clear();
    // Forgetting the failures as well gives those items another try.
    cache().failed.clear();
}

} // namespace fm
