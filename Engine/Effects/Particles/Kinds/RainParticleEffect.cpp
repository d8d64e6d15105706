#include "Engine/Effects/Particles/Kinds/RainParticleEffect.h"
#include "Engine/Effects/Instances/EffectInstance.h"
#include "Engine/Effects/Instances/ParticleFrameContext.h"
#include "Engine/Effects/Instances/ParticleQuadSink.h"
#include "Engine/Effects/Instances/ParticleRendering.h"
#include "Engine/Base/Color/ColorFunctions.h"
#include "Engine/Base/Math/Euler.h"
#include "Engine/Base/Math/Inverse.h"
#include "Engine/Base/Math/Projection.h"
#include "Engine/Base/Math/Random.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Graphics/Shader/Materials/ShaderPreset.h"
#include "Engine/Graphics/Device/GfxDeviceGlobals.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/Particles/ParticleBatch.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include "Engine/Rendering/WorldDepth.h"
#include <algorithm>
#include <cmath>

// A map side beyond this many pixels is not baked (content sets the area
// and the pixel size).
#define RPE_MAX_MAP_SIDE 8192
// Below this a rain box has no height worth a projection.
#define RPE_MIN_EXTENT 1e-4f

CDataType *CRainParticleEffectInstance::mdGetDataType(void) const { return mdTypeOf<CRainParticleEffectInstance>(); }

void CRainParticleEffectInstance::Initialize(CParticleEffect &pe, const Box3f &boxAbs) {
  CRainParticleEffect *prpe = dynamic_cast<CRainParticleEffect *>(&pe);
  if (prpe != nullptr) prpe->rpe_boxRainAbs = boxAbs;
}

CDataType *CRainParticleEffect::mdGetDataType(void) const { return mdTypeOf<CRainParticleEffect>(); }

CRainParticleEffect::~CRainParticleEffect() {
  rpe_auwHeightMap.Clear();
  rpe_ptxHeightTexture = nullptr;
}

INDEX CRainParticleEffect::GetParticleCount(CParticleEffectInstance &) {
  const SQUAD sq = (SQUAD)rpe_ctDropsPerLength * rpe_ctDropsPerLength;
  return (INDEX)std::min<SQUAD>(sq, 0x7FFFFFFF);
}

BOOL CRainParticleEffect::HasUsableHeightMap(void) const {
  if (rpe_iHeightMapSizeX <= 0 || rpe_iHeightMapSizeZ <= 0) return FALSE;
  const SQUAD sqCount = rpe_auwHeightMap.Count();
  const SQUAD sqDrops = (SQUAD)rpe_ctDropsPerLength * rpe_ctDropsPerLength;
  return sqCount == (SQUAD)rpe_iHeightMapSizeX * rpe_iHeightMapSizeZ && sqCount >= sqDrops;
}

void CRainParticleEffect::SetHeightMapFromDepth(const FLOAT *pfDepth, INDEX ctX, INDEX ctZ) {
  rpe_auwHeightMap.Clear();
  rpe_ptxHeightTexture = nullptr;
  if (pfDepth == nullptr || ctX <= 0 || ctZ <= 0) return;
  const INDEX ct = ctX * ctZ;
  rpe_auwHeightMap.Reserve(ct);
  CStaticStackArray<ULONG> aulPreview;
  aulPreview.Reserve(ct);
  for (INDEX i = 0; i < ct; i++) {
    // Nothing drawn reads as the far plane, the bottom of the box.
    FLOAT fDepth = pfDepth[i];
    fDepth = fDepth == fDepth ? std::clamp(fDepth, 0.0f, 1.0f) : 1.0f;
    const UWORD uw = (UWORD)(65535.0f * fDepth);
    rpe_auwHeightMap.Push(uw);
    const ULONG ulGrey = (ULONG)std::lround(uw / 65535.0f * 255.0f);
    aulPreview.Push(0xFF000000UL | ulGrey << 16 | ulGrey << 8 | ulGrey);
  }
  CStaticTexture *ptx = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  ptx->Initialize(ctX, ctZ, TXF_RGBA8, 0);
  ptx->SetContent((const UBYTE *)&aulPreview[0], FALSE);
  rpe_ptxHeightTexture = ptx;
}

