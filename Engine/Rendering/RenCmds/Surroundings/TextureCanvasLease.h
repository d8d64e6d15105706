#pragma once
// Texture canvases the renderer's passes draw into (the reduced-resolution
// view, bake targets, reflection and post-processing buffers), leased by the
// caller's key from the texture leasing of the current execution environment.
// Keys of the renderer's own leases are XOR-ed with their constants so that
// users never collide.

#include "Engine/Base/Types.h"
#include "Engine/Graphics/GfxEnums.h"

class CCanvas;
class CCanvasTexture;

#define REN_LEASEKEY_SCALEDVIEW 0x5CA1EDCAUL
#define REN_LEASEKEY_LUMINANCE 0x10084CA5UL
#define REN_LEASEKEY_BLOOM 0xB0004DA2UL
#define REN_LEASEKEY_BLOOMTEMP 0x7E854CA2UL
#define REN_LEASEKEY_BLURTEMP 0x7E854CA5UL
#define REN_LEASEKEY_FINALPASS 0xF1A11CA5UL
#define REN_LEASEKEY_DEPTHPREPASS 0xDE476545UL
#define REN_LEASEKEY_FASTLIGHTEDGES 0xED6E5CA5UL

// A key from a size: width | height << 16, XOR-ed with the constant.
inline ULONG renMakeLeaseKey(PIX pixWidth, PIX pixHeight, ULONG ulConstant) {
  return ((ULONG)pixWidth | ((ULONG)pixHeight << 16)) ^ ulConstant;
}

// The lease id of a 2D texture canvas under the key (texLeaseTextureCanvas
// with no cube). Renderer callers pass 0 for mipmaps and 1 for the option
// word. pbCreated (may be null) tells whether the canvas had to be made.
// (ULONG)-1, with the code guard once, when the thread has no leasing
// environment; 0 for an invalid request. The canvas is then found with
// CGfxLeasingEnvironment::FindFreeLease.
ULONG renLeaseTextureCanvas(ULONG ulKey, PIX pixWidth, PIX pixHeight, BOOL bMipmaps, GfxColorFormat gcfColor,
                            GfxColorFormat gcfDepth, INDEX iOption, FLOAT fLeaseTime, BOOL *pbCreated);
// The lease id of a cube texture canvas of the side under the key, in the
// same way (option word 1).
ULONG renLeaseCubeCanvas(ULONG ulKey, PIX pixSize, BOOL bMipmaps, GfxColorFormat gcfColor, GfxColorFormat gcfDepth,
                         FLOAT fLeaseTime, BOOL *pbCreated);
// The canvas of a lease id from renLeaseTextureCanvas (free leases of the
// current set), or null for a failed lease or one without a draw port.
CCanvas *renGetLeasedCanvas(ULONG ulLease);

// The lease key of a canvas texture's own canvas: colour format XOR the size
// (width | height << 16; a cube's side alone) XOR depth format XOR the
// texture's serial, so every texture keeps its canvas from frame to frame.
ULONG renMakeTextureLeaseKey(const CCanvasTexture &ctx, PIX pixWidth, PIX pixHeight, BOOL bCube,
                             GfxColorFormat gcfColor, GfxColorFormat gcfDepth);
// Leases the canvas a child view (mirror, environment cube, camera monitor)
// renders into for the texture, option word 1 and lease time 0, and lets the
// texture keep the lease with its cube bit and mipmap flag. The texture's
// canvas afterwards; null when it has none.
CCanvas *renLeaseCanvasOfTexture(CCanvasTexture *pctx, PIX pixWidth, PIX pixHeight, BOOL bCube, BOOL bMipmaps,
                                 GfxColorFormat gcfColor, GfxColorFormat gcfDepth);
