/*
 * Passes each of the two network entry points to notBuiltYet with a text describing its task.
 */
#include "multiplayer/CustomNetworkManager.h"

#include "engine/core/Fault.h"

namespace fm {

void CustomNetworkManager::StartUpHost() { notBuiltYet("host a new island: server, local client and discovery"); }

void CustomNetworkManager::openJoinWindow() { notBuiltYet("list local hosts and join one by address"); }

} // namespace fm
