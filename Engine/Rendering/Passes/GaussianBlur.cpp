/*
 * Blurs a draw port into another or into itself in two directions: a horizontal pass into a leased
 * canvas, then a vertical pass out of it. renBlurDrawPort chooses between a Gaussian of a plain
 * radius and a blur that reads the scene's depth, prepares the program and constants, and has
 * DrawBlurPass draw each direction. The other two entry points turn a radius, or a rectangle of
 * the current draw port, into a call of it. The result counts passes: 1 stands for the copy-only
 * way out and 0 for nothing done.
 */
#include "Engine/Rendering/Passes/GaussianBlur.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Shader/Utility/UtilityPrograms.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/Passes/BlurCopyPass.h"
#include "Engine/Rendering/Passes/FullScreenPass.h"
#include "Engine/Rendering/ProgramServices/EffectPrograms.h"
#include "Engine/Rendering/RenCmds/Commands/DepthPrepass.h"
#include "Engine/Rendering/RenCmds/Surroundings/TextureCanvasLease.h"
#include <algorithm>
#include <cmath>

// The weight at which the kernel ends: smaller values take more samples. renBlurDrawPort brings
// the variable itself back into 0.00001 to 0.01 before using it.
FLOAT efx_fBlurPrecision = 0.001f;

static constexpr SDeclRecord _adrGaussianBlur[] = {
  MD_GLOBAL(efx_fBlurPrecision, "FLOAT").Flags(MDGF_CONSOLEVAR | MDGF_CONSOLEMARK),
};
MD_DECLARE_BLOCK("Engine", "Rendering/GaussianBlur", _adrGaussianBlur);

// Leases of the blur's temporary canvases live this long unused.
#define BLUR_LEASE_TIME 1.0f

SGaussianKernel renGetGaussianKernel(FLOAT fRadius, FLOAT fPrecision) {
  SGaussianKernel gk;
  // Written as a negation so that NaN leaves here too.
  if (!(fRadius > 0.0f)) return gk;
  // The radius serves as the standard deviation: the weight at distance i is c * exp(k * i * i).
  // Radius 2 gives k = -0.125 and c of about 0.1995; at precision 0.001 the weight is 0.0022 at i
  // = 6 and 0.0004 at i = 7, so the count is 7.
  const DOUBLE s = 2.0 * (DOUBLE)fRadius * fRadius;
  const DOUBLE k = -1.0 / s;
  const DOUBLE c = 1.0 / std::sqrt(M_PI * s);
  gk.gk_fK = (FLOAT)k;
  DOUBLE dSum = c;
  // For a radius so wide that even the centre weight is within the precision, the loop is skipped
  // and the normalization comes out as 1.
  if (c > fPrecision) {
    // Bounded: a radius within the float range ends long before this.
    for (INDEX i = 1; i < 1000000; i++) {
      const DOUBLE w = c * std::exp((DOUBLE)i * i * k);
      // Each weight counts twice, once for either side of the centre, while the centre itself went
      // into the sum once.
      dSum += 2.0 * w;
      gk.gk_ctSamples = i;
      // Tested after counting, so the first sample at or below the precision still belongs to the
      // kernel.
      if (!(w > fPrecision)) break;
    }
  }
  gk.gk_fNormalization = (FLOAT)(c / dSum);
  return gk;
}

INDEX renGetBlurReductionLevel(FLOAT fRadius, FLOAT fPrecision) {
  if (!(fRadius > 0.0f)) return 0;
  const DOUBLE s = 2.0 * (DOUBLE)fRadius * fRadius;
  const DOUBLE dNorm = 1.0 / std::sqrt(M_PI * s);
  auto w = [&](DOUBLE x) { return std::exp(-x * x / s) * dNorm; };
  // The distances 3.5, 1.5 and 0.5 run from the middle of a block of 8, 4 or 2 texels to its
  // outermost texel. If the curve falls by less than the precision over that distance, the block
  // can be merged into one. The widest is tried first: at precision 0.001, radius 20 gives level 3
  // and radius 10 level 2.
  if (w(0) - w(3.5) < fPrecision) return 3;
  if (w(0) - w(1.5) < fPrecision) return 2;
  if (w(0) - w(0.5) < fPrecision) return 1;
  return 0;
}

