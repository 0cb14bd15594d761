#pragma once
// UseBook: on a held book, held open while its holder keeps Use down. Every peer hears it open and
// shut; on the holder's own peer a machine manual shows the page of the machine in front, and a plant
// book, while open, names the plant in front and how many days it still needs (or that it is ready),
// and puts its page away whenever the player faces anything but a growing plant. A bug book or a fish
// book, held open, has the bugs or the fish about and on display show their names and worth (or
// question marks for one never caught).
#include "engine/scene/Behaviour.h"
#include "tools/HeldItemUse.h"

#include <string>

namespace fm {

class ASound;
struct TileObjectSettings;

class UseBook : public Behaviour {
public:
    bool isPlantBook = false, isMachineManual = false, isBugBook = false, isFishBook = false;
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
    /// Sets the creature manager's flag of this book's kind and tells the creatures, when it changes.
    void showCreatureNames(bool on);
    Routine plantBookRoutine();
    HeldUseButton use_;
};

} // namespace fm
