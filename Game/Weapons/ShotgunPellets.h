#pragma once
// The pellet patterns of the two shotguns: the offsets of each pellet from the
// aiming direction (horizontal, vertical), read by each shotgun's firing.

#include "Engine/Base/Math/Vector.h"
#include "Engine/Base/Containers/StaticArray.h"

extern const CStaticArray<Vector2f> wpn_avSingleShotgunPellets;   // 7 pellets
extern const CStaticArray<Vector2f> wpn_avDoubleShotgunPellets;   // 14 pellets