namespace {

// One of the blur's working canvases, leased under its key.
CCanvas *LeaseBlurCanvas(ULONG ulKey, PIX pixW, PIX pixH, GfxColorFormat gcf) {
  return renGetLeasedCanvas(renLeaseTextureCanvas(ulKey, pixW, pixH, FALSE, gcf, GFX_FORMAT_NONE, 1, BLUR_LEASE_TIME,
                                                  nullptr));
}

// What one pass of the blur reads: the program, its constants after the
// step (c1 onwards), and the depth texture of the depth mode.
struct SBlurPass {
  INDEX bp_iProgram = 0;
  Vector4f bp_avConstants[3] = {};
  // Counts the constants after the step, at most 3: DrawBlurPass copies them behind the step into
  // an array of four.
  INDEX ctConstants = 0;
  BOOL bp_bDepth = FALSE;
};

// One direction of the blur from the source draw port into the target.
void DrawBlurPass(const SBlurPass &bp, CDrawPort *pdpSource, CDrawPort *pdpTarget, BOOL bHorizontal) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  CCanvas *pcvSource = pdpSource->dp_pcvCanvas;
  const INDEX iTexture = pcvSource->GetTextureHandle();
  const Vector4f vMapping = renGetDrawPortTexMapping(pdpSource);
  const FLOAT fTW = (FLOAT)pcvSource->cv_pixWidth, fTH = (FLOAT)pcvSource->cv_pixHeight;
  gfxPushDrawPort(pdpTarget, 0);
  renSetFullScreenPassStates();
  pgd->SetProgram(GFX_PIXEL_PROG, bp.bp_iProgram);
  Vector4f avConstants[4];
  // The step is one texel of the whole source canvas, not of the draw port's rectangle, because
  // texture coordinates span the canvas.
  avConstants[0] = bHorizontal ? Vector4f(1.0f / fTW, 0, 0, 0) : Vector4f(0, 1.0f / fTH, 0, 0);
  for (INDEX i = 0; i < bp.ctConstants; i++) avConstants[1 + i] = bp.bp_avConstants[i];
  if (bp.bp_bDepth) {
    // The depth follows the image's screen position, whatever canvas holds it.
    const FLOAT fSW = (FLOAT)std::max<PIX>(pdpSource->GetFullWidth(), 1);
    const FLOAT fSH = (FLOAT)std::max<PIX>(pdpSource->GetFullHeight(), 1);
    // Scale and offset from canvas coordinates to 0..1 across the source rectangle. With a canvas
    // 1920 wide and a rectangle 960 wide from column 480, x is scaled by 2 and moved by -0.5, so
    // 0.25 becomes 0 and 0.75 becomes 1. It has to be set per pass, as the two passes read
    // different canvases.
    avConstants[3] = Vector4f(fTW / fSW, fTH / fSH, -(FLOAT)pdpSource->dp_slFullLeft / fSW,
                              -(FLOAT)pdpSource->dp_slFullTop / fSH);
  }
  pgd->SetPixelProgramConstantsF(0, 1 + bp.ctConstants, &avConstants[0].x);
  pgd->SetTexture(0, iTexture, FALSE);
  pgd->SetTextureWrapping(0, GFX_CLAMP, GFX_CLAMP, GFX_CLAMP);
  pgd->SetTextureFiltering(0, renCanFilterFormat(pcvSource->GetFormat()) ? GFX_BILINEAR : GFX_NEAREST, 1, 0.0f);
  renDrawScreenQuad(vMapping);
  gfxPopViewTransform(0);
}

}  // namespace

