// The creature scenarios' island and the stages under it (player, levels, reshaping) and the save
// stage, shared rather than copied.
#include "../creatures/CreatureStage.cpp"
#include "../saves/SaveStage.cpp"
