#pragma once
// Starting the game the menus set up: its parameters come from the game-
// setting console variables, and the running project instance starts it.

#include "Engine/Base/Types.h"

class CProjectParams;

// Copies every "gameoption" variable into the matching member of the
// parameters and every "difficultyoption" variable into their difficulty
// options (names compared without their prefixes), then normalises the
// options, cooperative when the parameters' game type is.
void prjFillParamsFromCvars(CProjectParams &pp);

// Fills new parameters from the variables and hands them to the running
// project instance's start from the menus. A console and script function
// of the menus and the project's own scripts (not for level content).
void gamStart(void);
