#pragma once
// The debug view of one shadow buffer: its texture drawn unfiltered and
// opaque on a square at the origin of the 2D drawing space.

#include "Engine/Base/Types.h"

class CShadowBufferCmd;

// Which shadow-buffer command of the frame to show, counted from 1 (0: none).
extern INDEX ren_iShowShadowBuffer;
// The square's side in pixels; written back clamped to 64..1024 at each use.
extern INDEX ren_iShowShadowBufferSize;

// Draws the command's shadow buffer; nothing when it has none.
void renShowShadowBuffer(CShadowBufferCmd *psbc);
// The drawing itself, of a device texture.
void renDrawShadowBufferTexture(INDEX iTexture);
// After the frame's global commands: the chosen command of the frame's
// shadow-buffer list, when the setting asks for one the list has.
void renShowChosenShadowBuffer(void);
