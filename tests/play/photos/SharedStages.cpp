// The stages the photo scenarios share with the player and items scenarios: one copy of each in
// this program.
#include "../items/ChestStage.cpp"
#include "../player/PlayerStage.cpp"
#include "../saves/SaveStage.cpp"