// Pixels along a side of the map: the whole ones, 0 for what is not a
// number, and past the largest side one more than it (not baked).
static INDEX RainMapSide(DOUBLE dPixels) {
  if (!(dPixels >= 0.0)) return 0;
  return (INDEX)std::min(std::trunc(dPixels), (DOUBLE)RPE_MAX_MAP_SIDE + 1);
}

void CRainParticleEffect::Prebake(CEffect &, BOOL, Box3f &) {
  const Box3f &box = rpe_boxRainAbs;
  const FLOAT fPX = rpe_vHeightMapSizePP.x, fPZ = rpe_vHeightMapSizePP.y;
  if (box.IsEmpty() || !(fPX > 0.0f) || !(fPZ > 0.0f)) return;
  // The area is one pixel wider than the box on each side.
  const FLOAT fX0 = box.x0 - fPX, fX1 = box.x1 + fPX, fZ0 = box.z0 - fPZ, fZ1 = box.z1 + fPZ;
  const INDEX ctX = RainMapSide(((DOUBLE)fX1 - fX0) / fPX), ctZ = RainMapSide(((DOUBLE)fZ1 - fZ0) / fPZ);
  // A map the area already has stays: it was baked over the right level.
  if (HasUsableHeightMap() && ctX == rpe_iHeightMapSizeX && ctZ == rpe_iHeightMapSizeZ) return;
  rpe_iHeightMapSizeX = ctX;
  rpe_iHeightMapSizeZ = ctZ;
  if (rpe_iHeightMapSizeX <= 0 || rpe_iHeightMapSizeZ <= 0) return;
  if (rpe_iHeightMapSizeX > RPE_MAX_MAP_SIDE || rpe_iHeightMapSizeZ > RPE_MAX_MAP_SIDE) return;

  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr) return;
  CTextureCanvas *pcv = pgd->CreateTextureCanvas(rpe_iHeightMapSizeX, rpe_iHeightMapSizeZ, FALSE, GFX_RGBA8, GFX_D24, 0);
  if (pcv == nullptr) return;
  const FLOAT fCX = (fX0 + fX1) * 0.5f, fCZ = (fZ0 + fZ1) * 0.5f;
  // A flat box would put near and far on one plane.
  const FLOAT fFar = std::max(box.y1 - box.y0, RPE_MIN_EXTENT);
  const Matrix33f mCamera = mthAnglesToMatrix(Vector3f(0.0f, -1.5707964f, 0.0f));
  const Matrix34f mCameraToWorld(mCamera, Vector3f(fCX, box.y1, fCZ));
  Matrix44f mProjection;
  mthMakeOrthographicMatrix(mProjection, fX0 - fCX, fX1 - fCX, fCZ - fZ0, fCZ - fZ1, 0.0f, fFar);
  gfxPushDrawPort(pcv->cv_pdpDrawPort, 0);
  pgd->SetObjectPlacement(Matrix34f::Identity());
  pgd->SetViewPlacement(mthInvertRigidMatrix(mCameraToWorld));
  pgd->SetProjection(mProjection);
  PIX pixW = 0, pixH = 0;
  FLOAT *pfDepth = renRenderWorldDepth(pixW, pixH);
  gfxPopViewTransform(0);
  pgd->DeleteCanvas(pcv);
  if (pfDepth == nullptr) return;
  if (pixW == rpe_iHeightMapSizeX && pixH == rpe_iHeightMapSizeZ) SetHeightMapFromDepth(pfDepth, pixW, pixH);
  memFree(pfDepth);
}

void CRainParticleEffect::Rebake(CEffect &ef) {
  // Without sizes the held map is not usable, so the bake runs.
  rpe_iHeightMapSizeX = rpe_iHeightMapSizeZ = 0;
  Box3f box = Box3f::Empty();
  Prebake(ef, FALSE, box);
}

void CRainParticleEffect::BakeIfNeeded(CEffect &ef) {
  Box3f box = Box3f::Empty();
  Prebake(ef, FALSE, box);
}

