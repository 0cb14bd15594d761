#pragma once
// SignManager: the texts written on the island's signs, kept by every peer per tile. A fish pond's
// display reads the fish it shows from its tile's text, so clients learn a pond's fish from it.
#include <string>

namespace fm {

class SignManager {
public:
    /// Stores the text of the sign at an island tile and redraws it.
    static void changeSignDetails(int xPos, int yPos, const std::string& message);
};

} // namespace fm
