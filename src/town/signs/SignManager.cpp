#include "town/signs/SignManager.h"

#include "engine/core/Fault.h"

namespace fm {

void SignManager::changeSignDetails(int, int, const std::string&) {
    notBuiltYet("store a sign's text on its tile and show it");
}

} // namespace fm