// A map index from a cell coordinate, truncated and held inside the map.
static inline INDEX RainCellIndex(FLOAT f, INDEX ct) {
  if (!(f >= 0.0f)) return 0;
  if (f >= (FLOAT)(ct - 1)) return ct - 1;
  return (INDEX)f;
}

// A fraction between two samples, held to 0..1 (0 for what is not a number).
static inline FLOAT RainFraction(FLOAT f) { return f == f ? std::clamp(f, 0.0f, 1.0f) : 0.0f; }

// f / d for a divisor that stays the same over a frame, as a product with
// the divisor's reciprocal in double precision. The double product is off
// by at most about 2^-52 of the quotient, while a quotient of two floats
// that is not itself a float lies at least 2^-49 of it away from every
// rounding boundary between floats, so rounding the product gives the
// float quotient exactly (infinities, zeros and NaNs alike).
static inline DOUBLE RainInverse(FLOAT fDivisor) { return 1.0 / (DOUBLE)fDivisor; }
static inline FLOAT RainDivide(FLOAT f, DOUBLE dInverse) { return (FLOAT)((DOUBLE)f * dInverse); }

// A map sample as a depth 0..1, sample / 65535 exactly: the double product
// rounds to the float quotient for every one of the 65536 samples.
static inline FLOAT RainSampleDepth(UWORD uw) { return (FLOAT)((DOUBLE)uw * (1.0 / 65535.0)); }

namespace {

// What reading the ground needs, taken from the effect once.
struct SRainGround {
  const UWORD *rg_puwMap = nullptr;  // null: no usable map, the ground is the box's bottom
  INDEX rg_ctW = 0, rg_ctH = 0;
  FLOAT rg_fPX = 0, rg_fPZ = 0;
  DOUBLE rg_dInvPX = 0, rg_dInvPZ = 0;
  FLOAT rg_fX0 = 0, rg_fZ0 = 0;      // the map's corner
  FLOAT rg_fTop = 0, rg_fBottom = 0, rg_fHeight = 0;
  FLOAT rg_fSteep = 0;               // a spread of the samples past this is a step
};

// Everything about a frame of drops that does not change from drop to drop.
struct SRainFrame {
  INDEX rf_ct = 0;
  FLOAT rf_fRange = 0, rf_fCell = 0, rf_fFallTime = 0;
  DOUBLE rf_dInvRange = 0;
  DOUBLE rf_dInvFrames = 0;               // over the frame count
  DOUBLE rf_dInvSizeX = 0, rf_dInvSizeZ = 0;  // over the box's sides
  FLOAT rf_fStartX = 0, rf_fStartZ = 0, rf_fOriginX = 0, rf_fOriginZ = 0;
  FLOAT rf_fColumnTop = 0;
  Box3f rf_box;
  Vector3f rf_vCentre;
  DOUBLE rf_dNow = 0;
  INDEX rf_ctFrames = 0;
  FLOAT rf_fSizeX = 0, rf_fSizeY = 0;
  FLOAT rf_fImpactMin = 0, rf_fImpactSpan = 0;
  const CGraphHolder *rf_pghFading = nullptr;  // null: the fading is one value
  FLOAT rf_fFading = 1;
  const CGraphHolder *rf_pghImpactSize = nullptr;
  SRainGround rf_rg;
};

}  // namespace

static void RainGroundFrom(const CRainParticleEffect &rpe, SRainGround &rg) {
  const Box3f &box = rpe.rpe_boxRainAbs;
  rg.rg_puwMap = rpe.HasUsableHeightMap() ? &rpe.rpe_auwHeightMap[0] : nullptr;
  rg.rg_ctW = rpe.rpe_iHeightMapSizeX;
  rg.rg_ctH = rpe.rpe_iHeightMapSizeZ;
  rg.rg_fPX = rpe.rpe_vHeightMapSizePP.x;
  rg.rg_fPZ = rpe.rpe_vHeightMapSizePP.y;
  rg.rg_dInvPX = RainInverse(rg.rg_fPX);
  rg.rg_dInvPZ = RainInverse(rg.rg_fPZ);
  rg.rg_fX0 = box.x0 - rg.rg_fPX;
  rg.rg_fZ0 = box.z0 - rg.rg_fPZ;
  rg.rg_fTop = box.y1;
  rg.rg_fBottom = box.y0;
  rg.rg_fHeight = box.y1 - box.y0;
  rg.rg_fSteep = 2.0f * std::max(rg.rg_fPX, rg.rg_fPZ);
}