INDEX renBlurDrawPort(const Vector4f &vParams, CDrawPort *pdpSource, CDrawPort *pdpTarget, BOOL bReducedResolution) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  // A null target means blurring in place.
  if (pdpTarget == nullptr) pdpTarget = pdpSource;
  if (pgd == nullptr || pdpSource == nullptr || pdpSource->dp_pcvCanvas == nullptr ||
      pdpTarget->dp_pcvCanvas == nullptr) {
    return 0;
  }
  const PIX pixSW = pdpSource->GetFullWidth(), pixSH = pdpSource->GetFullHeight();
  const PIX pixTW = pdpTarget->GetFullWidth(), pixTH = pdpTarget->GetFullHeight();
  if (pixSW <= 0 || pixSH <= 0 || pixTW <= 0 || pixTH <= 0) return 0;
  // Only a copy: into another draw port it still has to arrive.
  auto CopyOnly = [&]() -> INDEX {
    // In place there is nothing to copy, yet the result is still 1.
    if (pdpTarget != pdpSource) pgd->CopyDrawPort(pdpSource, pdpTarget, TRUE);
    return 1;
  };
  if (!shaDeviceMakesPrograms() || gfx_iPixelProgramVersion < 30) return CopyOnly();
  // A value read from a file may be anything, NaN too.
  efx_fBlurPrecision = efx_fBlurPrecision >= 1e-5f ? std::min(efx_fBlurPrecision, 0.01f) : 1e-5f;

  SBlurPass bp;
  INDEX iLevel = 0;
  if (vParams.y > 0.0f) {
    // Depth mode: the focus blur reads the scene's depth at stage 2.
    const INDEX iDepth = renGetDepthTexture();
    CCanvas *pcvDepth = renGetDepthTextureCanvas();
    if (!renIsDepthTextureAvailable() || iDepth == 0 || pcvDepth == nullptr) return CopyOnly();
    bp.bp_iProgram = ren_epEffectPrograms.ep_iDepthBlurPS;
    bp.bp_bDepth = TRUE;
    bp.bp_avConstants[0] = vParams;
    bp.bp_avConstants[1] = Vector4f(0.5f / (FLOAT)std::max<PIX>(pcvDepth->cv_pixWidth, 1),
                                    0.5f / (FLOAT)std::max<PIX>(pcvDepth->cv_pixHeight, 1), 0, 0);
    // Only two of the three are filled here; DrawBlurPass supplies the third from its source.
    bp.ctConstants = 3;
    // DrawBlurPass binds stage 0 alone, so the depth texture set here serves both directions.
    pgd->SetTexture(2, iDepth, FALSE);
    pgd->SetTextureWrapping(2, GFX_CLAMP, GFX_CLAMP, GFX_CLAMP);
    pgd->SetTextureFiltering(2, GFX_NEAREST, 1, 0.0f);
  } else {
    FLOAT fRadius = vParams.x;
    if (!(fRadius > 0.0f)) return CopyOnly();
    if (bReducedResolution) {
      iLevel = renGetBlurReductionLevel(fRadius, efx_fBlurPrecision);
      // The image shrinks by the same factor, so the blur keeps its visible width: radius 10 at
      // level 2 becomes 2.5 on a quarter-size image.
      fRadius /= (FLOAT)(1 << iLevel);
    }
    const SGaussianKernel gk = renGetGaussianKernel(fRadius, efx_fBlurPrecision);
    // A single sample means a neighbour's weight already lies within the precision, as with radius
    // 0.2 at 0.001, so a copy looks the same.
    if (gk.gk_ctSamples < 2) return CopyOnly();
    bp.bp_iProgram = renGetGaussianBlurProgram(gk.gk_ctSamples);
    bp.bp_avConstants[0] = Vector4f(gk.gk_fK, gk.gk_fNormalization, (FLOAT)gk.gk_ctSamples, 0);
    bp.ctConstants = 1;
  }
  // Checked before any canvas is leased, while the image can still be passed on as a copy. Past
  // this point a failed lease returns 0 and leaves the target as it was.
  if (bp.bp_iProgram == 0 || !pgd->CompileProgram(bp.bp_iProgram, FALSE) ||
      !pgd->CompileProgram(ren_epEffectPrograms.ep_iScreenQuadVS, FALSE)) {
    return CopyOnly();
  }

  // The working size: the smaller of source and target, reduced by the level.
  const GfxColorFormat gcf = pdpSource->dp_pcvCanvas->GetFormat();
  // A 1920 x 1080 source and a 960 x 540 target at level 2 give 240 x 135. The lower bound of 1
  // keeps a tiny image from vanishing in the shift.
  const PIX pixW = std::max<PIX>(std::min(pixSW, pixTW) >> iLevel, 1);
  const PIX pixH = std::max<PIX>(std::min(pixSH, pixTH) >> iLevel, 1);
  const ULONG ulKey = ((ULONG)gcf ^ ((ULONG)pixW | ((ULONG)pixH << 16))) ^ REN_LEASEKEY_BLURTEMP;
  CCanvas *pcvTemp = LeaseBlurCanvas(ulKey, pixW, pixH, gcf);
  if (pcvTemp == nullptr) return 0;
  const BOOL bSameSize = pixW == pixTW && pixH == pixTH;
  // A canvas that is no texture (a window's) cannot be sampled: the blur
  // reads a copy of it.
  const BOOL bCopyFirst = iLevel >= 1 || pdpSource->dp_pcvCanvas->GetTextureHandle() == 0;
  CCanvas *pcvSecond = nullptr;
  if (bCopyFirst || !bSameSize) {
    // The inverted key differs from the first in every bit, so the lease is a separate one: a pass
    // must not read the canvas it draws into.
    pcvSecond = LeaseBlurCanvas(~ulKey, pixW, pixH, gcf);
    if (pcvSecond == nullptr) return 0;
  }

  // Ends at 2 for a direct blur, 3 with a copy either before or after it, and 4 with both.
  INDEX ctPasses = 0;
  CDrawPort *pdpFirst = pdpSource;
  if (bCopyFirst) {
    // This copy also does the reduction, as the second canvas has the working size.
    pgd->CopyDrawPort(pdpSource, pcvSecond->cv_pdpDrawPort, TRUE);
    pdpFirst = pcvSecond->cv_pdpDrawPort;
    ctPasses++;
  }
  DrawBlurPass(bp, pdpFirst, pcvTemp->cv_pdpDrawPort, TRUE);
  ctPasses++;
  if (bSameSize) {
    // Target and source may be the same here, because the horizontal pass has already moved the
    // image into the temporary canvas.
    DrawBlurPass(bp, pcvTemp->cv_pdpDrawPort, pdpTarget, FALSE);
    ctPasses++;
  } else {
    // The second canvas can be overwritten even when it held the first copy, since the horizontal
    // pass has finished reading it.
    DrawBlurPass(bp, pcvTemp->cv_pdpDrawPort, pcvSecond->cv_pdpDrawPort, FALSE);
    pgd->CopyDrawPort(pcvSecond->cv_pdpDrawPort, pdpTarget, TRUE);
    ctPasses += 2;
  }
  return ctPasses;
}

