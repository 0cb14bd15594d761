#pragma once
// AnimalBookWorksOnTileObject: the name over a fish or bug on display. While the local player holds
// the matching book open, a tank's fish (or a terrarium's bug) shows its worth and name, or question
// marks for one never caught; a fish display answers the fish book only, a bug display the bug book.
#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"

namespace fm {

class ClothingDisplay;
class NameTag;

class AnimalBookWorksOnTileObject : public Behaviour {
public:
    Ref<NameTag> myNameTag;
    /// The stand whose shown item this names, when there is one.
    Ref<ClothingDisplay> showingObject;
    bool isBug = false, isFish = false;
    /// The item shown; below 0 for nothing.
    int showingId = -1;

    /// Gives a shown display its tag, answering the books its places call for.
    static void fitTo(Object& shown, ClothingDisplay& stand, bool fishPlace, bool bugPlace);

    void openBugBook();
    void openFishBook();
    /// The text the tag shows now, or empty while it is hidden.
    std::string shownText() const;

    void onEnable() override;
    void onDisable() override;

private:
    void showTag(bool bookOpen);
    void hideTag();
    Subscription bugBook_ = 0, fishBook_ = 0;
};

} // namespace fm
