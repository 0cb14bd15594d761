/*
 * Returns the path held by the FENMOOR_SOURCE_PATH macro, expanded here alone.
 */
#include "engine/core/SourceDir.h"

namespace fm {
const char* sourceDirectory() { return FENMOOR_SOURCE_PATH; }
} // namespace fm