static inline FLOAT RainGroundAt(const SRainGround &rg, FLOAT fX, FLOAT fZ) {
  if (rg.rg_puwMap == nullptr) return rg.rg_fBottom;
  const INDEX ctW = rg.rg_ctW, ctH = rg.rg_ctH;
  const FLOAT fK = RainDivide(fX - rg.rg_fX0, rg.rg_dInvPX);
  const FLOAT fL = RainDivide(fZ - rg.rg_fZ0, rg.rg_dInvPZ);
  const FLOAT fI = std::trunc(fK - 0.5f), fJ = std::trunc(fL - 0.5f), fJ1 = std::trunc(fL + 0.5f);
  const INDEX i0 = RainCellIndex(fI, ctW), i1 = RainCellIndex(fI + 1.0f, ctW);
  const INDEX j0 = RainCellIndex(fJ, ctH), j1 = RainCellIndex(fJ1, ctH);
  const UWORD *puw = rg.rg_puwMap;
  const FLOAT fA = RainSampleDepth(puw[i0 + j0 * ctW]);
  const FLOAT fB = RainSampleDepth(puw[i1 + j0 * ctW]);
  const FLOAT fC = RainSampleDepth(puw[i0 + j1 * ctW]);
  const FLOAT fD = RainSampleDepth(puw[i1 + j1 * ctW]);
  const FLOAT fHeight = rg.rg_fHeight;
  // Samples are depths: the smallest is the highest ground.
  const FLOAT fHighest = std::min(std::min(fA, fB), std::min(fC, fD));
  const FLOAT fLowest = std::max(std::max(fA, fB), std::max(fC, fD));
  FLOAT fS = fHighest;
  if ((fLowest - fHighest) * fHeight <= rg.rg_fSteep) {
    // Gentle ground: the bilinear value.
    const FLOAT fU = RainFraction(fK - (fI + 0.5f));
    const FLOAT fV = RainFraction(fL - (fJ + 0.5f));
    const FLOAT fP = fA + (fB - fA) * fU;
    const FLOAT fQ = fC + (fD - fC) * fU;
    fS = fP + (fQ - fP) * fV;
  }
  return rg.rg_fTop - fS * fHeight;
}

FLOAT CRainParticleEffect::GetGroundHeight(FLOAT fX, FLOAT fZ) const {
  SRainGround rg;
  RainGroundFrom(*this, rg);
  return RainGroundAt(rg, fX, fZ);
}

static inline DOUBLE RainPeriodPart(FLOAT fPeriod, FLOAT fOffset, DOUBLE dNow) {
  const DOUBLE dPeriods = ((DOUBLE)fOffset + dNow) / fPeriod;
  return dPeriods - std::floor(dPeriods);
}

FLOAT pfxRainDropHeight(FLOAT fColumnTop, FLOAT fRange, FLOAT fPeriod, FLOAT fOffset, DOUBLE dNow) {
  if (!(fPeriod > 0.0f)) return fColumnTop;
  // The part of the period passed, in [0, 1) (before the first period too).
  return fColumnTop - (FLOAT)RainPeriodPart(fPeriod, fOffset, dNow) * fRange;
}

// The copy of a tile position that lies in the visible square starting at
// fStart, for tiles of side fRange placed from fOrigin.
static inline FLOAT RainVisibleCopy(FLOAT f, FLOAT fOrigin, FLOAT fStart, FLOAT fRange, DOUBLE dInvRange) {
  return f + fOrigin - fRange * std::trunc(RainDivide(f + fOrigin - fStart, dInvRange));
}

