/*
 * Chooses where a view renders in HDR and brings the result into the frame's target afterwards.
 * renGetHDRDrawPort comes first and narrows the shared HDR draw ports to the view's size. Once the
 * view is drawn, renFinalizeHDR resolves the HDR buffer and hands it to a plain copy, the RGBE
 * packing or the post-processing, depending on level and target format. The installed handler is a
 * global pointer that is not owned here.
 */
#include "Engine/Rendering/Passes/DrawPortPasses.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Shader/Utility/ColorConvProgram.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/Environment/RenderingSettings.h"
#include "Engine/Rendering/HDRBuffer.h"
#include "Engine/Rendering/RenCmds/Commands/DepthPrepass.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <algorithm>

BOOL gfx_bUsePostprocessing = TRUE;

static constexpr SDeclRecord _adrDrawPortPasses[] = {
  MD_GLOBAL(gfx_bUsePostprocessing, "BOOL").Flags(MDGF_CONSOLEVAR | MDGF_CONSOLEMARK),
};
MD_DECLARE_BLOCK("Engine", "Rendering/DrawPortPasses", _adrDrawPortPasses);

// Set by the game at start-up; main thread only.
static IPostProcessHandler *_ppphInstalled = nullptr;

void renSetPostProcessHandler(IPostProcessHandler *ppph) { _ppphInstalled = ppph; }
IPostProcessHandler *renGetPostProcessHandler(void) { return _ppphInstalled; }

static BOOL IsRGBETarget(const CDrawPort &dp) {
  // Reads the canvas without a null test, so the caller has to establish first that the draw port
  // has one.
  const GfxColorFormat gcf = dp.dp_pcvCanvas->GetFormat();
  return gcf == GFX_RGBE8 || gcf == GFX_RGBE16;
}

// A frame drawn in LDR into an RGBE target: exponent 127 in every alpha, so
// that the image reads back at about its own brightness.
static void FillRGBEExponent(CGfxDevice *pgd, CDrawPort *pdpTarget) {
  CDrawPortScope dps;
  gfxBeginDrawingToDrawPort(dps, pdpTarget, GFX_DRAW_2D);
  // The mask is kept because the fill below may write alpha only; the colours already drawn must
  // survive it.
  const ULONG ulMask = pgd->gd_ulColorMask;
  pgd->SetColorMask(FALSE, FALSE, FALSE, TRUE);
  pgd->DisableAlphaBlend();
  pgd->DisableAlphaTest(FALSE);
  pgd->DisableDepthTest();
  gfxFillDrawPort(0x7F000000UL);
  // The saved mask holds one byte per channel, the lowest for the first argument and the highest
  // for alpha. A saved 0x00FFFFFF turns the three colours back on and leaves alpha off.
  pgd->SetColorMask((ulMask & 0xFF) != 0, (ulMask & 0xFF00) != 0, (ulMask & 0xFF0000) != 0,
                    (ulMask & 0xFF000000UL) != 0);
}

void renFinalizeHDR(CDrawPort *pdpTarget, ULONG ulLevel) {
  static const IDENT idScope("Finalize HDR");
  CProfileScope ps(idScope);
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr || pdpTarget == nullptr || !pdpTarget->IsValid()) return;
  const BOOL bRGBETarget = IsRGBETarget(*pdpTarget);
  // Without a high-precision canvas the frame is already in the target, so at most its alpha needs
  // filling, whatever the level.
  if (!pgd->IsHighPrecisionCanvas()) {
    if (bRGBETarget) FillRGBEExponent(pgd, pdpTarget);
    return;
  }
  CDrawPort *pdpHDR = renGetHDRBufferDrawPort();
  if (ulLevel == HDRL_NONE || pdpHDR == nullptr || pdpHDR->dp_pcvCanvas == nullptr) return;
  // A high-precision target was drawn into directly: there is nothing to
  // bring over, and the HDR buffer holds an older frame.
  if (gfxIsHighPrecisionFormat(pdpTarget->dp_pcvCanvas->GetFormat())) return;
  // Has to precede all three branches below, since each of them reads the HDR buffer's draw port.
  renResolveHDR(FALSE);
  if (ulLevel != HDRL_COPY) {
    renApplyPostProcessing(pdpHDR, pdpTarget, ulLevel);
  } else if (bRGBETarget) {
    renEncodeHDRToRGBE(pdpHDR, pdpTarget);
  } else {
    pgd->CopyDrawPort(pdpHDR, pdpTarget, TRUE);
  }
}

