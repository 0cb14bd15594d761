/*
 * Each call goes to notBuiltYet with a phrase naming what was asked; windowOpen then answers
 * false, and the other two ignore their arguments.
 */
#include "trade/GiftedItemWindow.h"

#include "engine/core/Fault.h"

namespace fm {

bool GiftedItemWindow::windowOpen() {
    notBuiltYet("the received-items window");
    return false;
}

} // namespace fm

namespace fm {

void GiftedItemWindow::addToListToBeGiven(int, int) { notBuiltYet("queue an item for the received-items window"); }

void GiftedItemWindow::openWindowAndGiveItems(float, bool) {
    notBuiltYet("open the received-items window and hand its queue over");
}

} // namespace fm