// FALSE when the frame has no drops at all.
static BOOL RainFrameFrom(const CRainParticleEffect &rpe, const Vector3f &vViewer, const Box3f &boxAbs, DOUBLE dNow,
                          INDEX ctFrames, SRainFrame &rf) {
  const INDEX ct = rpe.rpe_ctDropsPerLength;
  const FLOAT fRange = rpe.rpe_fVisibleRange;
  if (ct <= 0 || !(fRange > 0.0f) || !(rpe.rpe_fDropSpeed > 0.0f)) return FALSE;
  rf.rf_ct = ct;
  rf.rf_fRange = fRange;
  rf.rf_dInvRange = RainInverse(fRange);
  rf.rf_fCell = fRange / ct;
  rf.rf_fFallTime = fRange / rpe.rpe_fDropSpeed;
  rf.rf_fStartX = vViewer.x - fRange * 0.5f;
  rf.rf_fStartZ = vViewer.z - fRange * 0.5f;
  rf.rf_fOriginX = fRange * (std::trunc(rf.rf_fStartX / fRange) + 1.0f);
  rf.rf_fOriginZ = fRange * (std::trunc(rf.rf_fStartZ / fRange) + 1.0f);
  rf.rf_fColumnTop = vViewer.y + fRange * 0.5f;
  rf.rf_box = boxAbs;
  rf.rf_vCentre = boxAbs.Center();
  rf.rf_dNow = dNow;
  rf.rf_ctFrames = ctFrames;
  rf.rf_dInvFrames = RainInverse((FLOAT)ctFrames);
  rf.rf_dInvSizeX = RainInverse(boxAbs.x1 - boxAbs.x0);
  rf.rf_dInvSizeZ = RainInverse(boxAbs.z1 - boxAbs.z0);
  rf.rf_fSizeX = rpe.rpe_vDropSize.x;
  rf.rf_fSizeY = rpe.rpe_vDropSize.y;
  rf.rf_fImpactMin = rpe.rpe_fImpactSpeedMin;
  rf.rf_fImpactSpan = rpe.rpe_fImpactSpeedMax - rpe.rpe_fImpactSpeedMin;
  // Without a curve the fading is its value wherever the drop is.
  rf.rf_pghFading = rpe.rpe_ghSizeFading.gh_pgrGraph != nullptr ? &rpe.rpe_ghSizeFading : nullptr;
  rf.rf_fFading = rpe.rpe_ghSizeFading.gh_fValue;
  rf.rf_pghImpactSize = &rpe.rpe_ghImpactSizeMult;
  RainGroundFrom(rpe, rf.rf_rg);
  return TRUE;
}

