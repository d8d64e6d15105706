#pragma once
// Texture canvases the renderer's passes draw into (bake targets, reflection
// and post-processing buffers), leased by the caller's key from the texture
// leasing of the current execution environment.

#include "Engine/Base/Types.h"
#include "Engine/Graphics/GfxEnums.h"

// The lease id of a 2D texture canvas of that size and colour format under
// the key; the caller renews it every frame it draws into it. (ULONG)-1, with one
// warning, when the thread has no texture leasing environment; 0 for a
// request without size or format.
ULONG renLeaseTextureCanvas(PIX pixWidth, PIX pixHeight, GfxColorFormat gcfColor, const void *pvKey);
