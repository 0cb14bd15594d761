#pragma once
// FishPondDisplay: what a fish pond shows. Every peer knows a pond's fish only by the text the host
// keeps on the pond's tile, "<id> " for each of its five fish places; the display reads it and has a
// fish of each named kind swimming about its place in the water. The pond's water also carries a
// trigger named "FishPond", so a bobber cast into it knows it has landed in a pond.
#include "engine/scene/Behaviour.h"

#include <array>
#include <string>

namespace fm {

class TileObjectView;

class FishPondDisplay : public Behaviour {
public:
    static constexpr int kPlaces = 5;
    /// The fish item shown at each place; -1 for none.
    std::array<int, kPlaces> showing{-1, -1, -1, -1, -1};

    /// Gives a shown pond its display and its water trigger; other objects are left alone.
    static void fitTo(Object& shown, const std::string& objectKey);
    /// The ids a pond's text names at its five places: -1 for an empty place and for anything that
    /// is not a fish item (an unreadable token included).
    static std::array<int, kPlaces> fishInText(const std::string& text);
    /// How many fish a pond's text names.
    static int countFish(const std::string& text);
    /// How many fish the pond whose origin tile is (x, y) holds, as this peer knows it.
    static int fishInPondAt(int x, int y);

    void onEnable() override;
    void onFrame() override;

private:
    void showText(const std::string& text);
    void splashOnOpening(const TileObjectView* view);
    void showFishAt(int place, int fishId);
    std::array<Ref<Object>, kPlaces> swimmers_;
    std::string shownText_;
    bool dirty_ = true;
    static constexpr int kLookEvery = 10;
    int sinceLook_ = 0;
    /// The pond's open state as last seen: -1 before its first look.
    int shownStatus_ = -1;
};

} // namespace fm