// Drop (i, j) of a frame; fXCell is the column's cell middle, c (i + 0.5).
// The random indices follow the drop's (i, j) with wrapping sums.
static inline BOOL RainDropAt(const SRainFrame &rf, FLOAT fXCell, ULONG ulRandomR, ULONG ulRandomS, INDEX j,
                              SRainDrop &rd) {
  const FLOAT fCell = rf.rf_fCell, fRange = rf.rf_fRange;
  const Vector3f &vR = mthGetRandomVector((INDEX)ulRandomR);
  FLOAT fX = fXCell + fCell * (vR.x - 0.5f);
  FLOAT fZ = fCell * (j + 0.5f) + fCell * (vR.y - 0.5f);
  fX = RainVisibleCopy(fX, rf.rf_fOriginX, rf.rf_fStartX, fRange, rf.rf_dInvRange);
  fZ = RainVisibleCopy(fZ, rf.rf_fOriginZ, rf.rf_fStartZ, fRange, rf.rf_dInvRange);
  const Box3f &boxAbs = rf.rf_box;
  if (!(boxAbs.x0 < fX && fX < boxAbs.x1 && boxAbs.z0 < fZ && fZ < boxAbs.z1)) return FALSE;

  const Vector3f &vS = mthGetRandomVector((INDEX)ulRandomS);
  const FLOAT fPeriod = (vS.x * 0.5f + 1.0f) * rf.rf_fFallTime;
  FLOAT fY = pfxRainDropHeight(rf.rf_fColumnTop, fRange, fPeriod, vS.y * fPeriod, rf.rf_dNow);
  const FLOAT fGround = RainGroundAt(rf.rf_rg, fX, fZ);
  FLOAT fWidth = rf.rf_fSizeX, fHeight = rf.rf_fSizeY;
  INDEX iFrame = 0;
  if (fY <= fGround) {
    // Landed: the splash plays from the moment the drop passed the ground.
    const INDEX ctFrames = rf.rf_ctFrames;
    const FLOAT fSinceLanding = RainDivide((fGround - fY) * fPeriod, rf.rf_dInvRange);
    const FLOAT fRate = rf.rf_fImpactMin + rf.rf_fImpactSpan * vS.z;
    const FLOAT fFrame = fRate * fSinceLanding + 1.0f;
    if (!(fFrame < (FLOAT)ctFrames)) return FALSE;
    // A negative rate from content holds the splash at its first frame.
    iFrame = fFrame >= 1.0f ? (INDEX)fFrame : 1;
    fY = fGround;
    fWidth = fHeight = rf.rf_fSizeY * rf.rf_pghImpactSize->GetValueAt(RainDivide(fRate * fSinceLanding, rf.rf_dInvFrames));
  }
  FLOAT fFading = rf.rf_fFading;
  if (rf.rf_pghFading != nullptr) {
    const Vector3f &vCentre = rf.rf_vCentre;
    fFading = rf.rf_pghFading->GetValueAt(RainDivide(std::fabs(fZ - vCentre.z), rf.rf_dInvSizeZ) +
                                          RainDivide(std::fabs(fX - vCentre.x), rf.rf_dInvSizeX));
  }
  rd.rd_vPos = Vector3f(fX, fY, fZ);
  rd.rd_fWidth = fWidth * fFading;
  rd.rd_fHeight = fHeight * fFading;
  rd.rd_iFrame = iFrame;
  return TRUE;
}

// The random indices of drop (i, 0); each next j adds the returned steps.
static inline void RainRandomStart(INDEX i, ULONG &ulR, ULONG &ulRStep, ULONG &ulS, ULONG &ulSStep) {
  const ULONG ulI = (ULONG)i;
  ulR = ulI;
  ulRStep = 123u + 7632u * ulI;
  ulS = 421u * ulI;
  ulSStep = 1u + 3322u * ulI;
}

BOOL CRainParticleEffect::GetDrop(INDEX i, INDEX j, const Vector3f &vViewer, const Box3f &boxAbs, DOUBLE dNow,
                                  INDEX ctFrames, SRainDrop &rd) const {
  SRainFrame rf;
  if (!RainFrameFrom(*this, vViewer, boxAbs, dNow, ctFrames, rf)) return FALSE;
  const ULONG ulI = (ULONG)i, ulJ = (ULONG)j;
  return RainDropAt(rf, rf.rf_fCell * (i + 0.5f), ulI + ulJ * (123u + 7632u * ulI), ulJ + 421u * ulI + 3322u * ulI * ulJ,
                    j, rd);
}

BOOL CRainParticleEffect::UpdateAndRender(CEffectInstance &ei, CParticleEffectInstance &, Box3f &boxAbs,
                                          const QuatVect &, const Vector3f &, BOOL bEmitting, BOOL, FLOAT) {
  if (!HasUsableHeightMap()) return FALSE;
  if (pe_bDisappearWithParent && pfc_pmrParent == nullptr) return FALSE;
  if (!bEmitting || !(ei.ei_fEffectPower >= 0.00001f)) return FALSE;
  static const IDENT idScope("Rain particles");
  CProfileScope ps(idScope);
  SetUpParticleDrawing();
  const INDEX ctFrames = GetFrameCount();

  const Vector3f vViewer = gfx_pGfxDevice != nullptr ? gfx_pGfxDevice->gd_vViewPosition : Vector3f(0, 0, 0);
  const ULONG ulAlpha = (ULONG)std::lround(std::min(ei.ei_fEffectPower, 1.0f) * 255.0f);
  const COLOR colDrop = colMultiply(rpe_colDrop, ulAlpha << 24 | 0x00FFFFFFUL);
  WriteDrops(vViewer, boxAbs, (DOUBLE)tim_tmCurrentTime.value / 4294967296.0, ctFrames, colDrop);
  if (rpe_bDisplayHeightMapPoints) DrawHeightMapPoints(vViewer);
  prtRenderParticles();
  return TRUE;
}

