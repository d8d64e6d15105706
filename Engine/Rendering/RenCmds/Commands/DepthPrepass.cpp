/*
 * Holds the state of the frame's depth texture, a lease and a flag that says whether it may be
 * read, and copies the multisampled HDR image into the resolved one. The prepass clears the state,
 * draws and then publishes; later passes ask for the lease, canvas or texture and get 0 or null
 * while the flag is off.
 */
#include "Engine/Rendering/RenCmds/Commands/DepthPrepass.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Graphics/Buffers/GfxLeasing.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/FastLights/FastLightEdges.h"
#include "Engine/Rendering/HDRBuffer.h"
#include "Engine/Reflection/Declare/Declare.h"

BOOL ren_bFixFastLightsEdges = TRUE;

static constexpr SDeclRecord _adrDepthPrepass[] = {
  MD_GLOBAL(ren_bFixFastLightsEdges, "BOOL").Flags(MDGF_CONSOLEVAR | MDGF_CONSOLEMARK),
};
MD_DECLARE_BLOCK("Engine", "Rendering/DepthPrepass", _adrDepthPrepass);

// The frame's depth texture; main thread only.
static ULONG _ulDepthLease = 0;
static BOOL _bDepthAvailable = FALSE;

BOOL renIsDepthTextureAvailable(void) { return _bDepthAvailable; }
// Changes the flag alone and keeps the lease, so the texture can come back without a new publish.
// A caller hides it with FALSE, draws, and then passes the returned value back in, which keeps
// nested uses right.
BOOL renSetDepthTextureAvailable(BOOL bAvailable) {
  const BOOL bWas = _bDepthAvailable;
  _bDepthAvailable = bAvailable;
  return bWas;
}
ULONG renGetDepthTextureLease(void) { return _bDepthAvailable ? _ulDepthLease : 0; }

CCanvas *renGetDepthTextureCanvas(void) {
  if (!_bDepthAvailable || _ulDepthLease == 0) return nullptr;
  // The canvas is looked up by its lease at each call instead of being stored, and the result can
  // be null, which renGetDepthTexture turns into 0.
  return CGfxLeasingEnvironment::FindFreeLease(_ulDepthLease);
}

INDEX renGetDepthTexture(void) {
  CCanvas *pcv = renGetDepthTextureCanvas();
  return pcv != nullptr ? pcv->GetTextureHandle() : 0;
}

void renClearDepthTexture(void) {
  _bDepthAvailable = FALSE;
  _ulDepthLease = 0;
}

void renPublishDepthTexture(ULONG ulLease) {
  _ulDepthLease = ulLease;
  _bDepthAvailable = TRUE;
}

// Single-sampled canvases give TRUE whatever the device does; multisampled ones give TRUE only
// while gfx_bMultisampledDepthAfterShading is off.
BOOL renDepthPrepassLaysSceneDepth(BOOL bMultisampled) { return !bMultisampled || !gfx_bMultisampledDepthAfterShading; }

BOOL renResolveHDR(BOOL bFixEdges) {
  static const IDENT idScope("Resolve HDR anti-aliasing");
  CProfileScope ps(idScope);
  CGfxDevice *pgd = gfx_pGfxDevice;
  CDrawPort *pdpMultisampled = renGetMultisampledHDRDrawPort();
  CDrawPort *pdpResolved = renGetHDRBufferDrawPort();
  if (pgd == nullptr || pdpMultisampled == nullptr || pdpResolved == nullptr || !pgd->IsHighPrecisionCanvas()) {
    return FALSE;
  }
  if (!pgd->CopyDrawPort(pdpMultisampled, pdpResolved, FALSE)) return FALSE;
  // The edge fix works on the resolved image, so it has to follow the copy; a failed copy returns
  // before it.
  if (bFixEdges) renFixFastLightEdges(pdpResolved);
  return TRUE;
}
