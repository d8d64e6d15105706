#pragma once
// Process-wide switches of the puppets' tempo corrections (console
// variables, off by default): feelers for every puppet, and feelers for
// player puppets too. Flocking's own switch lives with the step's.

#include "Engine/Base/Types.h"

extern BOOL gam_bPuppetFeelers;
extern BOOL cht_bPlayerFeelers;
