#pragma once
// The records of the plain-text elements in the HUD parameter database the
// game ships: the log at the top left, the subtitles, the scrolling text and
// the saving notice at their defaults.
//
//   hudAddDefaultTextElementsParams(phed);

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"

class CHudElementsParamsDatabase;

// Where the log's lines stack upwards from (layout units): the newest two
// line offsets above it.
inline const Vector2f hud_vDefaultLogPosition(8.0f, 120.0f);

void hudAddDefaultTextElementsParams(CHudElementsParamsDatabase *phed);
