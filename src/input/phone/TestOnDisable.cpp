/*
 * Only registers the behaviour; its one method sits in the header.
 */
#include "input/phone/TestOnDisable.h"

#include "engine/scene/Registry.h"

namespace fm {
REGISTER_BEHAVIOUR(TestOnDisable)
}
