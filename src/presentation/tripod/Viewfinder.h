#pragma once
// The photo viewfinder as the tripod and the drone open it: looking from a point in the world (the
// tripod's lens, the drone itself) instead of from the player's hands.
namespace fm {

class Object;

namespace viewfinder {
/// Opens the viewfinder looking from `from`; a drone's view follows it and takes no photos.
void open(Object* from, bool isDrone);
/// Closes the viewfinder and frees the quick bar.
void close();
bool isOpen();
/// The interface is hidden for a clean view.
bool hidingHud();
/// Shows the hidden interface again.
void showHud();
} // namespace viewfinder

} // namespace fm
