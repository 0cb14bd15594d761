#pragma once
// The music service lives with the rest of the music.
#include "presentation/music/MusicManager.h"
