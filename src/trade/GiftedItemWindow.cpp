#include "trade/GiftedItemWindow.h"

#include "engine/core/Fault.h"

namespace fm {

bool GiftedItemWindow::windowOpen() {
    notBuiltYet("the received-items window");
    return false;
}

} // namespace fm
