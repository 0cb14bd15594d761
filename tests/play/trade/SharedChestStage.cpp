// The stage of a hosted island with its supply crate by the landing, shared rather than copied.
#include "../items/ChestStage.cpp"
