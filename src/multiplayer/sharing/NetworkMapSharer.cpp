#include "multiplayer/sharing/NetworkMapSharer.h"

namespace fm {

NetworkMapSharer* NetworkMapSharer::Instance = nullptr;

} // namespace fm
