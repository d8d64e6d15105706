#pragma once
// A player's puppet starts over (shut down and booted again, as a world
// reset would do to it) and is moved to where the player starts.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"

class CPuppetEntity;

// The puppet may be deleted by its shut-down; the caller checks a handle.
void plrRestartPuppet(CPuppetEntity *penPuppet);

// Teleports the puppet; one whose placement did not follow is placed there.
void plrPlacePuppet(CPuppetEntity *penPuppet, const QuatVect &qvPlacement, BOOL bWithEffect);
