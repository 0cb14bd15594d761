#pragma once
// UIAnimationManager: the HUD's shared look. It holds the colours with which texts mark item names,
// character names, money and points, a yes colour and a not-enough colour; the background picture and
// colour of an item slot by the kind of item in it; and the shapes that windows, buttons, pocket slots
// and dropped items follow when they animate. Everything is authored on the one instance in the main
// scene, published in `manage`.
#include "engine/scene/Behaviour.h"
#include "ui/looks/UiCurve.h"

#include <glm/vec4.hpp>

#include <string>
#include <string_view>

namespace fm {

/// Which slot look an item gets; one picture and one colour each.
enum class SlotKind { Base, Tool, Eatable, Placeable, BugOrFish, Cloth, Vehicle, Relic };

struct InventoryItem;

class UIAnimationManager : public Behaviour {
public:
    static UIAnimationManager* manage;

    UiCurve windowsOpenCurve, placeableYCurve, placeableXCurve, flyingHeightCurve, flyingHorizonalCurve,
        invSlotUpdateCurve, invSlotSelectedCurve, invSlotDeselectCurve, buttonPressCurve, buttonHoverCurve,
        buttonRollOutCurve, hairChangeBounce, droppedItemCurve;
    glm::vec4 itemNameColor{0.184f, 0.561f, 0.616f, 1}, characterNameColor{0.910f, 0.396f, 0.310f, 1},
        moneyAmountColor{0.855f, 0.639f, 0.110f, 1}, pointsAmountColor{0.184f, 0.561f, 0.616f, 1},
        fadedColor{0.753f, 0.282f, 0.243f, 1}, plantableText{0.455f, 0.722f, 0.306f, 1},
        consumableText{0.910f, 0.396f, 0.310f, 1}, yesColor{0.353f, 0.620f, 0.251f, 1},
        noColor{0.753f, 0.282f, 0.243f, 1};
    /// Slot pictures by kind (image addresses; empty draws the plain rounded slot).
    std::string baseSlot, toolSlot, eatableSlot, placeableSlot, bugOrFishSlot, clothSlot, vehicleSlot, relicSlot;
    glm::vec4 colourBaseSlot{0.965f, 0.918f, 0.816f, 1}, colourToolSlot{0.843f, 0.894f, 0.898f, 1},
        colourEatableSlot{0.976f, 0.855f, 0.800f, 1}, colourPlaceableSlot{0.886f, 0.839f, 0.745f, 1},
        colourBugOrFishSlot{0.816f, 0.902f, 0.910f, 1}, colourClothSlot{0.937f, 0.851f, 0.898f, 1},
        colourVehicleSlot{0.882f, 0.878f, 0.855f, 1}, colourRelicSlot{0.965f, 0.894f, 0.659f, 1};
    FIELDS(windowsOpenCurve, placeableYCurve, placeableXCurve, flyingHeightCurve, flyingHorizonalCurve,
           invSlotUpdateCurve, invSlotSelectedCurve, invSlotDeselectCurve, buttonPressCurve, buttonHoverCurve,
           buttonRollOutCurve, hairChangeBounce, droppedItemCurve, itemNameColor, characterNameColor, moneyAmountColor,
           pointsAmountColor, fadedColor, plantableText, consumableText, yesColor, noColor, baseSlot, toolSlot,
           eatableSlot, placeableSlot, bugOrFishSlot, clothSlot, vehicleSlot, relicSlot, colourBaseSlot, colourToolSlot,
           colourEatableSlot, colourPlaceableSlot, colourBugOrFishSlot, colourClothSlot, colourVehicleSlot,
           colourRelicSlot)

    std::string GetItemColorTag(std::string_view inString) const { return wrap(itemNameColor, inString); }
    std::string GetCharacterNameTag(std::string_view inString) const { return wrap(characterNameColor, inString); }
    std::string MoneyAmountColorTag(std::string_view inString) const { return wrap(moneyAmountColor, inString); }
    std::string PointsAmountColorTag(std::string_view inString) const { return wrap(pointsAmountColor, inString); }
    std::string WrapStringInYesColor(std::string_view text) const { return wrap(yesColor, text); }
    std::string WrapStringInNotEnoughColor(std::string_view text) const { return wrap(fadedColor, text); }

    /// "<color=#RRGGBB>text</color>", each channel clamped to 0..1; alpha is dropped.
    static std::string wrap(glm::vec4 colour, std::string_view text);
    /// The look an item's slot takes; the first rule that holds decides.
    static SlotKind slotKind(const InventoryItem& item);
    /// The slot picture of a catalogue item (valid ids only).
    const std::string& getSlotSprite(int itemId) const;
    /// The slot colour of a catalogue item; the base colour for no item.
    glm::vec4 getSlotColour(int itemId) const;

    void onCreate() override;
    void onDestroy() override;

private:
    static SlotKind kindOfId(int itemId);
};

} // namespace fm
