#pragma once
// VisitorStands: the market tent's stands, one group of stalls for each resident who may visit the
// market. Only the stand of today's visitor is shown; the visitor is read from the market's tile,
// whose status every peer is told, so host and guests show the same stand.
#include "engine/scene/Behaviour.h"

#include <string>

namespace fm {

class VisitorStands : public Behaviour {
public:
    /// The resident visiting the market today; -1 for nobody.
    static int currentMarketVisitor();
    static std::string groupName(int visitor) { return "Stand" + std::to_string(visitor); }

    void onLateFrame() override;

private:
    int shown_ = -2;
};

} // namespace fm