// Drops are written in runs of at most this many, room made once per run.
#define RPE_DROPS_PER_RUN 4096
// Splash frames whose coordinates are looked up once per call.
#define RPE_CACHED_FRAMES 16

void CRainParticleEffect::WriteDrops(const Vector3f &vViewer, const Box3f &boxAbs, DOUBLE dNow, INDEX ctFrames,
                                     COLOR colDrop) const {
  const INDEX ct = rpe_ctDropsPerLength;
  // Room for every drop at once, not run by run.
  const SParticleOutput &po = prtGetOutput();
  if (po.po_pavPositions == nullptr) return;
  const INDEX ctVertices = (INDEX)std::min<SQUAD>((SQUAD)ct * ct * 4, 1 << 24);
  po.po_pavPositions->Reserve(ctVertices);
  po.po_pavTexCoords->Reserve(ctVertices);
  po.po_pacolColors->Reserve(ctVertices);
  po.po_pacolIllumination->Reserve(ctVertices);
  po.po_pappOffsets->Reserve(ctVertices);

  SRainFrame rf;
  if (!RainFrameFrom(*this, vViewer, boxAbs, dNow, ctFrames, rf)) return;
  // The frame coordinates a drop can show, looked up once.
  Vector2f aavUV[RPE_CACHED_FRAMES][4];
  const INDEX ctCached = std::clamp<INDEX>(ctFrames, 1, RPE_CACHED_FRAMES);
  for (INDEX k = 0; k < ctCached; k++) prtGetFrameTexCoords(k, aavUV[k]);
  Vector2f avOtherUV[4];
  const Vector3f vUpward(0, 1, 0);

  for (INDEX i = 0; i < ct; i++) {
    const FLOAT fXCell = rf.rf_fCell * (i + 0.5f);
    ULONG ulR, ulRStep, ulS, ulSStep;
    RainRandomStart(i, ulR, ulRStep, ulS, ulSStep);
    for (INDEX jRun = 0; jRun < ct; jRun += RPE_DROPS_PER_RUN) {
      const INDEX jEnd = jRun + std::min<INDEX>(ct - jRun, RPE_DROPS_PER_RUN);
      SParticleQuadSink pqs;
      if (!prtBeginQuads(jEnd - jRun, pqs)) return;
      for (INDEX j = jRun; j < jEnd; j++, ulR += ulRStep, ulS += ulSStep) {
        SRainDrop rd;
        if (!RainDropAt(rf, fXCell, ulR, ulS, j, rd)) continue;
        // Vertical, turned to the viewer.
        const Vector3f vSide = Normalize(Cross(rd.rd_vPos - vViewer, vUpward)) * (rd.rd_fWidth * 0.5f);
        const Vector3f vUp(0, rd.rd_fHeight, 0);
        const Vector3f avCorners[4] = {rd.rd_vPos - vSide + vUp, rd.rd_vPos - vSide, rd.rd_vPos + vSide,
                                       rd.rd_vPos + vSide + vUp};
        const Vector3f vCentre = ((avCorners[0] + avCorners[1]) + avCorners[2] + avCorners[3]) * 0.25f;
        const Vector2f *pavUV = aavUV[0];
        if (rd.rd_iFrame != 0) {
          if (rd.rd_iFrame < ctCached) {
            pavUV = aavUV[rd.rd_iFrame];
          } else {
            prtGetFrameTexCoords(rd.rd_iFrame, avOtherUV);
            pavUV = avOtherUV;
          }
        }
        prtWriteQuad(pqs, avCorners, vCentre, pavUV, colDrop, 0);
      }
      prtEndQuads(pqs);
    }
  }
}

