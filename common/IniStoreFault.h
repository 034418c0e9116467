#pragma once
// For the platforms' stores only: whether the test fault lets this step of a write go on.

#include "common/IniStore.h"

bool IniWriteStepAllowed(TIniWriteStep Step, int Piece);
