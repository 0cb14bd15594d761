// The stages the town-life scenarios share with the player, items and town scenarios: one copy of
// each in this program.
#include "../items/ChestStage.cpp"
#include "../player/PlayerStage.cpp"
