/*
 * Draws rain over a box, using a height map of the ground below it. Initialize stores the box on
 * the effect, Prebake renders the world's depth from the top of that box into a 16-bit map, and
 * UpdateAndRender draws only while the map, its sizes and the drop count fit together. Each frame
 * the drops are either handed to the material's programs as constants or written out as quads. The
 * box must therefore be set before a bake, and a bake must come before drawing unless the effect
 * already holds a matching map. The tables at the end declare the members to reflection.
 */
#include "Engine/Effects/Particles/Kinds/RainParticleEffect.h"
#include "Engine/Effects/Particles/Kinds/RainDropFrame.h"
#include "Engine/Effects/Instances/EffectInstance.h"
#include "Engine/Effects/Instances/ParticleFrameContext.h"
#include "Engine/Effects/Instances/ParticleRendering.h"
#include "Engine/Base/Color/ColorFunctions.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Algebra/Inverse.h"
#include "Engine/Base/Math/Algebra/Projection.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Graphics/Shader/Common/DropPlacement.h"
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
#define RPE_MAX_MAP_SIDE 4096
// However many drops content asks for, a frame draws at most this many
// squared.
#define RPE_MAX_DROPS_PER_LENGTH 256
// Below this a rain box has no height worth a projection.
#define RPE_MIN_EXTENT 1e-4f

CDataType *CRainParticleEffectInstance::mdGetDataType(void) const { return mdTypeOf<CRainParticleEffectInstance>(); }

// The box is kept on the effect, not on the instance, so a later call with the same effect
// replaces it. An effect of another kind fails the cast and is left untouched.
void CRainParticleEffectInstance::Initialize(CParticleEffect &pe, const Box3f &boxAbs) {
  CRainParticleEffect *prpe = dynamic_cast<CRainParticleEffect *>(&pe);
  if (prpe != nullptr) prpe->rpe_boxRainAbs = boxAbs;
}

CDataType *CRainParticleEffect::mdGetDataType(void) const { return mdTypeOf<CRainParticleEffect>(); }

CRainParticleEffect::~CRainParticleEffect() {
  ReleaseGroundTexture();
  rpe_auwHeightMap.Clear();
  rpe_ptxHeightTexture = nullptr;
}

INDEX CRainParticleEffect::GetDropsPerLength(void) const {
  return GetContentCount(rpe_ctDropsPerLength, RPE_MAX_DROPS_PER_LENGTH);
}

// The drops form a square grid, so the cap of 256 per side allows at most 65536 particles.
INDEX CRainParticleEffect::GetParticleCount(CParticleEffectInstance &) {
  return GetDropsPerLength() * GetDropsPerLength();
}

BOOL CRainParticleEffect::HasUsableSpacing(void) const {
  // Not a positive number, a spacing would divide the area into no pixels
  // or into endless ones.
  const FLOAT fPX = rpe_vHeightMapSizePP.x, fPZ = rpe_vHeightMapSizePP.y;
  // Not-a-number fails the comparisons with zero, and isfinite then turns away infinity.
  return fPX > 0.0f && fPZ > 0.0f && std::isfinite(fPX) && std::isfinite(fPZ);
}

// Drops the map and zeroes its sizes together, so HasUsableHeightMap fails and UpdateAndRender
// draws nothing. The generation moves on as well, since the map's content has changed.
void CRainParticleEffect::RefuseHeightMap(void) {
  rpe_ulMapGeneration++;
  rpe_auwHeightMap.Clear();
  rpe_ptxHeightTexture = nullptr;
  rpe_iHeightMapSizeX = rpe_iHeightMapSizeZ = 0;
}

