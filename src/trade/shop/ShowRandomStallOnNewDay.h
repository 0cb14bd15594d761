#pragma once
// ShowRandomStallOnNewDay: a stand that comes in several looks shows one of them each day. The look
// is drawn from the day's mine seed alone, which every peer is told, so host and guests see the same
// stand. The looks are the object's direct children.
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

#include <cstdint>
#include <vector>

namespace fm {

class ShowRandomStallOnNewDay : public Behaviour {
public:
    /// The looks of the stand, one shown at a time.
    std::vector<Ref<Object>> toShowFromList;

    /// The look shown for a day's mine seed among `count` looks (reseeds the global generator).
    static int pick(std::int32_t mineSeed, int count);
    /// Shows the day's look and hides the others.
    void showTodays();

    void onCreate() override;
    void onEnable() override;
};

} // namespace fm
