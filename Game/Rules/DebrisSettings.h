#pragma once
// How many corpses and how much debris a game keeps: how many may exist,
// how many may still move, and the smallest on-screen size a new piece of
// debris must have, each with its own value for cooperative games (where
// several players' destructions add up). A limit below 0 counts as 0.

#include "Engine/Base/Types.h"

extern INDEX prj_ctMaxDebris;
extern INDEX prj_ctMaxMovingDebris;
extern INDEX prj_ctMaxCorpses;
extern INDEX prj_ctMaxMovingCorpses;
extern FLOAT prj_fDebrisScreenSizeRatioCull;
extern INDEX prj_ctMaxDebrisCoop;
extern INDEX prj_ctMaxMovingDebrisCoop;
extern INDEX prj_ctMaxCorpsesCoop;
extern INDEX prj_ctMaxMovingCorpsesCoop;
extern FLOAT prj_fDebrisScreenSizeRatioCullCoop;
// Whether debris models cast dynamic shadows.
extern BOOL prj_bDebrisCastShadow;

// The limits of the running game: the cooperative ones in a cooperative
// game, even when they are the larger.
INDEX prjGetMaxDebris(void);
INDEX prjGetMaxMovingDebris(void);
INDEX prjGetMaxCorpses(void);
INDEX prjGetMaxMovingCorpses(void);
// The cull ratio of the running game, chosen the same way.
FLOAT prjGetDebrisScreenSizeRatioCull(void);