void renApplyPostProcessing(CDrawPort *pdpSource, CDrawPort *pdpTarget, ULONG ulLevel) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr) return;
  if (gfx_bUsePostprocessing && _ppphInstalled != nullptr) {
    _ppphInstalled->Apply(pdpSource, pdpTarget, ulLevel);
  } else {
    pgd->CopyDrawPort(pdpSource, pdpTarget, TRUE);
  }
  // Done after either branch, so the caller can go on drawing into the target whatever a handler
  // left current.
  pgd->SetDrawPort(pdpTarget, 0);
}

void renEncodeHDRToRGBE(CDrawPort *pdpSource, CDrawPort *pdpTarget) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr || pdpSource == nullptr || pdpTarget == nullptr) return;
  CCanvas *pcvSource = pdpSource->dp_pcvCanvas;
  if (pcvSource == nullptr || pdpTarget->dp_pcvCanvas == nullptr || sha_iColorConvPixelProgram == 0) return;
  const INDEX iTexture = pcvSource->GetTextureHandle();
  // Besides a missing texture this keeps the divisions below from a zero canvas size.
  if (iTexture == 0 || pcvSource->cv_pixWidth <= 0 || pcvSource->cv_pixHeight <= 0) return;
  // The source's rectangle within its canvas, as texture coordinates.
  const FLOAT fCW = (FLOAT)pcvSource->cv_pixWidth, fCH = (FLOAT)pcvSource->cv_pixHeight;
  // A source covering columns 0 to 960 of a canvas 1920 wide gives fU0 = 0 and fU1 = 0.5.
  const FLOAT fU0 = pdpSource->dp_slFullLeft / fCW, fU1 = pdpSource->dp_slFullRight / fCW;
  const FLOAT fV0 = pdpSource->dp_slFullTop / fCH, fV1 = pdpSource->dp_slFullBottom / fCH;
  const BOOL bSameSize = pdpSource->GetFullWidth() == pdpTarget->GetFullWidth() &&
                         pdpSource->GetFullHeight() == pdpTarget->GetFullHeight();

  CDrawPortScope dps;
  gfxBeginDrawingToDrawPort(dps, pdpTarget, GFX_DRAW_2D);
  pgd->DisableDepthTest();
  pgd->DisableAlphaTest(FALSE);
  pgd->DisableAlphaBlend();
  // Cull face and clip planes are saved here and put back after the draw. With culling off the
  // quad's winding does not matter.
  const GfxPolyFace gpfCull = pgd->gd_gpfCullFace;
  const ULONG ulClipPlanes = pgd->gd_ulClipPlanes;
  pgd->SetCullFace(GFX_NONE);
  pgd->EnableClipPlanes(0);
  pgd->SetTexture(0, iTexture, FALSE);
  pgd->SetTextureWrapping(0, GFX_CLAMP, GFX_CLAMP, GFX_CLAMP);
  // At equal sizes each target pixel falls on one source texel, so nearest filtering reads it
  // unmixed; otherwise the image is scaled and needs blending between texels.
  pgd->SetTextureFiltering(0, bSameSize ? GFX_NEAREST : GFX_BILINEAR, 1, 0.0f);
  gfuSetSimpleShader(GFU_SHD_POS_TEX);
  // Set after the simple shader, so that the conversion program is the one in force for the draw.
  pgd->SetProgram(GFX_PIXEL_PROG, sha_iColorConvPixelProgram);
  const FLOAT fW = (FLOAT)pdpTarget->GetFullWidth(), fH = (FLOAT)pdpTarget->GetFullHeight();
  const Vector3f avQuad[4] = {Vector3f(0, 0, 0), Vector3f(0, fH, 0), Vector3f(fW, fH, 0), Vector3f(fW, 0, 0)};
  // The corners run in the same order as in avQuad: top left, bottom left, bottom right, top
  // right. Changing one array alone would twist the image.
  const Vector2f avTex[4] = {Vector2f(fU0, fV0), Vector2f(fU0, fV1), Vector2f(fU1, fV1), Vector2f(fU1, fV0)};
  pgd->ResetStreams(0xFFFF);
  pgd->SetStreamFromMemory(GFU_SSI_POS, avQuad, GFX_FLOAT3, sizeof(avQuad), sizeof(Vector3f));
  pgd->SetStreamFromMemory(GFU_SSI_TEX, avTex, GFX_FLOAT2, sizeof(avTex), sizeof(Vector2f));
  pgd->DrawPrimitives(GFX_QUADS, 1, 0);
  pgd->EnableClipPlanes(ulClipPlanes);
  pgd->SetCullFace(gpfCull);
}

