#pragma once
// Texture coordinate transforms and planar mapping.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"

// Two rows (u, v) of a rotation about a pivot, a stretch and an offset; the
// rotation is quantised to 2^18 steps a turn.
void shaMakeUVTransform(FLOAT fRotation, FLOAT fPivotU, FLOAT fPivotV, FLOAT fStretchU, FLOAT fStretchV,
                        FLOAT fOffsetU, FLOAT fOffsetV, FLOAT afTransform[8]);
// How the programs obtain coordinates: "X-plane", "Y-plane", "Z-plane",
// none (the empty name) or a stream (any other name).
void shaGetPlanarMapping(const IDENT &idMapName, FLOAT afMapping[4]);