INDEX renBlurDrawPortRadius(FLOAT fRadius, CDrawPort *pdpSource, CDrawPort *pdpTarget, BOOL bReducedResolution) {
  // The zero in y selects the plain radius mode.
  return renBlurDrawPort(Vector4f(fRadius, 0, 0, 0), pdpSource, pdpTarget, bReducedResolution);
}

INDEX gfxBlurDrawPort(const Box2f &boxRect, FLOAT fRadius) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  CDrawPort *pdp = pgd != nullptr ? pgd->gd_pdpCurrent : nullptr;
  // An infinite radius would pass the test for being above 0 in renBlurDrawPort, so it is stopped
  // here along with NaN.
  if (pdp == nullptr || !std::isfinite(fRadius)) return 0;
  const FLOAT fW = (FLOAT)pdp->GetFullWidth(), fH = (FLOAT)pdp->GetFullHeight();
  if (!std::isfinite(boxRect.x0) || !std::isfinite(boxRect.y0) || !std::isfinite(boxRect.x1) ||
      !std::isfinite(boxRect.y1)) {
    return 0;
  }
  // The rectangle is cut to the draw port and then widened to whole pixels: 10.2 to 20.1 becomes
  // 10 to 21. One lying wholly outside collapses to nothing and is turned away below.
  const FLOAT fX0 = std::floor(std::clamp(boxRect.x0, 0.0f, fW)), fY0 = std::floor(std::clamp(boxRect.y0, 0.0f, fH));
  const FLOAT fX1 = std::ceil(std::clamp(boxRect.x1, 0.0f, fW)), fY1 = std::ceil(std::clamp(boxRect.y1, 0.0f, fH));
  if (!(fX1 > fX0) || !(fY1 > fY0)) return 0;
  CDrawPort dpRect;
  pdp->GetSubDrawPort(dpRect, Box2l((SLONG)fX0, (SLONG)fY0, (SLONG)fX1, (SLONG)fY1));
  // Push and pop bracket the blur, which draws through other draw ports, so that the caller's is
  // current again afterwards.
  gfxPushDrawPort(nullptr, 0);
  const INDEX ctPasses = renBlurDrawPortRadius(fRadius, &dpRect, nullptr, FALSE);
  gfxPopViewTransform(0);
  return ctPasses;
}
