#pragma once
// What the rod needs to know of the creatures in the water: which fish species a creature on the line
// is, whether it sparkles, whether it is a shark, and which item ids are fish at all.
namespace fm {

class Object;

namespace fishing {

/// Creature kinds of the fish and of the shark.
constexpr int fishKind = 1, sharkKind = 5;

/// The fish item a creature is, or -1 when it is no fish of a known species.
int speciesOf(const Object& creature);
bool isSparkling(const Object& creature);
bool isShark(const Object& creature);
/// The id names a catalogue item with a fish part.
bool isFishItem(int itemId);
/// The fish's rarity, 0 (common) to 4, or 0 for an id that is no fish.
int rarityOf(int fishItem);

} // namespace fishing
} // namespace fm
