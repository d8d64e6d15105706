/*
 * Sets the blend, depth, alpha and culling states of a surface and draws it. shaSetSurfaceStates
 * must come first, since it leaves the double-sided and opaque flags in file statics that
 * shaDrawSurface reads to choose one draw or two. Added light passes change depth and blending on
 * top of these states, and shaResetSurfaceStates puts the compare, alpha function and culling
 * back.
 */
#include "Engine/Graphics/Shader/Common/SurfaceStates.h"
#include "Engine/Graphics/Shader/Args/ShaderCommonParams.h"
#include "Engine/Graphics/Shader/Render/DrawState.h"
#include "Engine/Graphics/Shader/Render/SurfaceRendering.h"
#include "Engine/Graphics/GfxDevice.h"

// Remembered by shaSetSurfaceStates for the draw step.
static BOOL _bDoubleSided = FALSE;
static BOOL _bOpaque = FALSE;

void shaSetSurfaceStates(GfuBlendType gbt, FLOAT fAlphaThreshold, BOOL bDoubleSided, GfxComp gcDepth) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  pgd->SetBlendType(gbt);
  if (gcDepth == GFX_ALWAYS) {
    pgd->DisableDepthTest();
    // Without a depth test nothing sorts the faces, so even an opaque blend type takes the two
    // ordered draws when double-sided.
    _bOpaque = FALSE;
  } else {
    pgd->EnableDepthTest();
    pgd->SetDepthFunction(gcDepth);
    _bOpaque = gbt == GFU_BT_OPAQUE;
    if (_bOpaque && !shaGetDepthPrepassFlag()) pgd->EnableDepthWrite();
    else pgd->DisableDepthWrite();
  }
  if (fAlphaThreshold >= 0.0f) {
    // The depth pre-pass has already cut the holes of an opaque first layer:
    // drawing only where its depth lies needs no alpha test.
    const BOOL bCarved = shaGetDepthPrepassFlag() && sha_bUseDepthCarving && _bOpaque &&
                         (gcDepth == GFX_LESS_EQUAL || gcDepth == GFX_EQUAL) && shaGetFirstLayerFlag();
    if (bCarved) {
      // Replaces the compare set above, so only fragments at the depth the pre-pass left are
      // drawn.
      pgd->SetDepthFunction(GFX_EQUAL);
      pgd->DisableAlphaTest(gfx_bTransparencyAntiAliasing);
    } else {
      pgd->SetAlphaFunction(GFX_GREATER, fAlphaThreshold);
      pgd->EnableAlphaTest(gfx_bTransparencyAntiAliasing);
    }
  } else {
    pgd->DisableAlphaTest(gfx_bTransparencyAntiAliasing);
  }
  _bDoubleSided = bDoubleSided;
}

INDEX shaDrawSurface(void) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (_bDoubleSided && !_bOpaque) {
    // Back faces first, so the front ones blend over them.
    pgd->SetCullFace(GFX_FRONT);
    shaDrawPrimitives();
    pgd->SetCullFace(GFX_BACK);
    shaDrawPrimitives();
    return 2;
  }
  // The depth test sorts opaque faces, so one draw without culling will do; culling stays off
  // until shaResetSurfaceStates.
  if (_bDoubleSided) pgd->SetCullFace(GFX_NONE);
  shaDrawPrimitives();
  return 1;
}

void shaResetSurfaceStates(void) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  pgd->SetDepthFunction(GFX_LESS_EQUAL);
  pgd->SetAlphaFunction(GFX_GREATER, 0.5f);
  pgd->SetCullFace(GFX_BACK);
}

void shaSetAddedLightPassStates(GfuBlendType gbt) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  // Reads the write flag before the next line turns writes off; where depth was not being written,
  // the compare stays as it was.
  if (pgd->gd_bDepthTest && pgd->gd_bDepthWrite) pgd->SetDepthFunction(GFX_EQUAL);
  pgd->DisableDepthWrite();
  const BOOL bAlpha = gbt == GFU_BT_TRANSLUCENT || gbt == GFU_BT_ADDALPHA;
  pgd->SetBlendFunction(bAlpha ? GFX_SRC_ALPHA : GFX_ONE, GFX_ONE);
  pgd->EnableAlphaBlend();
}
