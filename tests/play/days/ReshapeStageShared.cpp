// The reshaping scenarios' stage, shared rather than copied: standing beside a tile, holding an item and
// using it by real input, and the host and guest of the main scene.
#include "../reshape/ReshapeStage.cpp"
