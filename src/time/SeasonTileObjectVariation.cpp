/*
 * Chooses and shows the seasonal look of one tile object. fitTo hangs the look models under the
 * view, switched off; checkSeason then seeds the generator and passes one draw through lookFor to
 * showLook. currentlyShowing remembers the month already decided and shownLook_ the look now on,
 * so repeated season events change nothing. The view must stand on its tile before a check, since
 * its position feeds the seed.
 */
#include "time/SeasonTileObjectVariation.h"

#include "engine/assets/Assets.h"
#include "engine/math/Maths.h"
#include "engine/math/Random.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "engine/scene/Registry.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "time/SeasonManager.h"
#include "world/grid/WorldManager.h"
#include "world/objects/TileObjectSettings.h"

namespace fm {

namespace {
int seasonIndexNow() {
    const WorldManager* world = WorldManager::instance();
    const int month = world ? world->month : 1;
    return month >= 1 && month <= 4 ? month - 1 : 0;
}
std::int32_t sharedSeed() { return NetworkMapSharer::Instance ? NetworkMapSharer::Instance->mineSeed.get() : 0; }
} // namespace

void SeasonTileObjectVariation::fitTo(Object& view, const TileObjectSettings& rules) {
    if (rules.seasonLooks.empty()) return;
    auto* variation = view.add<SeasonTileObjectVariation>();
    variation->variationChance = rules.seasonChance;
    // Index 0 is skipped because the object's own renderer is the plain look, and entries past 3
    // have no season.
    for (std::size_t i = 1; i < rules.seasonLooks.size() && i < 4; ++i) {
        const std::string& name = rules.seasonLooks[i];
        if (name.empty()) continue;
        std::string address;
        // The first address that exists wins, the seasons folder before the objects one; with
        // neither, that season shows the plain look.
        for (const std::string& a : {"models/seasons/" + name + ".json", "objects/models/" + name + ".json"})
            if (address.empty() && Assets::exists(a)) address = a;
        if (address.empty()) continue;
        Object* look = Model::load(address)->spawn(&view);
        look->name = "season" + std::to_string(i);
        look->setActive(false);
        variation->showInSeasons[i] = Ref<Object>(look);
    }
}

int SeasonTileObjectVariation::lookFor(int season, float draw, float chance, int extra) {
    // With a chance of 50 and autumn's 18, a draw of 67.9 shows the look and a draw of 68 does
    // not.
    return draw < chance + static_cast<float>(extra) ? season : 0;
}

std::int32_t SeasonTileObjectVariation::seedFor(vec3 p, std::int32_t seed) {
    // At (10, 1, 20) the sum is 200 + 10 - 20 = 190, which a shared seed of 3 turns into 570.
    return math::wrapMul(math::roundHalfEven(p.x * p.z + p.x - p.z * p.y), seed);
}

void SeasonTileObjectVariation::onEnable() {
    checkSeason();
    if (SeasonManager* seasons = SeasonManager::manage; seasons && !subscribed_) {
        listening_ = seasons->changeSeasonEvent.subscribe(this, [this] { checkSeason(); });
        subscribed_ = true;
    }
}

void SeasonTileObjectVariation::onDisable() {
    if (SeasonManager* seasons = SeasonManager::manage; seasons && subscribed_)
        seasons->changeSeasonEvent.unsubscribe(listening_);
    subscribed_ = false;
    // Forgotten so that the next onEnable draws again, perhaps on another tile.
    currentlyShowing = ShowingSeason::NotSet;
}

void SeasonTileObjectVariation::recheck() {
    currentlyShowing = ShowingSeason::NotSet;
    checkSeason();
}

void SeasonTileObjectVariation::checkSeason() {
    const int season = seasonIndexNow();
    // The season event comes daily; returning here keeps a new shared seed from changing the look
    // within a month.
    if (currentlyShowing == static_cast<ShowingSeason>(season)) return;
    currentlyShowing = static_cast<ShowingSeason>(season);
    // The global generator, seeded by place and the shared seed: every peer draws alike for this object.
    Random::seed(seedFor(object().position(), sharedSeed()));
    const float draw = Random::range(0.0f, 100.0f);
    showLook(lookFor(season, draw, variationChance, SeasonManager::GetSeasonalPercentageDif()));
}

// A season with no look of its own shows the plain look.
void SeasonTileObjectVariation::showLook(int index) {
    if (index < 0 || index > 3 || !showInSeasons[static_cast<std::size_t>(index)]) index = 0;
    // shownLook_ starts at -1, so the first call always gets past this and sets the renderers.
    if (index == shownLook_) return;
    shownLook_ = index;
    for (std::size_t i = 1; i < showInSeasons.size(); ++i)
        if (showInSeasons[i]) showInSeasons[i]->setActive(static_cast<int>(i) == index);
    // The plain renderer goes off while a seasonal child is on, or both would be drawn together.
    if (auto* plain = get<MeshRenderer>()) plain->setEnabled(index == 0);
}

REGISTER_BEHAVIOUR(SeasonTileObjectVariation)

} // namespace fm