BOOL CRainParticleEffect::HasUsableHeightMap(void) const {
  if (!HasUsableSpacing()) return FALSE;
  if (rpe_iHeightMapSizeX <= 0 || rpe_iHeightMapSizeZ <= 0) return FALSE;
  if (rpe_iHeightMapSizeX > RPE_MAX_MAP_SIDE || rpe_iHeightMapSizeZ > RPE_MAX_MAP_SIDE) return FALSE;
  const SQUAD sqCount = rpe_auwHeightMap.Count();
  const SQUAD sqDrops = (SQUAD)GetDropsPerLength() * GetDropsPerLength();
  // The pixel count must equal the product of the sizes, as readers index the array by i + j *
  // width. The map also needs at least one pixel per drop: 100 drops per length call for 10000
  // pixels, so a 90 by 90 map is refused.
  return sqCount == (SQUAD)rpe_iHeightMapSizeX * rpe_iHeightMapSizeZ && sqCount >= sqDrops;
}

// Replaces the pixels and the preview but not the size members, which the caller must set to the
// same ctX and ctZ. The old map is gone even when the new depth is refused. The depth buffer is
// only read and stays the caller's to free.
void CRainParticleEffect::SetHeightMapFromDepth(const FLOAT *pfDepth, INDEX ctX, INDEX ctZ) {
  rpe_ulMapGeneration++;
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
    // Only not-a-number differs from itself. It has to be caught here, because clamp would let it
    // through and its conversion to an integer is undefined.
    fDepth = fDepth == fDepth ? std::clamp(fDepth, 0.0f, 1.0f) : 1.0f;
    // 0 is the top of the box and 65535 the bottom. A depth of 0.5 is cut to 32767, which becomes
    // grey 127 in the preview.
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
  // The limit is applied before the cast, as a double too large for INDEX has no defined
  // conversion. 5000.7 pixels give 4097, which Prebake recognises as too large.
  return (INDEX)std::min(std::trunc(dPixels), (DOUBLE)RPE_MAX_MAP_SIDE + 1);
}

// Works from the stored box and ignores its arguments, which is why Rebake and BakeIfNeeded can
// pass an empty one.
void CRainParticleEffect::Prebake(CEffect &, BOOL, Box3f &) {
  const Box3f &box = rpe_boxRainAbs;
  const FLOAT fPX = rpe_vHeightMapSizePP.x, fPZ = rpe_vHeightMapSizePP.y;
  if (box.IsEmpty()) return;
  if (!HasUsableSpacing()) {
    RefuseHeightMap();
    return;
  }
  // The area is one pixel wider than the box on each side.
  const FLOAT fX0 = box.x0 - fPX, fX1 = box.x1 + fPX, fZ0 = box.z0 - fPZ, fZ1 = box.z1 + fPZ;
  // With a box from 0 to 10 and pixels of 0.5, the area runs from -0.5 to 10.5 and gets 22 pixels.
  const INDEX ctX = RainMapSide(((DOUBLE)fX1 - fX0) / fPX), ctZ = RainMapSide(((DOUBLE)fZ1 - fZ0) / fPZ);
  // A map the area already has stays: it was baked over the right level.
  if (HasUsableHeightMap() && ctX == rpe_iHeightMapSizeX && ctZ == rpe_iHeightMapSizeZ) return;
  if (ctX > RPE_MAX_MAP_SIDE || ctZ > RPE_MAX_MAP_SIDE) {
    RefuseHeightMap();
    return;
  }
  // The sizes are set ahead of the bake because the canvas is created from them and
  // SetHeightMapFromDepth does not store them.
  rpe_iHeightMapSizeX = ctX;
  rpe_iHeightMapSizeZ = ctZ;
  if (rpe_iHeightMapSizeX <= 0 || rpe_iHeightMapSizeZ <= 0) return;

  // The device is the main thread's: read elsewhere (a level loading on
  // the simulation's thread), the effect bakes no map.
  if (!thrIsMainThread()) return;
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr) return;
  CTextureCanvas *pcv = pgd->CreateTextureCanvas(rpe_iHeightMapSizeX, rpe_iHeightMapSizeZ, FALSE, GFX_RGBA8, GFX_D24, 0);
  if (pcv == nullptr) return;
  const FLOAT fCX = (fX0 + fX1) * 0.5f, fCZ = (fZ0 + fZ1) * 0.5f;
  // A flat box would put near and far on one plane.
  const FLOAT fFar = std::max(box.y1 - box.y0, RPE_MIN_EXTENT);
  const Matrix33f mCamera = mthAnglesToMatrix(Vector3f(0.0f, -1.5707964f, 0.0f));
  // The camera sits over the middle of the area at the top of the box, so the projection's limits
  // below are taken relative to that centre. Near is 0 and far is the box height, which makes
  // depth run from 0 at the top to 1 at the bottom.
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
  // Depth of another size would not match the stored sizes, so it is not taken. The buffer is
  // freed either way.
  if (pixW == rpe_iHeightMapSizeX && pixH == rpe_iHeightMapSizeZ) SetHeightMapFromDepth(pfDepth, pixW, pixH);
  memFree(pfDepth);
}

