// The stages the town-life scenarios share with the player, items, reshaping, town and save scenarios:
// one copy of each in this program.
#include "../items/ChestStage.cpp"
#include "../player/PlayerStage.cpp"
#include "../reshape/ReshapeStage.cpp"
#include "../saves/SaveStage.cpp"
