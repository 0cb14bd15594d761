#pragma once
// ConstructionBoxInput: the material box in front of every building site. The interact button reads
// it through the sign speaker: it asks for materials (offering the give window's building side) or
// says that it has them all. The box of the site last read is the one the give window gives to.
// A placed object that fills up (a log crib) has a box of its own kind: read, it asks how many of its
// item to put in, says it is full, or says what it takes when the pockets hold none.
#include "engine/math/Vec.h"
#include "engine/scene/Object.h"

#include <string>

namespace fm {

class ConversationObject;

class ConstructionBoxInput {
public:
    /// The tile of the site whose box was read last; (-1, -1) for none.
    static inline int donatingToX = -1, donatingToY = -1;

    /// The conversation a site's box speaks: it wants materials, or it has them all.
    static const ConversationObject* getConversation(int x, int y);
    /// The box's "give materials" answer: the give window opens on the site last read.
    static void openForGivingMenus();
    /// The interact button: reads the box of a site a reach in front of the player; true when there was one.
    static bool useAhead(const Object& player);
    /// The tile (its origin) of a building site covering island tile (x, y), or (-1, -1).
    static ivec2 siteAt(int x, int y);
    /// The tile (its origin) of an object that fills up covering island tile (x, y), or (-1, -1).
    static ivec2 fillableAt(int x, int y);
    /// What the box of a fillable object at its tile (x, y) says; readying the amount window when
    /// something can go in.
    static const ConversationObject* getFillConversation(int x, int y);

    /// The talks of a fillable object's box: room for more, full, and nothing to fill it with.
    static constexpr const char* fillNeedsConvo = "FillTileObjectRoom";
    static constexpr const char* fillFullConvo = "FillTileObjectFull";
    static constexpr const char* fillNothingToFillWithConvo = "FillTileObjectNothingToAdd";
};

} // namespace fm
