#pragma once
// A ping drawn as four upright bars of rising height, like a signal meter:
// the better the ping, the more bars are lit from the left. The look comes
// from the loaded connection-quality parameters; without them, or without
// their bar texture, nothing is drawn. Shared by the menus' widget and the
// HUD's player list.
//
//   menDrawConnectionQuality(iPing, 0, 0, 200, 100, 0xFFFFFFFFUL);   // opaque white

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Geometry/Box.h"

class CConnectionQualityParams;

// The bars a ping lights: none for a negative (unknown) ping, four below
// 100, three below 200, two below 300 and one beyond.
INDEX menGetConnectionQualityLitBars(INDEX iPing);
// The four bars within the box (left to right, sharing their bottom), by
// the parameters' ratios; ratios that are not finite count as 0. FALSE, the
// boxes untouched, for a box without height or bars that are not finite.
BOOL menGetConnectionQualityBars(const CConnectionQualityParams &cqp, const Box2f &box, Box2f (&aboxBars)[4]);
// The colour of an unlit bar: the alpha scaled by the empty transparency
// ratio and truncated.
COLOR menGetConnectionQualityUnlitColor(const CConnectionQualityParams &cqp, COLOR col);
// Draws the bars for the ping into the box (pixels of the current 2D draw
// port), lit bars in the colour and the others in its unlit form.
void menDrawConnectionQuality(INDEX iPing, FLOAT fX0, FLOAT fY0, FLOAT fX1, FLOAT fY1, COLOR col);

// The width of the row of bars in a box of the height; 0 without loaded
// parameters (nothing is drawn then) or when it is not finite.
FLOAT hudGetConnectionQualityWidth(FLOAT fHeight);
