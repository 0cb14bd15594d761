#pragma once
// The journal's farm-animal page: one entry per owned animal (name, picture, hearts), sorted by kind
// and then youngest first, and the detail window an entry opens: whether the animal ate, has a house
// and was patted today, its age and what it sells for, a field to rename it and, on the host, the
// sell button with its confirmation. The records live only on the host, so a guest's page is empty.
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "engine/ui/UiImage.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace fm {

struct FarmAnimalDetails;
class HeartContainer;

/// The manager's record at `index` when it is still of kind `kind`; null otherwise.
FarmAnimalDetails* farmAnimalRecord(int index, int kind);
/// The picture of a record's kind and look.
std::string farmAnimalPicture(const FarmAnimalDetails& record);
std::string farmAnimalPicture(int animalId, int variation);
/// Shows a kind's picture in a look: drawn from its model and tinted by the look, or the paw.
void showFarmAnimalPicture(UiImage& image, int animalId, int variation);

class FarmAnimalButton : public Behaviour {
public:
    Ref<Text> animalName;
    Ref<UiImage> animalIcon;
    std::vector<Ref<HeartContainer>> heartContainers;
    /// The record shown: its place in the manager's list and its kind, checked before each use.
    int showingDetails = -1, showingKind = -1;

    static FarmAnimalButton* make(Object* parent);
    void setUpButton(int record);
    void pressButton();
    int getAnimalIdForSorting() const;
    int getAnimalAge() const;

    /// The page's group of a kind: hens, cows, sheep, dogs, then everything else.
    static int sortGroup(int animalId);
};

class AnimalHouseMenu : public Behaviour {
public:
    Ref<Text> shelterTitleText;
    Ref<TextField> animalNameField;
    Ref<UiImage> animalIcon;
    std::vector<Ref<HeartContainer>> hearts;
    Ref<Text> sellAmount, sellButtonText;
    int showingAnimal = -1, showingKind = -1;
    Ref<Object> sellButton, confirmPopUp;
    Ref<Text> confirmText, animalAge;
    Ref<Object> openWindow;
    Ref<Text> pettedText, shelterText, eatenText;

    static AnimalHouseMenu* make(Object* parent);
    void fillData(int record);
    void openConfirm();
    void sellAnimalInHouse();
    void closeDetails();
    int getSellValue() const;
    void renameAnimalFromBook();
    /// The record shown, or null when it is gone (sold, died) since the window opened.
    FarmAnimalDetails* shown() const;

    void onEnable() override;

    /// "0 Day", "2 Days", "1 Month", "3 Years": whole days, months of 28 days, years of 112.
    static std::string ageText(int days);
    /// Half the kind's worth, plus three (below 51 hearts) or six times that half scaled by hearts.
    static int sellValue(int baseValue, int relationship);
    /// A phrase in the player's language with its "{0}", "{1}" filled in.
    static std::string sentence(const std::string& english, std::initializer_list<std::string> values);
    /// A status line's box: ticked for a true flag, empty for a false one.
    static std::string tick(std::string text, bool on);
};

} // namespace fm
