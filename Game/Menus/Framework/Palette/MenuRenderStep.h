#pragma once
// The menus' part of the game's render step: the dimming of a level seen
// behind a menu screen, and the pointer drawn in place of the window's
// cursor.

#include "Engine/Base/Types.h"

class CDrawPort;

// With a menu screen open whose top is none of the start screen, the cheats
// and the credits (their class names compared exactly): the palette's
// background dimming joins the frame's post-processing with the weight 1
// and the priority 200000; true then. False, adding nothing, otherwise and
// while the palette has no dimming preset.
BOOL menAddMenuPostProcessing(void);
// The resource set's pointer texture, opaque white and translucent-blended,
// as a square of side 20 x the scale with its top-left corner at the point
// (pixels of the draw port); nothing without the texture.
void menRenderMousePointer(CDrawPort *pdp, PIX pixX, PIX pixY, FLOAT fScale);
