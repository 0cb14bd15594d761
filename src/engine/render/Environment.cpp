/*
 * Holds the one shared Environment, built with its defaults on first use.
 */
#include "engine/render/Environment.h"

namespace fm {

Environment& Environment::current() {
    static Environment e;
    return e;
}

} // namespace fm
