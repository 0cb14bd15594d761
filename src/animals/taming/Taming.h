#pragma once
// Taming: a taming item used on a wild creature makes it an owned animal. The player's peer sends the
// request and spends the item; the host checks the creature and the item's part for its kind, sends
// the wild creature away and makes the owned animal in its place.
#include "engine/math/Vec.h"

#include <string>

namespace fm {

class AnimalAI;
class Object;
struct InventoryItem;
struct PlaceOnAnimal;

namespace taming {

/// The island's kind number of a creature template, or -1 for a name the table does not hold.
int speciesOfTemplate(const std::string& templateName);
/// The first part of the item that works on the creature's kind, or null.
const PlaceOnAnimal* partFor(const InventoryItem& item, const AnimalAI& creature);
/// How many of the item's parts work on the creature's kind: one item is spent for each.
int partsFor(const InventoryItem& item, const AnimalAI& creature);
/// A live wild creature (not an owned animal) the player faces within reach, or null.
AnimalAI* wildCreatureInFront(const Object& player);
/// The variation the tamed animal takes: the part's own, else the wild creature's, kept within the
/// new kind's looks.
int tamedVariation(const PlaceOnAnimal& part, int wildVariation, int newSpecies);

} // namespace taming
} // namespace fm
