/*
 * Advances a height field by one wave step per change of the project's clock and turns the result
 * into a bump map. Distortions collect in an array between steps; Step draws them into the newest
 * height map, runs the wave pass from the two latest maps into the third, resolves that one into
 * the bump map and rotates the maps' roles. The canvases are leased anew on each step under keys
 * made from the rippler's serial number, so a step must cope with maps that are missing or just
 * created. The distortion capacity is one global shared by the ripplers.
 */
#include "ProcRender/WaterRippler/WaterRippler.h"
#include "ProcRender/WaterRippler/WaterRipplerPasses.h"
#include "ProcRender/WaterRippler/WaterRipplerServices.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Base/Memory/ObjectSerial.h"
#include "Engine/Graphics/Buffers/GfxLeasing.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Texture/Kinds/CanvasTexture.h"
#include "Engine/Graphics/Texture/Texture.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/RenCmds/Surroundings/TextureCanvasLease.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Project/Running/ProjectTimer.h"
#include <algorithm>
#include <cmath>

INDEX wtr_ctMaxSources = 50;

// Lease keys: the rippler's serial number plus these.
#define WTR_KEY_BUMPMAP 3
// Keys 0 to 2 belong to the height maps in Step, so a further key must differ from those as well
// as from 3 and 6.
#define WTR_KEY_COPY 6
// Seconds a height map stays leased without a step.
#define WTR_LEASE_TIME 1.0f
// Level 0.5 in red: flat water (and a flat normal in the bump map).
#define WTR_FLAT_COLOR 0xFF808000UL

// Only the height is resolved here. Sizes outside the range stay as read, and GetMapSize clamps
// them when they are used.
void CWaterRipplerParams::mdPostRead(void) {
  if (dsp_slBumpMapHeight == -1) dsp_slBumpMapHeight = dsp_slBumpMapWidth;
}

void CWaterRipplerParams::mdPostChange(CMetaPointer, CMetaPointer) {
  // A NaN fails every comparison and takes the low end.
  dsp_fWaveSpeed = dsp_fWaveSpeed >= 0.0f ? dsp_fWaveSpeed : 0.0f;
  dsp_fDampingFactor = dsp_fDampingFactor >= 0.0f ? dsp_fDampingFactor : 0.0f;
  // The test for at least 0 comes before std::min, so a NaN never reaches it.
  dsp_fRainDensity = dsp_fRainDensity >= 0.0f ? std::min(dsp_fRainDensity, 1.0f) : 0.0f;
  dsp_fRainPower = dsp_fRainPower >= 0.0f ? std::min(dsp_fRainPower, 1.0f) : 0.0f;
  dsp_slBumpMapWidth = std::clamp<SLONG>(dsp_slBumpMapWidth, WTR_MIN_MAPSIZE, WTR_MAX_MAPSIZE);
  dsp_slBumpMapHeight = std::clamp<SLONG>(dsp_slBumpMapHeight, WTR_MIN_MAPSIZE, WTR_MAX_MAPSIZE);
}

CWaterRippler::CWaterRippler() : wr_ulSerial(memNewObjectSerial()) {}
CWaterRippler::~CWaterRippler() = default;

// Until the capacity is reached records are appended and the wraparound index stays put. After
// that the array is a ring, and the index names the record to replace next.
void CWaterRippler::AddDistortion(const Vector2f &vPosition, const Vector2f &vRadius, FLOAT fStrength) {
  wtr_ctMaxSources = std::clamp<INDEX>(wtr_ctMaxSources, 1, 999);
  SWaterDistortion wd;
  wd.wd_fStrength = fStrength;
  wd.wd_vRadius = vRadius;
  wd.wd_vPosition = vPosition;
  if (wr_avDistortions.Count() < wtr_ctMaxSources) {
    wr_avDistortions.Push() = wd;
    return;
  }
  // The array may hold more than a lowered capacity; wrap within both.
  const INDEX ctSlots = std::min<INDEX>(wr_avDistortions.Count(), wtr_ctMaxSources);
  // The index can be stale when the capacity was lowered. With 50 pending and a capacity of 10,
  // slots 0 to 9 are rewritten in turn, while 10 to 49 wait unchanged for the next step.
  if (wr_iDistortionWraparound < 0 || wr_iDistortionWraparound >= ctSlots) wr_iDistortionWraparound = 0;
  wr_avDistortions[wr_iDistortionWraparound] = wd;
  wr_iDistortionWraparound = (wr_iDistortionWraparound + 1) % wtr_ctMaxSources;
}

