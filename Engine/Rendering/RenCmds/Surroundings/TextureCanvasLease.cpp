/*
 * Leases canvases for the renderer by a numeric key and turns lease ids back into canvases. The
 * leasing functions look up the thread's leasing environment on each call and keep nothing
 * themselves. For a canvas texture the path is key, lease, AttachLease, then the canvas read back
 * from the texture, which holds the lease from then on.
 */
#include "Engine/Rendering/RenCmds/Surroundings/TextureCanvasLease.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Graphics/Texture/Leasing/TextureLeasing.h"
#include "Engine/Graphics/Buffers/GfxLeasing.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Graphics/Texture/Kinds/CanvasTexture.h"

// The thread's texture leasing environment; null (with the code guard once)
// when it has none.
static CTextureLeasingEnvironment *CurrentLeasing(void) {
  CExecutionEnvironmentSet *pees = CExecutionEnvironment::GetCurrentSet();
  // A thread without an environment set ends at the same guard as a set without a leasing
  // environment.
  CExecutionEnvironment *pee = pees == nullptr ? nullptr
    : CExecutionEnvironment::FindInSet(pees, CExecutionEnvironment::ClassDataType<CTextureLeasingEnvironment>());
  if (CODEGUARD_CHECK(pee == nullptr)) return nullptr;
  return (CTextureLeasingEnvironment *)pee;
}

ULONG renLeaseTextureCanvas(ULONG ulKey, PIX pixWidth, PIX pixHeight, BOOL bMipmaps, GfxColorFormat gcfColor,
                            GfxColorFormat gcfDepth, INDEX iOption, FLOAT fLeaseTime, BOOL *pbCreated) {
  CTextureLeasingEnvironment *ple = CurrentLeasing();
  if (ple == nullptr) return (ULONG)-1;
  // The numeric key stands where the leasing takes an object's address.
  return texLeaseTextureCanvas(ple, (const void *)(uintptr_t)ulKey, pixWidth, pixHeight, FALSE, bMipmaps, gcfColor,
                               gcfDepth, iOption, fLeaseTime, pbCreated);
}

ULONG renLeaseCubeCanvas(ULONG ulKey, PIX pixSize, BOOL bMipmaps, GfxColorFormat gcfColor, GfxColorFormat gcfDepth,
                         FLOAT fLeaseTime, BOOL *pbCreated) {
  CTextureLeasingEnvironment *ple = CurrentLeasing();
  if (ple == nullptr) return (ULONG)-1;
  // A cube passes its side as both width and height, and TRUE marks the request as a cube.
  return texLeaseTextureCanvas(ple, (const void *)(uintptr_t)ulKey, pixSize, pixSize, TRUE, bMipmaps, gcfColor,
                               gcfDepth, 1, fLeaseTime, pbCreated);
}

CCanvas *renGetLeasedCanvas(ULONG ulLease) {
  if (ulLease == 0 || ulLease == (ULONG)-1) return nullptr;
  CCanvas *pcv = CGfxLeasingEnvironment::FindFreeLease(ulLease);
  // A canvas that exists but has no draw port counts as none, so callers can draw into what they
  // get.
  return pcv != nullptr && pcv->cv_pdpDrawPort != nullptr ? pcv : nullptr;
}

ULONG renMakeTextureLeaseKey(const CCanvasTexture &ctx, PIX pixWidth, PIX pixHeight, BOOL bCube,
                             GfxColorFormat gcfColor, GfxColorFormat gcfDepth) {
  // A 256 by 128 canvas gives 0x00800100, a cube of side 256 just 0x00000100.
  const ULONG ulSize = bCube ? (ULONG)pixWidth : ((ULONG)pixWidth | ((ULONG)pixHeight << 16));
  return (ULONG)gcfColor ^ ulSize ^ (ULONG)gcfDepth ^ ctx.tx_ulSerial;
}

CCanvas *renLeaseCanvasOfTexture(CCanvasTexture *pctx, PIX pixWidth, PIX pixHeight, BOOL bCube, BOOL bMipmaps,
                                 GfxColorFormat gcfColor, GfxColorFormat gcfDepth) {
  if (pctx == nullptr) return nullptr;
  const ULONG ulKey = renMakeTextureLeaseKey(*pctx, pixWidth, pixHeight, bCube, gcfColor, gcfDepth);
  const ULONG ulLease = bCube ? renLeaseCubeCanvas(ulKey, pixWidth, bMipmaps, gcfColor, gcfDepth, 0.0f, nullptr)
                              : renLeaseTextureCanvas(ulKey, pixWidth, pixHeight, bMipmaps, gcfColor, gcfDepth, 1,
                                                      0.0f, nullptr);
  // The texture must take the lease before GetCanvas is asked, since the canvas returned is the
  // texture's own. A failed lease id is handed over too, and the test below decides the result.
  pctx->AttachLease(ulLease, bCube, bMipmaps);
  CCanvas *pcv = pctx->GetCanvas();
  return pcv != nullptr && pcv->cv_pdpDrawPort != nullptr ? pcv : nullptr;
}
