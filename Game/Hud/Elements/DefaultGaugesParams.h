#pragma once
// The gauges of the HUD parameter database the game ships: health and
// armour at the bottom left, the held weapon's ammunition at the bottom
// right of the 640 x 480 layout, and the resolution-scale graph that keeps
// the HUD the same share of the screen's height from 480 lines up. The
// records name no textures and no bar pieces: the content's writer gives
// them theirs.
//
//   hudAddDefaultGaugesParams(phed);

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"

class CHudElementsParamsDatabase;

// Where the records place the gauges (layout units): each icon at the
// position, its value from 38 units to its right (the ammunition's value
// ending 6 units to its left) and the bars from 76.
inline const Vector2f hud_vDefaultHealthPosition(16.0f, 396.0f);
inline const Vector2f hud_vDefaultArmorPosition(16.0f, 440.0f);
inline const Vector2f hud_vDefaultAmmoPosition(600.0f, 440.0f);

// Appends the health, armour and current-ammunition records and sets the
// resolution-scale graph (480 lines scale 1, 720 lines 1.5; below 480 the
// scale stays 1).
void hudAddDefaultGaugesParams(CHudElementsParamsDatabase *phed);