FLOAT CWaterRippler::GetDamping(FLOAT fDampingFactor, FLOAT fAverage) { return std::exp(-fDampingFactor * fAverage); }

FLOAT CWaterRippler::GetWaveConstant(FLOAT fWaveSpeed, FLOAT fAverage, const Vector3f &vExtent, SLONG slWidth) {
  // A width below 1 counts as 1, which keeps the texel size from dividing by 0.
  const FLOAT fW = (FLOAT)std::max<SLONG>(slWidth, 1);
  const FLOAT c = fWaveSpeed * fWaveSpeed * fAverage * fAverage / ((vExtent.z / fW) * (vExtent.x / fW));
  // A flat box divides by 0; NaN keeps the water still.
  if (std::isnan(c)) return 0.0f;
  // The explicit 2D wave scheme is stable only up to c = 0.5. At 0.4999 the centre weight 2 - 4c
  // used by the wave pass is still just positive, 0.0004. Infinity from a flat box ends at this
  // bound too.
  return std::clamp(c, 0.0f, 0.4999f);
}

// Step and ApplyDistortion both take the size from here, so the quads are laid out for the same
// size as the leased maps.
void CWaterRippler::GetMapSize(PIX &pixW, PIX &pixH) const {
  // A record from a file has not passed the edit clamp.
  const SLONG slW = wr_dspParams.dsp_slBumpMapWidth;
  // The -1 has to be resolved before the clamp, which would turn it into 16.
  const SLONG slH = wr_dspParams.dsp_slBumpMapHeight == -1 ? slW : wr_dspParams.dsp_slBumpMapHeight;
  pixW = std::clamp<SLONG>(slW, WTR_MIN_MAPSIZE, WTR_MAX_MAPSIZE);
  pixH = std::clamp<SLONG>(slH, WTR_MIN_MAPSIZE, WTR_MAX_MAPSIZE);
}

// Lease values 0 and -1 both count as no lease and give null, which callers must check.
static CCanvas *LeasedCanvas(ULONG ulLease) {
  return ulLease != 0 && ulLease != (ULONG)-1 ? CGfxLeasingEnvironment::FindFreeLease(ulLease) : nullptr;
}

static void ClearCanvas(CCanvas *pcv, COLOR col) {
  if (pcv == nullptr || pcv->cv_pdpDrawPort == nullptr) return;
  CDrawPortScope dps;
  gfxBeginDrawingToDrawPort(dps, pcv->cv_pdpDrawPort, GFX_DRAW_2D);
  gfx_pGfxDevice->Clear(1, 0, 0, -1, -1, col, 1.0f, 0);
}

