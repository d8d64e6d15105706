#pragma once
// Whether a lit surface's program adds the fast-light buffer: only when the
// frame has one (the stand-in bound without it would halve and brighten
// the surface), the blend adds light and the view is not full bright.

#include "Engine/Base/Types.h"
#include "Engine/Graphics/GfxEnums.h"

BOOL prjUsesFastLightBuffer(GfuBlendType gbt, BOOL bFastLit);