void CRainParticleEffect::Rebake(CEffect &ef) {
  // Without sizes the held map is not usable, so the bake runs.
  rpe_iHeightMapSizeX = rpe_iHeightMapSizeZ = 0;
  Box3f box = Box3f::Empty();
  Prebake(ef, FALSE, box);
}

// Unlike Rebake, this leaves the sizes alone, so Prebake returns early when a usable map of the
// right size is held.
void CRainParticleEffect::BakeIfNeeded(CEffect &ef) {
  Box3f box = Box3f::Empty();
  Prebake(ef, FALSE, box);
}

FLOAT CRainParticleEffect::GetGroundHeight(FLOAT fX, FLOAT fZ) const {
  SRainGround rg;
  pfxRainGroundFrom(*this, rg);
  return pfxRainGroundAt(rg, fX, fZ);
}

FLOAT pfxRainDropHeight(FLOAT fColumnTop, FLOAT fRange, FLOAT fPeriod, FLOAT fOffset, DOUBLE dNow) {
  return pfxRainDropHeightAt(fColumnTop, fRange, fPeriod, fOffset, dNow);
}

// Works out a single drop of the grid, and returns FALSE when no frame can be set up from the
// given state.
BOOL CRainParticleEffect::GetDrop(INDEX i, INDEX j, const Vector3f &vViewer, const Box3f &boxAbs, DOUBLE dNow,
                                  INDEX ctFrames, SRainDrop &rd) const {
  SRainFrame rf;
  if (!pfxRainFrameFrom(*this, vViewer, boxAbs, dNow, ctFrames, rf)) return FALSE;
  const ULONG ulI = (ULONG)i, ulJ = (ULONG)j;
  // The drop's column lies in the middle of its cell: with cells of 0.5, i = 2 gives 1.25. The two
  // mixed values depend on i and j alone, so a drop keeps them from frame to frame; i = 2, j = 3
  // gives 46163 and 20777. The arithmetic is unsigned so that large products wrap, where signed
  // overflow would be undefined.
  return pfxRainDropAt(rf, rf.rf_fCell * (i + 0.5f), ulI + ulJ * (123u + 7632u * ulI), ulJ + 421u * ulI + 3322u * ulI * ulJ,
                    j, rd);
}

