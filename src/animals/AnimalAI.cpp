#include "animals/AnimalAI.h"

#include "engine/core/Fault.h"
#include "engine/scene/Registry.h"

namespace fm {

int AnimalAI::getVariationNo() const {
    notBuiltYet("a creature's colour variation");
    return 0;
}
void AnimalAI::takeHitAndKnockBack(Object&, float) { notBuiltYet("a creature's reaction to a hit"); }
void AnimalAI::takeAHitLocal() { notBuiltYet("a creature's flinch and cry when hit"); }
void AnimalAI::holdStill(bool) { notBuiltYet("stop and resume a creature's navigation agent"); }

REGISTER_BEHAVIOUR(AnimalAI)

} // namespace fm
