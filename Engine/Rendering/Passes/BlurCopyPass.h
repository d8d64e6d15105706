#pragma once
// Copying one draw port into another through a small blur: a 3 x 3 tent,
// or a 4 x 4 box when the copy shrinks the image by more than 1.5 in either
// direction. Shadow canvases are resolved this way.

#include "Engine/Base/Types.h"
#include "Engine/Graphics/GfxEnums.h"

class CDrawPort;

// Nothing without both draw ports and canvases. Without a source texture
// or the variant's blur programs it falls back to a linear device copy.
void renBlurCopyDrawPort(CDrawPort *pdpSource, CDrawPort *pdpTarget);

// Whether a copy of that size shrinks enough to take the wider kernel.
BOOL renIsBlurStretching(PIX pixSourceW, PIX pixSourceH, PIX pixTargetW, PIX pixTargetH);
// Whether the device's samplers filter textures of the format.
BOOL renCanFilterFormat(GfxColorFormat gcf);