void CRainParticleEffect::DrawHeightMapPoints(const Vector3f &vViewer) const {
  const Box3f &box = rpe_boxRainAbs;
  const FLOAT fPX = rpe_vHeightMapSizePP.x, fPZ = rpe_vHeightMapSizePP.y;
  const FLOAT fHalf = rpe_fVisibleRange * 0.5f;
  const FLOAT fHeight = box.y1 - box.y0;
  for (INDEX j = 0; j < rpe_iHeightMapSizeZ; j++) {
    const FLOAT fZ = box.z0 - fPZ + (j + 0.5f) * fPZ;
    if (!(std::fabs(fZ - vViewer.z) <= fHalf)) continue;
    for (INDEX i = 0; i < rpe_iHeightMapSizeX; i++) {
      const FLOAT fX = box.x0 - fPX + (i + 0.5f) * fPX;
      if (!(std::fabs(fX - vViewer.x) <= fHalf)) continue;
      const FLOAT fY = box.y1 - rpe_auwHeightMap[i + j * rpe_iHeightMapSizeX] / 65535.0f * fHeight;
      gfxDrawThickLine(Vector3f(fX, fY, fZ), 0xFFFFFF00UL, 4.0f);
    }
  }
}

namespace {

constexpr SDeclMember _admRain[] = {
  MD_MEMBER(CRainParticleEffect, rpe_vHeightMapSizePP, "Vector2f").Display("Height map size per pixel [m]").Alias("11"),
  MD_MEMBER(CRainParticleEffect, rpe_fVisibleRange, "FLOAT").Display("Range of visible raining area").Alias("3"),
  MD_MEMBER(CRainParticleEffect, rpe_ctDropsPerLength, "INDEX").Display("Count of drops per length of visible area")
    .Alias("1"),
  MD_MEMBER(CRainParticleEffect, rpe_fDropSpeed, "FLOAT").Display("Rain drop speed").Alias("2"),
  MD_MEMBER(CRainParticleEffect, rpe_vDropSize, "Vector2f").Display("Rain drop size").Alias("15"),
  MD_MEMBER(CRainParticleEffect, rpe_colDrop, "COLOR").Display("Rain drop color").Alias("6"),
  MD_MEMBER(CRainParticleEffect, rpe_ghSizeFading, "CGraphHolder").Display("Rain drops size fading").Alias("14"),
  MD_MEMBER(CRainParticleEffect, rpe_fImpactSpeedMin, "FLOAT").Display("Drop impact anim speed min [frames/sec]")
    .Alias("4"),
  MD_MEMBER(CRainParticleEffect, rpe_fImpactSpeedMax, "FLOAT").Display("Drop impact anim speed max [frames/sec]")
    .Alias("7"),
  MD_MEMBER(CRainParticleEffect, rpe_ghImpactSizeMult, "CGraphHolder").Display("Size multiplier during impact animation")
    .Alias("8"),
  MD_MEMBER(CRainParticleEffect, rpe_ptxHeightTexture, mdByIndex(0)).Display("Height map preview texture").Alias("12"),
  MD_MEMBER(CRainParticleEffect, rpe_bDisplayHeightMapPoints, "BOOL").Display("Display height map points").Alias("13"),
  MD_MEMBER(CRainParticleEffect, rpe_auwHeightMap, mdByIndex(1)).Alias("17"),
  MD_MEMBER(CRainParticleEffect, rpe_iHeightMapSizeX, "INDEX").Alias("20"),
  MD_MEMBER(CRainParticleEffect, rpe_iHeightMapSizeZ, "INDEX").Alias("21"),
  MD_MEMBER(CRainParticleEffect, rpe_boxRainAbs, "Box3f").Alias("22"),
};

constexpr SDeclRecord _adrRain[] = {
  mdSmartPointerType(0, "Ptr<CTexture>", "CTexture"),
  mdStaticStackArrayType(1, "CStaticStackArray<UWORD>", "UWORD"),
  mdStruct<CRainParticleEffectInstance>("CRainParticleEffectInstance").Base("CParticleEffectInstance"),
  mdStruct<CRainParticleEffect>("CRainParticleEffect").Base("CParticleEffect").Members(_admRain),
};

}  // namespace

MD_DECLARE_BLOCK("Engine", "Effects/RainParticleEffect", _adrRain);
