// Precompiled header of the test programs: the game's own, and the test framework every test reads.
#pragma once
#include "engine/pch.h"

#include <gtest/gtest.h>
