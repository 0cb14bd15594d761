#pragma once
// ShowTownName: the island's name on a card over the town hall, read by anyone walking up to it. The
// name is the shared world's, taken afresh each time the hall is shown, so a renamed island shows
// its new name the next time a player comes by.
#include "engine/core/Ref.h"
#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"

#include <string>
#include <string_view>

namespace fm {

class Text;

class ShowTownName : public Behaviour {
public:
    /// How far above the building's origin the card floats, and how near it is shown.
    vec3 offset{2, 6, 2};
    float readableFrom = 24;
    FIELDS(offset, readableFrom)

    /// The town hall's view gets its name card.
    static void fitTo(Object& view, std::string_view key, float height);

    const std::string& shownName() const { return name_; }

    void onEnable() override;
    void onLateFrame() override;
    void onDisable() override;
    void onDestroy() override;

private:
    Ref<Object> card_;
    Ref<Text> text_;
    std::string name_;
};

} // namespace fm
