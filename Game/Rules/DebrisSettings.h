#pragma once
// How much debris a game keeps: the live-debris budget and the smallest
// on-screen size a new piece must have, each with its own value for
// cooperative games (where several players' destructions add up).

#include "Engine/Base/Types.h"

extern INDEX prj_ctMaxDebris;
extern INDEX prj_ctMaxDebrisCoop;
extern FLOAT prj_fDebrisScreenSizeRatioCull;
extern FLOAT prj_fDebrisScreenSizeRatioCullCoop;

// The budget of the running game: the cooperative one in a cooperative
// game, even when it is the larger.
INDEX prjGetMaxDebris(void);
// The cull ratio of the running game, chosen the same way.
FLOAT prjGetDebrisScreenSizeRatioCull(void);