// The size w x h fitted into the canvas, keeping its aspect ratio.
static void FitIntoCanvas(PIX &pixW, PIX &pixH, PIX pixCanvasW, PIX pixCanvasH) {
  // Only shrinks, never enlarges. 1920 x 1080 into 1024 x 512 first becomes 1024 x 576, then 910 x
  // 512; the second step can only narrow the width, so the first limit still holds.
  if (pixCanvasW < pixW) {
    // The height is worked out before the width is overwritten, and in SQUAD so that the product
    // of two sizes does not overflow.
    pixH = (PIX)((SQUAD)pixH * pixCanvasW / pixW);
    pixW = pixCanvasW;
  }
  if (pixCanvasH < pixH) {
    pixW = (PIX)((SQUAD)pixW * pixCanvasH / pixH);
    pixH = pixCanvasH;
  }
}

static void SetRectangles(CDrawPort &dp, PIX pixW, PIX pixH) {
  // The full and the visible rectangle become the same area, starting at the canvas's top left
  // corner.
  dp.dp_slFullLeft = dp.dp_slVisLeft = 0;
  dp.dp_slFullTop = dp.dp_slVisTop = 0;
  dp.dp_slFullRight = dp.dp_slVisRight = pixW;
  dp.dp_slFullBottom = dp.dp_slVisBottom = pixH;
}

CDrawPort *renGetHDRDrawPort(PIX pixWidth, PIX pixHeight) {
  CDrawPort *pdpTarget = renGetHDRTargetDrawPort();
  if (pdpTarget != nullptr && pdpTarget->dp_pcvCanvas != nullptr &&
      gfxIsHighPrecisionFormat(pdpTarget->dp_pcvCanvas->GetFormat())) {
    // The target is returned as it is: its rectangles stay untouched and the requested size is
    // ignored.
    return pdpTarget;
  }
  CDrawPort *pdpMultisampled = renGetMultisampledHDRDrawPort();
  CDrawPort *pdpHDR = renGetHDRBufferDrawPort();
  CDrawPort *pdp = pdpMultisampled != nullptr ? pdpMultisampled : pdpHDR;
  if (pdp == nullptr || pdp->dp_pcvCanvas == nullptr) return nullptr;
  const CCanvas *pcv = pdp->dp_pcvCanvas;
  // The draw port's own size may be what an earlier call narrowed it to, since SetRectangles below
  // changes the shared draw port for good. The canvas size is used only when that is not above 0.
  if (pixWidth <= 0) pixWidth = pdp->GetFullWidth() > 0 ? pdp->GetFullWidth() : pcv->cv_pixWidth;
  if (pixHeight <= 0) pixHeight = pdp->GetFullHeight() > 0 ? pdp->GetFullHeight() : pcv->cv_pixHeight;
  if (pixWidth <= 0 || pixHeight <= 0) return nullptr;
  FitIntoCanvas(pixWidth, pixHeight, pcv->cv_pixWidth, pcv->cv_pixHeight);
  SetRectangles(*pdp, pixWidth, pixHeight);
  // renFinalizeHDR later reads the image through the HDR buffer's draw port, so its rectangle has
  // to match the multisampled one the view was drawn into.
  if (pdp == pdpMultisampled && pdpHDR != nullptr) SetRectangles(*pdpHDR, pixWidth, pixHeight);
  return pdp;
}
