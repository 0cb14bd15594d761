#pragma once
// WornModels: how looks are put on a character's body, shared by the players' appearance and the
// creator's model. Clothes are models whose parts are named after the body's bones; worn, they follow
// those bones. Hair is a model whose "crown" parts hide under a hat: each hair object has the children
// "Hair" (the whole style) and "Hair_Hat" (the style without its crown). Head and face items are plain
// models placed on the head.
#include "engine/core/Ref.h"
#include "engine/math/Vec.h"

#include <string>

namespace fm {

class Object;
struct Equipable;

namespace worn {

/// A colour from a look table or a cloth: palette name or hex; white for empty text.
vec4 colour(const std::string& text);
/// A model rigged onto the bones of `body` (same-named parts), under `body`, tinted. Null for an empty address.
Object* wearOnBody(Object& body, const std::string& address, vec4 tint, int layer);
/// A hair style under `parent`, with its "Hair" and "Hair_Hat" children, "Hair" shown.
Object* spawnHair(Object& parent, const std::string& address, int layer);
/// A plain model under `parent` at its origin (head and face items), or, for "@Name", a copy of
/// that template.
Object* placeModel(Object& parent, const std::string& address, int layer);
/// The point under the body's head where hair, hats and face items go, made on first use: sized so
/// that looks authored for a head of radius 0.42 fit the body's head.
Object* headPoint(Object& body);
/// Sets the tint of every renderer below `root` (each on its own material copy).
void tint(Object& root, vec4 colour);
/// Sets the tint of the first renderer below `root`.
void tintFirst(Object& root, vec4 colour);
/// Shows the hair's hat variant (true) or its whole style.
void showHatHair(Object& hair, bool underHat);
/// The worn part of a catalogue item, or null when the id names no wearable item.
const Equipable* wornPart(int itemId);
/// Destroys a model put on earlier, if any, and forgets it.
void destroyRef(Ref<Object>& ref);

} // namespace worn
} // namespace fm
