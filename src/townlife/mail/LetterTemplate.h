#pragma once
// LetterTemplate: the words of one kind of letter and the gift it brings: a fixed item, a draw from a
// loot table, or an item of a kind (furniture, clothing, wallpaper or flooring) picked at random.
// Authored in data/mail/letters.json; items and tables are named by key.
#include "engine/core/Fields.h"

#include <cstdint>
#include <string>

namespace fm {

struct LetterTemplate {
    enum rewardType : std::int32_t { Furniture = 0, Clothing = 1, WallPaperOrFlooring = 2 };

    /// The key of a fixed gift; empty for none.
    std::string gift;
    /// The key of a loot table to draw the gift from; empty for none.
    std::string giftFromTable;
    bool useRandomFromType = false;
    std::int32_t randomFromType = Furniture;
    std::int32_t stackOfGift = 1;
    /// The body, in English; tokens such as <itemAttachedName> are filled when it is shown.
    std::string letterText;
    std::string signOff = "From,";
    FIELDS(gift, giftFromTable, useRandomFromType, randomFromType, stackOfGift, letterText, signOff)

    /// A gift of the template's kind; -1 when the catalogue has none of that kind.
    int getRandomGiftFromType() const;
};

} // namespace fm
