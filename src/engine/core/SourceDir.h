// Where the source tree lies, for tools and tests that read data or write pictures beside it.
// It lives in one compiled file so that the rest of the build does not depend on the folder's path
// and a build in another checkout can reuse the same compiled objects.
#pragma once

namespace fm {
const char* sourceDirectory();
}

#define FENMOOR_SOURCE_DIR (::fm::sourceDirectory())