BOOL CRainParticleEffect::UpdateAndRender(CEffectInstance &ei, CParticleEffectInstance &, Box3f &boxAbs,
                                          const QuatVect &, const Vector3f &, BOOL bEmitting, BOOL, FLOAT) {
  if (!HasUsableHeightMap()) return FALSE;
  if (pe_bDisappearWithParent && pfc_pmrParent == nullptr) return FALSE;
  // Written as a negated comparison so that a power that is not a number also draws nothing.
  if (!bEmitting || !(ei.ei_fEffectPower >= 0.00001f)) return FALSE;
  static const IDENT idScope("Rain particles");
  CProfileScope ps(idScope);
  SetUpParticleDrawing();
  const INDEX ctFrames = GetFrameCount();

  const Vector3f vViewer = gfx_pGfxDevice != nullptr ? gfx_pGfxDevice->gd_vViewPosition : Vector3f(0, 0, 0);
  // Power is capped at 1 so that the alpha stays within its byte. A power of 0.5 gives 128, and
  // the other three bytes of the factor stay at 0xFF.
  const ULONG ulAlpha = (ULONG)std::lround(std::min(ei.ei_fEffectPower, 1.0f) * 255.0f);
  const COLOR colDrop = colMultiply(rpe_colDrop, ulAlpha << 24 | 0x00FFFFFFUL);
  // The tick value carries 32 fractional bits, so 6442450944 becomes 1.5. A double keeps the
  // fraction fine even when the time has grown large.
  const DOUBLE dNow = (DOUBLE)tim_tmCurrentTime.value / 4294967296.0;
  // Where the material's programs can place the drops themselves, only the
  // frame's constants are handed over; else every quad is written here (the
  // software device, a batched rain, another material).
  BOOL bPlaced = FALSE;
  if (gfx_gaCurrentAPI == GFX_API_OGL && !prtGetSetup().ps_bBatching) {
    SShaderDropPlacement sdp;
    const INDEX ctDrops = PlaceDrops(vViewer, boxAbs, dNow, ctFrames, colDrop, sdp);
    bPlaced = ctDrops > 0 && DrawPlacedDrops(sdp, ctDrops);
  }
  // Also the fallback when PlaceDrops yields no drops or DrawPlacedDrops reports failure.
  if (!bPlaced) WriteDrops(vViewer, boxAbs, dNow, ctFrames, colDrop);
  if (rpe_bDisplayHeightMapPoints) DrawHeightMapPoints(vViewer);
  prtRenderParticles();
  return TRUE;
}

// Marks the stored ground height at the middle of each pixel near the viewer. It indexes the map
// unchecked, so it relies on the HasUsableHeightMap test in UpdateAndRender.
void CRainParticleEffect::DrawHeightMapPoints(const Vector3f &vViewer) const {
  const Box3f &box = rpe_boxRainAbs;
  const FLOAT fPX = rpe_vHeightMapSizePP.x, fPZ = rpe_vHeightMapSizePP.y;
  const FLOAT fHalf = rpe_fVisibleRange * 0.5f;
  const FLOAT fHeight = box.y1 - box.y0;
  for (INDEX j = 0; j < rpe_iHeightMapSizeZ; j++) {
    const FLOAT fZ = box.z0 - fPZ + (j + 0.5f) * fPZ;
    if (!(std::fabs(fZ - vViewer.z) <= fHalf)) continue;
    for (INDEX i = 0; i < rpe_iHeightMapSizeX; i++) {
      // The map starts one pixel outside the box, as in Prebake. With box.x0 at 0 and pixels of
      // 0.5, column 0 is centred on -0.25.
      const FLOAT fX = box.x0 - fPX + (i + 0.5f) * fPX;
      if (!(std::fabs(fX - vViewer.x) <= fHalf)) continue;
      // Stored values count downwards from the top: in a box from 0 to 10, 13107 is a fifth of the
      // range and gives a height of 8.
      const FLOAT fY = box.y1 - rpe_auwHeightMap[i + j * rpe_iHeightMapSizeX] / 65535.0f * fHeight;
      gfxDrawThickLine(Vector3f(fX, fY, fZ), 0xFFFFFF00UL, 4.0f);
    }
  }
}

namespace {

// The map's pixels, sizes and box are declared together, since the pixels mean nothing without the
// other two. The map generation is not declared.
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

// The numbers 0 and 1 are what mdByIndex refers to in _admRain, so the two tables must be changed
// together.
constexpr SDeclRecord _adrRain[] = {
  mdSmartPointerType(0, "Ptr<CTexture>", "CTexture"),
  mdStaticStackArrayType(1, "CStaticStackArray<UWORD>", "UWORD"),
  mdStruct<CRainParticleEffectInstance>("CRainParticleEffectInstance").Base("CParticleEffectInstance"),
  mdStruct<CRainParticleEffect>("CRainParticleEffect").Base("CParticleEffect").Members(_admRain),
};

}  // namespace

MD_DECLARE_BLOCK("Engine", "Effects/RainParticleEffect", _adrRain);