// Draws a quad centred on the position, with the sprite stretched over it. The target and the
// blend, depth and cull states are the caller's to set, as Step does before its loop.
void CWaterRippler::ApplyDistortion(CCanvas *pcvCopy, FLOAT fStrength, const Vector2f &vRadius,
                                    const Vector2f &vPosition, const Vector3f &vExtent) {
  const SWaterRipplerResources &wrr = prc_wrrWaterRippler;
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr || pcvCopy == nullptr || wrr.wrr_iDisruptorVS == 0 || wrr.wrr_iDisruptorPS == 0) return;
  PIX pixW = 0, pixH = 0;
  GetMapSize(pixW, pixH);
  const FLOAT fW = (FLOAT)pixW, fH = (FLOAT)pixH;
  const INDEX iAxis = std::clamp<INDEX>(wr_iHeightAxis, 0, 2);
  const FLOAT fExtentV = iAxis == 0 ? vExtent.x : (iAxis == 1 ? vExtent.y : vExtent.z);
  // Positions of any value wrap onto the map; radii that are not positive
  // (or a flat box) draw nothing.
  const FLOAT fHalfU = vRadius.x * fW / vExtent.x, fHalfV = vRadius.y * fH / fExtentV;
  // Half sizes are in texels: a radius of 1.5 on a box 16 wide with 64 texels gives 6. The negated
  // comparisons also reject NaN, and the finite test rejects the infinity of a zero extent.
  if (!(fHalfU > 0.0f) || !(fHalfV > 0.0f) || !std::isfinite(fHalfU) || !std::isfinite(fHalfV)) return;
  if (!std::isfinite(vPosition.x) || !std::isfinite(vPosition.y)) return;
  // Subtracting the floor wraps negative values as well: 2.15 becomes 0.15 and -0.2 becomes 0.8.
  const FLOAT fU = vPosition.x - std::floor(vPosition.x), fV = vPosition.y - std::floor(vPosition.y);
  const FLOAT fCX = fU * fW, fCY = fV * fH;
  const FLOAT fX0 = fCX - fHalfU, fX1 = fCX + fHalfU, fY0 = fCY - fHalfV, fY1 = fCY + fHalfV;
  const Vector2f avPos[4] = {Vector2f(fX0, fY0), Vector2f(fX0, fY1), Vector2f(fX1, fY1), Vector2f(fX1, fY0)};
  static const Vector2f avSprite[4] = {Vector2f(0, 0), Vector2f(0, 1), Vector2f(1, 1), Vector2f(1, 0)};
  // Corners divided by the map's size, so a drawn pixel reads the height at its own place in the
  // copy.
  const Vector2f avSource[4] = {Vector2f(fX0 / fW, fY0 / fH), Vector2f(fX0 / fW, fY1 / fH),
                                Vector2f(fX1 / fW, fY1 / fH), Vector2f(fX1 / fW, fY0 / fH)};
  pgd->SetTexture(0, wrr.wrr_iDisruptionSprite, FALSE);
  pgd->SetTextureFiltering(0, GFX_BILINEAR, 1, 0.0f);
  pgd->SetTextureWrapping(0, GFX_CLAMP, GFX_CLAMP, GFX_CLAMP);
  // The copy is read because the newest map is the target, and sampling a texture while drawing
  // into it is undefined in GL.
  pgd->SetTexture(1, pcvCopy->GetTextureHandle(), FALSE);
  pgd->SetTextureFiltering(1, GFX_BILINEAR, 1, 0.0f);
  pgd->SetTextureWrapping(1, GFX_REPEAT, GFX_REPEAT, GFX_REPEAT);
  pgd->SetProgram(GFX_VERTEX_PROG, wrr.wrr_iDisruptorVS);
  pgd->SetProgram(GFX_PIXEL_PROG, wrr.wrr_iDisruptorPS);
  pgd->SetMatrixConstants(GFX_MODELVIEWPROJ, 0);
  const FLOAT afStrength[4] = {fStrength, 0.0f, 0.0f, 0.0f};
  pgd->SetPixelProgramConstantsF(0, 1, afStrength);
  pgd->ResetStreams(0xFFFF);
  pgd->SetStreamFromMemory(0, avPos, GFX_FLOAT2, sizeof(avPos), sizeof(Vector2f));
  pgd->SetStreamFromMemory(1, avSprite, GFX_FLOAT2, sizeof(avSprite), sizeof(Vector2f));
  pgd->SetStreamFromMemory(2, avSource, GFX_FLOAT2, sizeof(avSource), sizeof(Vector2f));
  pgd->DrawPrimitives(GFX_QUADS, 1, 0);
}

