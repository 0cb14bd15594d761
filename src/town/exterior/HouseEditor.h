#pragma once
// HouseEditor: the window in which a player restyles a house's outside with a styling kit. Using the
// kit beside a house asks first (a short talk); the talk's action opens the window over the house,
// which then shows the working copy live while the player picks a wall base, roof, windows, door and
// fence, the patterns of walls, trim and roof, a paint for each, and the house's name. Confirming
// sends the record to the host (which tells every peer) and uses one kit; closing changes nothing.
// It also answers the talk about raising a guest house to its grander form, and a few queries about
// what stands inside a house.
#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"
#include "multiplayer/records/TownRecords.h"
#include "town/exterior/PlayerHouseExterior.h"

#include <cstdint>
#include <string>
#include <vector>

namespace fm {

class Button;
class ConversationObject;
class HouseDetails;
class Text;
class TextField;
class UiImage;

class HouseEditor : public Behaviour {
public:
    static HouseEditor* edit;

    /// What raising a guest house to its next form costs.
    static constexpr std::int32_t kGuestHouseUpgradeCost = 220000;
    static std::int32_t GetCurrentGuestHouseUpdgradeCost() { return kGuestHouseUpgradeCost; }

    /// The styling kit (by item key) and the talks, by conversation name.
    std::string houseKitItem = "houseKit";
    std::string confirmConvo = "HouseKitConfirm", confirmConvoWhenUpgrading = "HouseKitWhileUpgrading";
    std::string noUpgradeAvaliable = "GuestHouseNoUpgrade", upgradeAvaliableWithEnoughMoney = "GuestHouseUpgrade",
                upgradeAvaliableNotEnoughMoney = "GuestHouseUpgradeNoMoney", beingMoved = "GuestHouseBeingMoved";
    /// The tile objects that count as a house's inside walls (by key).
    std::vector<std::string> interiorWallObjects;
    FIELDS(houseKitItem, confirmConvo, confirmConvoWhenUpgrading, noUpgradeAvaliable, upgradeAvaliableWithEnoughMoney,
           upgradeAvaliableNotEnoughMoney, beingMoved, interiorWallObjects)

    bool windowOpen = false;
    /// The house whose record is being edited; (-1, -1) for none.
    ivec2 currentlyEditing{-1, -1};
    /// The working copy, drawn on the house while the window is open.
    HouseExterior dummyExterior;
    PlayerHouseExterior::houseParts currentlyPainting = PlayerHouseExterior::houseBase;
    /// The option page on show.
    PlayerHouseExterior::houseParts optionsShown = PlayerHouseExterior::houseBase;

    static bool isOpen() { return edit && edit->windowOpen; }

    /// The object the guest house on tile (x, y) grows into when upgraded; -1 when the tile holds no
    /// guest house, or one with no next form, or one whose upgrade is already paid or that is being moved.
    static int guestHouseNextStage(int xPos, int yPos);

    // --- The kit and the window
    /// The kit's item id, or -1.
    int kitItemId() const;
    /// The house a player standing at `feet` and facing `forward` would restyle: the house whose
    /// footprint holds the tile in front (or under the door step); (-1, -1) for none.
    static ivec2 houseInFront(vec3 feet, vec3 forward);
    /// The local player uses the kit at the house in front: the confirming talk starts. False when the
    /// player holds no kit or no house is there.
    static bool useAhead(Object& player);
    void setCurrentlyEditing(int xPos, int yPos);
    void openWindow();
    void closeWindow();
    void applyButton();
    void openSubButtonWindow_House() { showOptions(PlayerHouseExterior::houseBase); }
    void openSubButtonWindow_Roof() { showOptions(PlayerHouseExterior::roof); }
    void openSubButtonWindow_Door() { showOptions(PlayerHouseExterior::door); }
    void openSubButtonWindow_Windows() { showOptions(PlayerHouseExterior::window); }
    void openSubButtonWindow_Fence() { showOptions(PlayerHouseExterior::fence); }
    void paintHouse_Color1() { showPatterns(PlayerHouseExterior::houseBase); }
    void paintHouse_Color2() { showPatterns(PlayerHouseExterior::houseDetailsColor); }
    void paintHouse_Roof() { showPatterns(PlayerHouseExterior::roof); }
    /// A button of the window: an option, a pattern (texture) or a paint.
    void pressOption(PlayerHouseExterior::houseParts part, int index);
    void pressPattern(int index);
    void pressPaint(int paint);
    /// The name typed so far.
    std::string typedName() const;
    /// The buttons on show (for the window's own tests and scripted play).
    Button* optionButton(int index) const;
    Button* patternButton(int index) const;
    Button* paintButton(int index) const;
    Button* tabButton(PlayerHouseExterior::houseParts part) const;
    Button* paintTabButton(PlayerHouseExterior::houseParts part) const;
    Button* doneButton() const;
    Button* closeButton() const;
    TextField* nameField() const;

    // --- Raising a guest house
    static const ConversationObject* ReturnUpgradeText();
    static void TakePaymentAndSetBuildingToUpgrade();

    // --- What stands inside a house
    static bool IsOnHouseMap(int xPos, int yPos, int xSize, int ySize);
    bool IsTileObjectWallObject(int tileObjectId) const;
    bool IsWallBehindThisObject(const HouseDetails& house, int xPos, int yPos, int xSize, int ySize) const;

    void onCreate() override;
    void onDestroy() override;

private:
    Ref<Object> window_, optionRow_, patternRow_, paintRow_;
    Ref<Text> patternTitle_;
    Ref<TextField> name_;
    Ref<Button> done_, close_;
    std::vector<Ref<Button>> options_, patterns_, paints_, tabs_, paintTabs_;
    std::vector<Ref<UiImage>> patternSwatches_;
    void buildWindow();
    void showOptions(PlayerHouseExterior::houseParts part);
    void showPatterns(PlayerHouseExterior::houseParts part);
    void markChosen();
    /// The house shows `record` (the working copy while editing, the stored one after).
    void drawOnHouse(const HouseExterior& record) const;
    HouseExterior* editedRecord() const;
};

} // namespace fm
