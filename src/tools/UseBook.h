#pragma once
// UseBook: on a held book, held open while its holder keeps Use down. Every peer hears it open and
// shut; on the holder's own peer a machine manual shows the page of the machine in front, and a plant
// book, while open, names the plant in front and how many days it still needs (or that it is ready),
// and puts its page away whenever the player faces anything but a growing plant.
#include "engine/scene/Behaviour.h"
#include "tools/HeldItemUse.h"

#include <string>

namespace fm {

class ASound;
struct TileObjectSettings;

class UseBook : public Behaviour {
public:
    bool isPlantBook = false, isMachineManual = false;
    bool plantBookOpen = false, bookOpen = false;
    Ref<ASound> openBookSound, closeBookSound;
    Ref<CharMovement> myChar;

    void openBook();
    void closeBook();

    /// The plant page for an object at a growth stage: its title and text.
    struct PlantPage {
        std::string title, text;
    };
    static PlantPage plantPage(const TileObjectSettings& plant, int stage);
    /// The object is a plant the book has a page for.
    static bool hasPage(const TileObjectSettings* rules);

    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    void onDestroy() override;

private:
    bool ownBook() const;
    Routine plantBookRoutine();
    HeldUseButton use_;
};

} // namespace fm