void CWaterRippler::Step(void) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  CCanvasTexture *pctBump = dynamic_cast<CCanvasTexture *>(wr_ptxBumpMap.Get());
  if (pgd == nullptr || pctBump == nullptr) return;
  PIX pixW = 0, pixH = 0;
  GetMapSize(pixW, pixH);
  // The bump map is leased and stored in the output texture ahead of the timer and pause tests, so
  // the texture has its canvas even when no wave step follows.
  const ULONG ulBump = renLeaseTextureCanvas(wr_ulSerial + WTR_KEY_BUMPMAP, pixW, pixH, TRUE, GFX_RGB8,
                                             GFX_FORMAT_NONE, 1, 0.0f, nullptr);
  CCanvas *pcvBump = LeasedCanvas(ulBump);
  pctBump->tx_iCanvasLeaseKind = (INDEX)ulBump;
  pctBump->tx_iCanvas = pcvBump != nullptr ? 1 : 0;
  if (pcvBump == nullptr) return;

  if (prjGetCurrentTimer() == nullptr) {
    ClearCanvas(pcvBump, WTR_FLAT_COLOR);
    return;
  }

  // The target A, the map one step ago B and the one before C.
  const INDEX i = std::clamp<INDEX>(wr_iBuffer, 0, 2);
  // With i = 0 the target is map 1, B is 0 and C is 2. The next step has i = 1: target 2, B 1 and
  // C 0, so the oldest map is the one overwritten.
  const INDEX aiKeys[3] = {(i + 1) % 3, i, (i + 2) % 3};
  CCanvas *apcv[3] = {};
  BOOL abCreated[3] = {};
  for (INDEX k = 0; k < 3; k++) {
    const ULONG ulLease = renLeaseTextureCanvas(wr_ulSerial + (ULONG)aiKeys[k], pixW, pixH, FALSE, GFX_R16F,
                                                GFX_FORMAT_NONE, 1, WTR_LEASE_TIME, &abCreated[k]);
    apcv[k] = LeasedCanvas(ulLease);
  }
  CCanvas *pcvA = apcv[0], *pcvB = apcv[1], *pcvC = apcv[2];

  // A paused game keeps the last bump map.
  const Time tmNow = prjGetCurrentTime();
  // Any change of time counts as a step, a clock set back included.
  if (tmNow == wr_tmLast) return;
  wr_tmLast = tmNow;
  const FLOAT fStep = prjGetTimeStep();
  // The first step seeds the average with its own length, as averaging from -1 would give a
  // negative start.
  if (wr_fAverageStep == -1.0f) wr_fAverageStep = fStep;
  // The average moves by 1/25 of the difference: from 0.04 a step of 0.09 takes it to 0.042. This
  // keeps one long frame from jolting the wave constant.
  wr_fAverageStep = wr_fAverageStep - (wr_fAverageStep - fStep) / 25.0f;
  wr_iBuffer = (i + 1) % 3;

  if (pcvA == nullptr || pcvB == nullptr || pcvC == nullptr) return;
  // A new target A needs no clearing, since the wave pass covers it whole. B and C are read, so
  // their contents must be valid.
  if (gfx_ulResetCounter != wr_ulResetCount || abCreated[1] || abCreated[2]) {
    ClearCanvas(pcvB, WTR_FLAT_COLOR);
    ClearCanvas(pcvC, WTR_FLAT_COLOR);
  }
  wr_ulResetCount = gfx_ulResetCounter;

  const Vector3f vExtent = wr_boxRelative.Max() - wr_boxRelative.Min();
  const INDEX iAxis = std::clamp<INDEX>(wr_iHeightAxis, 0, 2);
  const FLOAT fExtentV = iAxis == 0 ? vExtent.x : (iAxis == 1 ? vExtent.y : vExtent.z);
  const CWaterRipplerParams &dsp = wr_dspParams;
  if (dsp.dsp_fRainDensity > 0.0f) {
    // The count grows with step length and map area. At 1/30 s, density 1 and 64 x 64 texels the
    // product is 13.65 before the random factor; a factor of 0.5 gives 6 drops.
    const FLOAT fDrops = mthRndF() * fStep * dsp.dsp_fRainDensity * (FLOAT)pixW * (FLOAT)pixH * 0.1f;
    // Drops past the array's capacity would only overwrite each other.
    const INDEX ctDrops = fDrops > 0.0f ? (INDEX)std::min(fDrops, 999.0f) : 0;
    for (INDEX iDrop = 0; iDrop < ctDrops; iDrop++) {
      const FLOAT fU = mthRndF(), fV = mthRndF();
      // The radius is one texel on each axis, so a raindrop covers a quad of 2 x 2 texels.
      AddDistortion(Vector2f(fU, fV), Vector2f(vExtent.x / (FLOAT)pixW, fExtentV / (FLOAT)pixH), dsp.dsp_fRainPower);
    }
  }

  if (wr_avDistortions.Count() > 0) {
    const ULONG ulCopy = renLeaseTextureCanvas(wr_ulSerial + WTR_KEY_COPY, pixW, pixH, FALSE, GFX_R16F,
                                               GFX_FORMAT_NONE, 1, WTR_LEASE_TIME, nullptr);
    CCanvas *pcvCopy = LeasedCanvas(ulCopy);
    if (pcvCopy != nullptr && pcvB->cv_pdpDrawPort != nullptr && pcvCopy->cv_pdpDrawPort != nullptr) {
      CDrawPortScope dps;
      gfxBeginDrawingToDrawPort(dps, pcvB->cv_pdpDrawPort, GFX_DRAW_2D);
      pgd->CopyDrawPort(pcvB->cv_pdpDrawPort, pcvCopy->cv_pdpDrawPort, FALSE);
      pgd->SetDrawPort(pcvB->cv_pdpDrawPort, 0);
      pgd->DisableDepthTest();
      pgd->DisableAlphaBlend();
      pgd->SetCullFace(GFX_NONE);
      for (INDEX iDistortion = 0; iDistortion < wr_avDistortions.Count(); iDistortion++) {
        const SWaterDistortion &wd = wr_avDistortions[iDistortion];
        ApplyDistortion(pcvCopy, wd.wd_fStrength, wd.wd_vRadius, wd.wd_vPosition, vExtent);
      }
    }
    // Pending records are dropped even when no copy canvas was available, so they do not pile up
    // over steps.
    wr_avDistortions.PopAll();
    wr_iDistortionWraparound = 0;
  }

  const FLOAT fDamping = GetDamping(dsp.dsp_fDampingFactor, wr_fAverageStep);
  const FLOAT fWave = GetWaveConstant(dsp.dsp_fWaveSpeed, wr_fAverageStep, vExtent, pixW);
  CTexture *ptxShore = const_cast<Ptr<CTexture> &>(dsp.dsp_ptxShoreMap).Get();
  const INDEX iShore = ptxShore != nullptr ? ptxShore->GetGfxTexture() : 0;
  const INDEX iFlat = prc_wrrWaterRippler.wrr_iFlatTexture;
  // Flat texture stands in for a map created in this call, so distortions drawn into a new B do
  // not enter this step's waves.
  const INDEX iB = abCreated[1] ? iFlat : pcvB->GetTextureHandle();
  const INDEX iC = abCreated[2] ? iFlat : pcvC->GetTextureHandle();
  // Without a wave pass A holds no new heights, so the bump map keeps its last picture.
  if (!renWaterRipplerStep(pcvA->cv_pdpDrawPort, iB, iC, iShore, fDamping, fWave)) return;
  renWaterRipplerResolve(pcvBump->cv_pdpDrawPort, pcvA->GetTextureHandle(), pixW, pixH);
}
