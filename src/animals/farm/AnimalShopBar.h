#pragma once
// AnimalShopBar: one kind's line where animals are offered: its picture and name (the grown kind's
// name for a young one), its price, turned red when the purse is short, and how many free houses of
// its kind stand on the island, with the house's icon, both red when there is none. Its buy button, if
// it has one, shows only when a house is free and the purse covers the price.
#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace fm {

class FarmAnimal;

class AnimalShopBar : public Behaviour {
public:
    int animalId = -1;
    Ref<UiImage> animalSprite, animalIcon, houseIcon;
    Ref<Text> houseAmountText, moneyAmountText, animalNameText;
    Ref<Object> buyButton;
    FIELDS(animalId, animalSprite, animalIcon, houseIcon, houseAmountText, moneyAmountText, animalNameText, buyButton)

    /// The colours the house count and icon go back to when a house is free.
    vec4 defaultTextColor{0.169f, 0.137f, 0.125f, 1}, defaultHouseIconColor{1, 1, 1, 1};
    /// The kind's farm part, taken from its template.
    const FarmAnimal* myFarmAnimalDetails = nullptr;

    /// Shows the kind `kind` with `avaliableHouses` free houses of its kind.
    void showKind(int kind, int avaliableHouses);
    void updateBarToShow(int avaliableHouses);
    /// The houses of a kind's house object on the island that no animal has claimed (the host's
    /// records); -1 when that cannot be known here (a guest) or the kind lives in no house.
    static int freeHousesFor(int kind);
    /// The item that puts a kind's house down, or -1.
    static int houseItemFor(int kind);

    void onCreate() override;

private:
    void takeKind();
};

} // namespace fm
