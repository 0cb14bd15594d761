// The town's rating: five beauty totals, each counted up to its own cap, and six awards whose mean is
// the town's star value. Nothing of the rating but the beauty totals and the money spent is kept: the
// awards are worked out whenever someone looks.
#include "progression/licences/LicenceManager.h"
#include "residents/NPCDetails.h"
#include "residents/NPCManager.h"
#include "town/TownManager.h"
#include "townlife/museum/MuseumManager.h"

#include <algorithm>
#include <cmath>

namespace fm {

namespace {
/// Money spent in town that makes a full economy award.
constexpr float kFullEconomy = 2'500'000.0f;

float capped(float value, float top) { return std::clamp(value, 0.0f, top); }
} // namespace

void TownManager::addTownBeauty(float amount, int type) {
    if (!manage || type < 0 || type >= kBeautyTypes) return;
    float& level = manage->beautyLevels[static_cast<std::size_t>(type)];
    level += amount;
    if (level <= 0) level = 0;
}

void TownManager::addMoneySpentInTown(std::int64_t amount) {
    if (manage && amount > 0) manage->moneySpentInTownTotal += amount;
}

float TownManager::happinessPercent() const {
    return npcsThatCanMoveIn > 0 ? townHappynessLevel / npcsThatCanMoveIn : 0.0f;
}

int TownManager::calculateTownScore() {
    // Beauty: paths and fences count half, each kind up to its own cap, and all of it up to 100.
    const auto& b = beautyLevels;
    const float beauty = capped(b[Path] * 0.5f, 25) + capped(b[Fence] * 0.5f, 25) + capped(b[Flowers], 40) +
                         capped(b[Farms], 30) + capped(b[Decorations], 90);
    townBeautyLevel = capped(beauty, 100);

    // Residents who may move in: how many have, and how fond of the player they are on average. With
    // nobody able to move in both awards are nothing rather than a division by zero.
    townHappynessLevel = 0;
    npcsThatCanMoveIn = 0;
    npcsThatHaveMovedIn = 0;
    if (NPCManager* roster = NPCManager::manage)
        for (std::size_t n = 0; n < roster->npcStatus.size(); ++n) {
            const NPCDetails* details = NPCDetails::get(static_cast<int>(n));
            if (!details || details->deedOnMoveRequest.empty()) continue;
            const NPCStatus& status = roster->npcStatus[n];
            npcsThatCanMoveIn += 1;
            if (status.hasMovedIn) ++npcsThatHaveMovedIn;
            townHappynessLevel += static_cast<float>(status.relationshipLevel);
        }
    const float happiness = happinessPercent();

    // The economy award has no cap: a town that spends enough can rate above a hundred.
    townEconomyLevel = static_cast<float>(moneySpentInTownTotal) / kFullEconomy * 100.0f;
    townAmenitiesLevel =
        npcsThatCanMoveIn > 0 ? static_cast<float>(npcsThatHaveMovedIn) / npcsThatCanMoveIn * 100.0f : 0.0f;
    museumAwardAmount = calculateMuseumAward();
    licenceAwardAmount = calculateLicenceAward();

    const float sum =
        townBeautyLevel + happiness + townEconomyLevel + townAmenitiesLevel + museumAwardAmount + licenceAwardAmount;
    starValue = static_cast<int>(std::trunc(sum / 6.0f));
    return starValue;
}

float TownManager::calculateMuseumAward() const {
    const auto& fish = MuseumManager::fishDonated;
    const auto& bugs = MuseumManager::bugsDonated;
    const std::size_t total = fish.size() + bugs.size();
    if (total == 0) return 0;
    const auto donated = std::count(fish.begin(), fish.end(), true) + std::count(bugs.begin(), bugs.end(), true);
    return static_cast<float>(donated) / static_cast<float>(total) * 100.0f;
}

float TownManager::calculateLicenceAward() const {
    const LicenceManager* licences = LicenceManager::manage;
    if (!licences) return 0;
    int held = 0, most = 0;
    // The first row of the table is no licence.
    for (std::size_t i = 1; i < licences->allLicences.size(); ++i) {
        held += licences->allLicences[i].currentLevel;
        most += licences->allLicences[i].maxLevel;
    }
    return most > 0 ? static_cast<float>(held) / static_cast<float>(most) * 100.0f : 0.0f;
}

} // namespace fm
