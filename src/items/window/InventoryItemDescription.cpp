/*
 * Turns an item and the tile object it places into groups of flags and short texts, then into
 * lines of rich text. fillItemDescription clears the old facts and sets each group from the data;
 * lines() reads only those fields, skips the groups whose flag is off and translates wording as it
 * goes. The farming texts are stored in English and taken apart again in lines(), so the " & "
 * between seasons and the space after the number of days must stay the same on both sides.
 */
#include "items/window/InventoryItemDescription.h"

#include "engine/math/Maths.h"
#include "input/phone/TransLoader.h"
#include "items/catalogue/InventoryItem.h"
#include "world/objects/TileObjectSettings.h"

#include <cmath>
#include <cstdio>

namespace fm {
namespace {
// The special devices whose reach is their own and not a sprinkler's.
std::string specialReach(int tileObjectId) {
    // An empty result means the object is not one of these devices; fillItemDescription tests for
    // that to choose between this text and the sprinkler's.
    switch (tileObjectId) {
    case 16:
        return "Speeds up certain production devices for up to 14 tiles";
    case 703:
        return "Speeds up certain production devices for up to 8 tiles";
    case 36:
    case 773:
        return "Can pull materials from storage boxes 5 tiles out";
    case 852:
        return "Will try and auto stack materials in storage boxes 10 tiles out";
    default:
        return {};
    }
}

// Joins the seasons in the fixed order below: growing in summer and spring gives "Summer &
// Spring". All four give "All year", which has no " & " and so is translated as one phrase; none
// gives an empty text.
std::string seasonsText(const GrowthRules& g) {
    if (g.growsInSummer && g.growsInAutum && g.growsInWinter && g.growsInSpring) return "All year";
    std::string out;
    auto add = [&](bool grows, const char* name) {
        if (!grows) return;
        if (!out.empty()) out += " & ";
        out += name;
    };
    add(g.growsInSummer, "Summer");
    add(g.growsInAutum, "Autumn");
    add(g.growsInWinter, "Winter");
    add(g.growsInSpring, "Spring");
    return out;
}
} // namespace

std::string InventoryItemDescription::floatText(float value) {
    char buffer[32];
    // %g keeps six significant digits and drops trailing zeros, so a float 0.1 prints as "0.1"
    // without the stray digits it gains as a double.
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
    return buffer;
}

std::string InventoryItemDescription::GetHungerTimeText(const Consumeable* food) {
    if (!food) return {};
    // Rounded minutes count only from 2 up: 100 seconds is 1.67 and gives "2m". 80 seconds rounds
    // to 1 and falls through to "1m", while 59 also rounds to 1 but is caught by the seconds test
    // and stays "59s".
    const float minutes = math::roundHalfEven(static_cast<float>(food->durationSeconds) / 60.0f);
    if (minutes >= 2) return std::to_string(static_cast<int>(minutes)) + "m";
    if (food->durationSeconds < 60) return std::to_string(food->durationSeconds) + "s";
    return "1m";
}

std::string InventoryItemDescription::buffDurationText(int seconds) {
    // The division drops the remainder, unlike the rounding for hunger: 119 seconds is "1m" here
    // and "2m" in GetHungerTimeText.
    return seconds > 60 ? std::to_string(seconds / 60) + "m" : std::to_string(seconds) + "s";
}

// A null item returns before the reset, so the earlier facts stay as they were. For a real item
// the reset must come first, since groups that do not apply are never switched off one by one and
// buffs are appended.
void InventoryItemDescription::fillItemDescription(const InventoryItem* item, const TileObjectSettings* placed) {
    if (!item) return;
    *this = InventoryItemDescription{};
    // No held model in the catalogue carries a fighting swing yet, so the weapon group stays hidden.
    weaponShown = false;

    // Tilled soil wins over burying when both apply. A growing object with neither leaves the
    // group hidden, and deeds are left out altogether.
    if (placed && placed->growthStages > 0 && !placed->growth.isADeed) {
        if (placed->growth.needsTilledSoil) {
            farmingShown = true;
            farmingDetailText = seasonsText(placed->growth);
        } else if (item->burriedPlaceable) {
            farmingShown = true;
            farmingDetailText = "Bury";
        }
        if (farmingShown) farmingLengthText = std::to_string(placed->growthStages) + " Days";
    }

    if (const Consumeable* food = item->consumeable ? &*item->consumeable : nullptr) {
        foodShown = true;
        hungerTimerText = GetHungerTimeText(food);
        healthShown = food->healthGain != 0;
        healthText = std::to_string(food->healthGain) + "/t";
        staminaShown = food->staminaGain != 0;
        staminaText = floatText(food->staminaGain) + "/s";
        if (food->givesTempPoints) {
            healthPlusShown = food->tempHealthGain != 0;
            healthPlusText = std::to_string(food->tempHealthGain);
            staminaPlusShown = food->tempStaminaGain != 0;
            staminaPlusText = floatText(food->tempStaminaGain);
        }
        buffsShown = !food->myBuffs.empty();
        // Level 1 or lower gets no picture, level 2 gets 2, and 3 or higher gets 3.
        for (const GivesBuff& b : food->myBuffs)
            buffs.push_back({b.myType, b.myLevel > 1 ? (b.myLevel == 2 ? 2 : 3) : 0, buffDurationText(b.seconds)});
    }

    if (placed) {
        const std::string special = specialReach(placed->tileObjectId);
        reachShown = placed->hasSprinkler || !special.empty();
        // A special device's own sentence takes precedence over its sprinkler size. The size
        // counts as at least 1, so 0 still reads "Reaches 1 tiles out."
        reachTileText = special.empty() && placed->hasSprinkler
                            ? "Reaches " + std::to_string(std::max(placed->sprinkler.horizontalSize, 1)) + " tiles out."
                            : special;
        bridgeShown = placed->hasBridge;
        if (bridgeShown) bridgeWidthText = std::to_string(std::max(placed->xSize, 1)) + " x Tiles Wide";
    }
}

std::vector<std::string> InventoryItemDescription::lines() const {
    // Indexed directly by the buff's type, so the order here must follow the type numbers, 0 to
    // 18. A type outside that range shows as "Buff".
    static const char* buffNames[] = {"Health regen", "Stamina regen", "Fast walk",   "Strength",  "Mining",
                                      "Logging",      "Fishing",       "Farming",     "Hunting",   "Bug catching",
                                      "Health",       "Stamina",       "Night sight", "Swimming",  "Warmth",
                                      "Sickness",     "Diligent",      "Charged",     "Heal speed"};
    auto tr = [](const std::string& s) { return TransLoaderHalper::ToTrans(s); };
    std::vector<std::string> out;
    if (weaponShown) out.push_back(weaponDamageText + "  " + weaponDPSText);
    if (farmingShown) {
        // Season names are translated one by one; the join stays.
        std::string seasons, rest = farmingDetailText;
        // Each pass cuts one season off the front: "Summer & Spring" splits at 6, and at + 3 steps
        // over the separator to leave "Spring" for the call after the loop.
        for (std::size_t at; (at = rest.find(" & ")) != std::string::npos; rest = rest.substr(at + 3))
            seasons += tr(rest.substr(0, at)) + " & ";
        seasons += tr(rest);
        // Takes "5" out of "5 Days" so that the word can be translated without the number.
        const std::string days = farmingLengthText.substr(0, farmingLengthText.find(' '));
        out.push_back("<color=leaf>" + seasons + "</color>  " + days + " " + tr("Days"));
    }
    if (foodShown) {
        std::string food = "<color=coral>" + tr("Fills you for") + " " + hungerTimerText + "</color>";
        if (healthShown) food += "   <sprite=0> " + healthText;
        if (staminaShown) food += "   <sprite=1> " + staminaText;
        out.push_back(food);
        // The extra points get a line of their own, and only within the food group.
        if (healthPlusShown || staminaPlusShown) {
            std::string plus = tr("Extra") + ":";
            if (healthPlusShown) plus += "  <sprite=0> +" + healthPlusText;
            if (staminaPlusShown) plus += "  <sprite=1> +" + staminaPlusText;
            out.push_back(plus);
        }
    }
    if (buffsShown)
        for (const BuffLine& b : buffs) {
            const bool known = b.type >= 0 && b.type < static_cast<int>(std::size(buffNames));
            std::string line = "<color=teal>" + tr(known ? buffNames[b.type] : "Buff") + "</color>";
            if (b.levelPicture) line += b.levelPicture == 2 ? " II" : " III";
            out.push_back(line + "  " + b.seconds);
        }
    if (windmillCompatible) out.push_back(tr("Works with a windmill"));
    if (solarCompatible) out.push_back(tr("Works with a solar panel"));
    if (reachShown) out.push_back(tr(reachTileText));
    if (bridgeShown) out.push_back(bridgeWidthText);
    return out;
}

} // namespace fm
