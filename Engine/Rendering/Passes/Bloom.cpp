/*
 * Shrinks the source image into the small bloom canvas in one or two passes and blurs it there.
 * The pre-pass checks its programs, leases the canvases and picks the route; both routes draw
 * through the same downsampling helper. The caller's bloom program runs only in the pass that
 * reads the source, while a second pass merely shrinks the result.
 */
#include "Engine/Rendering/Passes/Bloom.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/Passes/FullScreenPass.h"
#include "Engine/Rendering/Passes/GaussianBlur.h"
#include "Engine/Rendering/Passes/SampleOffsets.h"
#include "Engine/Rendering/ProgramServices/EffectPrograms.h"
#include "Engine/Rendering/RenCmds/Surroundings/TextureCanvasLease.h"
#include <algorithm>

BOOL efx_bBloomHQ = FALSE;

static constexpr SDeclRecord _adrBloom[] = {
  MD_GLOBAL(efx_bBloomHQ, "BOOL").Flags(MDGF_CONSOLEVAR | MDGF_CONSOLEMARK),
};
MD_DECLARE_BLOCK("Engine", "Rendering/Bloom", _adrBloom);

#define BLOOM_LEASE_TIME 1.0f

BOOL renBloomUsesQuarterCanvas(PIX pixSourceWidth, PIX pixSourceHeight) {
  // The division drops the remainder: 1920 x 1080 gives 480 x 270 and qualifies, 1024 x 768 gives
  // 256 x 192 and does not. One side above 256 is enough.
  return efx_bBloomHQ && (pixSourceWidth / 4 > REN_BLOOM_SIZE || pixSourceHeight / 4 > REN_BLOOM_SIZE);
}

// One downsampling pass from the source into the target with the program:
// the 4 x 4 (or 2 x 2) offsets for the target's size, the source's guarded
// coordinates.
static void DrawDownsample(CDrawPort *pdpSource, CDrawPort *pdpTarget, INDEX iProgram, BOOL b2x2) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  CCanvas *pcvSource = pdpSource->dp_pcvCanvas;
  const PIX pixW = pdpTarget->GetFullWidth(), pixH = pdpTarget->GetFullHeight();
  Vector4f avOffsets[REN_SAMPLE_OFFSETS];
  // The 2 x 2 offsets are worked out from the source canvas's size alone, the 4 x 4 ones also from
  // the target's.
  if (b2x2) {
    renGetSampleOffsets2x2(pcvSource->cv_pixWidth, pcvSource->cv_pixHeight, avOffsets);
  } else {
    renGetSampleOffsets4x4(pdpSource, pixW, pixH, avOffsets);
  }
  gfxPushDrawPort(pdpTarget, 0);
  renSetFullScreenPassStates();
  pgd->SetProgram(GFX_PIXEL_PROG, iProgram);
  renSetSampleOffsets(avOffsets);
  pgd->SetTexture(0, pcvSource->GetTextureHandle(), FALSE);
  pgd->SetTextureWrapping(0, GFX_CLAMP, GFX_CLAMP, GFX_CLAMP);
  // Each sample reads a single texel; the averaging is left to the program and its offsets.
  pgd->SetTextureFiltering(0, GFX_NEAREST, 1, 0.0f);
  renDrawScreenQuad(renGetGuardedUVTransform(pdpSource));
  gfxPopViewTransform(0);
}

CDrawPort *renBloomPrePass(CDrawPort *pdpSource, INDEX iBloomDownsamplePS, FLOAT fBloomRadius, INDEX &ctPasses) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr || pdpSource == nullptr || pdpSource->dp_pcvCanvas == nullptr) return nullptr;
  // The programs are checked before anything is leased or drawn, so a failure here costs no pass.
  if (iBloomDownsamplePS == 0 || !pgd->CompileProgram(iBloomDownsamplePS, FALSE)) return nullptr;
  if (!pgd->CompileProgram(ren_epEffectPrograms.ep_iScreenQuadVS, FALSE)) return nullptr;
  CCanvas *pcvBloom = renGetLeasedCanvas(renLeaseTextureCanvas(REN_LEASEKEY_BLOOM, REN_BLOOM_SIZE, REN_BLOOM_SIZE,
                                                               FALSE, GFX_RGBA16F, GFX_FORMAT_NONE, 1,
                                                               BLOOM_LEASE_TIME, nullptr));
  if (pcvBloom == nullptr) return nullptr;
  CDrawPort *pdpBloom = pcvBloom->cv_pdpDrawPort;

  const PIX pixSW = pdpSource->GetFullWidth(), pixSH = pdpSource->GetFullHeight();
  CCanvas *pcvQuarter = nullptr;
  if (renBloomUsesQuarterCanvas(pixSW, pixSH)) {
    // Only one side has to be large, so the other may divide to zero: 2000 x 3 would give 500 x 0
    // and is raised to 500 x 1.
    const PIX pixQW = std::max<PIX>(pixSW / 4, 1), pixQH = std::max<PIX>(pixSH / 4, 1);
    // The size is part of the key, unlike for the bloom canvas, whose size is fixed.
    pcvQuarter = renGetLeasedCanvas(renLeaseTextureCanvas(renMakeLeaseKey(pixQW, pixQH, REN_LEASEKEY_BLOOMTEMP),
                                                          pixQW, pixQH, FALSE, GFX_RGBA16F, GFX_FORMAT_NONE, 1,
                                                          BLOOM_LEASE_TIME, nullptr));
  }
  // When the quarter canvas could not be leased, the direct pass below takes over.
  if (pcvQuarter != nullptr) {
    CDrawPort *pdpQuarter = pcvQuarter->cv_pdpDrawPort;
    // Exposure and threshold are applied here, so the second pass must use a plain program or the
    // threshold would be subtracted twice.
    DrawDownsample(pdpSource, pdpQuarter, iBloomDownsamplePS, FALSE);
    ctPasses++;
    // A quarter of 480 x 270 stays within 512 and takes 2 x 2 samples; 640 x 360 exceeds it and
    // takes 4 x 4.
    const BOOL b4x4 = pcvQuarter->cv_pixWidth > 2 * REN_BLOOM_SIZE || pcvQuarter->cv_pixHeight > 2 * REN_BLOOM_SIZE;
    const INDEX iProgram = b4x4 ? ren_epEffectPrograms.ep_iDownsample4x4PS : ren_epEffectPrograms.ep_iDownsample2x2PS;
    // The quarter pass is already drawn and counted when this gives up, so ctPasses can have grown
    // although null is returned.
    if (iProgram == 0 || !pgd->CompileProgram(iProgram, FALSE)) return nullptr;
    DrawDownsample(pdpQuarter, pdpBloom, iProgram, !b4x4);
    ctPasses++;
  } else {
    DrawDownsample(pdpSource, pdpBloom, iBloomDownsamplePS, FALSE);
    ctPasses++;
  }
  // The blur reports how many passes it drew, and its result is in the same bloom canvas.
  ctPasses += renBlurDrawPortRadius(fBloomRadius, pdpBloom, nullptr, FALSE);
  return pdpBloom;
}
