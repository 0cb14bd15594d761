/*
 * Turns a creature kind and look into a tinted interface image. showCreaturePicture finds the
 * kind's template, asks its looks for a model address and passes that to drawnCreature, which
 * renders it or reuses the target held in the AnimalManager's drawnPictures. A null target at any
 * step leads to the fallback picture.
 */
#include "animals/CreaturePicture.h"

#include "animals/AnimalManager.h"
#include "animals/AnimalVariation.h"
#include "engine/core/Log.h"
#include "engine/render/Model.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiImage.h"
#include "items/display/ItemIcons.h"
#include "progression/ProgressUi.h"

#include <algorithm>

namespace fm {

std::shared_ptr<RenderTarget> drawnCreature(const std::string& address) {
    AnimalManager* animals = AnimalManager::manage;
    if (!animals || address.empty()) return nullptr;
    auto& drawn = animals->drawnPictures;
    if (auto it = drawn.find(address); it != drawn.end()) return it->second;
    // Returns before anything is stored, so a later call can still draw this address once the
    // renderer is ready.
    if (!Renderer::ready()) return nullptr;
    auto target = std::make_shared<RenderTarget>(ItemIcons::iconSize, ItemIcons::iconSize);
    try {
        auto model = Model::load(address);
        // Seen from the front and a little to one side, so the face shows.
        if (!model || !renderModelIconInto(*model, target, {18, 215, 0})) target = nullptr;
    } catch (const std::exception& e) {
        log::error("{}: the creature's picture could not be drawn: {}", address, e.what());
        target = nullptr;
    }
    // A failure is stored as null too, so a broken model is loaded and logged once, not on every
    // request.
    drawn[address] = target;
    return target;
}

bool showCreaturePicture(UiImage& image, int animalId, int variation, const std::string& fallback) {
    const AnimalManager* animals = AnimalManager::manage;
    const Object* kind = animals ? animals->templateOf(animalId) : nullptr;
    const AnimalVariation* looks = kind ? kind->get<AnimalVariation>() : nullptr;
    const std::string address = looks ? looks->iconFor(variation) : std::string();
    std::shared_ptr<RenderTarget> drawn = drawnCreature(address);
    if (!drawn) {
        image.renderTarget.reset();
        progressui::showPicture(image, fallback);
        return false;
    }
    // A drawn target implies a non-empty address, which only a non-null looks can give, so looks
    // is dereferenced freely from here.
    image.picture.clear();
    image.icon = -1;
    image.renderTarget = drawn;
    // The picture is drawn in the kind's own colours; the look's tint lies over it as it does over the body.
    const int shown = std::clamp(variation, 0, std::max(0, looks->looks() - 1));
    // With three looks, variation 7 takes tint 2; a tint of (1.4, 0.8, 1) is capped to (1, 0.8,
    // 1).
    const vec3 tint =
        looks->looks() > 0 ? glm::min(looks->variationTints[static_cast<std::size_t>(shown)], vec3(1)) : vec3(1);
    image.color = {tint.x, tint.y, tint.z, 1};
    return true;
}

} // namespace fm
