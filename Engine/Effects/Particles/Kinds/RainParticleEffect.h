#pragma once
// CRainParticleEffect: rain over a box-shaped area without simulated drops.
// Every frame each drop of a fixed n x n grid around the viewer is placed
// from the time alone in its endless fall through a column of the visible
// range, cut off at the ground read from a height map, and plays a short
// splash where it lands. The height map is baked once (Prebake) by
// rendering the world's depth from above over the rain area; drawing never
// changes it, and the rain keeps no state per instance, so every instance
// and frame agree.
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Effects/Particles/ParticleEffect.h"

class CGfxDevice;
class CTexture;
struct SShaderDropPlacement;

// The instance keeps nothing; it hands the effect its area when made.
class CRainParticleEffectInstance : public CParticleEffectInstance {
public:
  CDataType *mdGetDataType(void) const override;
  // The effect's absolute box becomes the rain area stored with the effect.
  void Initialize(CParticleEffect &pe, const Box3f &boxAbs) override;
};

// One drop as a frame shows it.
struct SRainDrop {
  Vector3f rd_vPos = Vector3f(0, 0, 0);  // the middle of its bottom edge
  FLOAT rd_fWidth = 0.0f;
  FLOAT rd_fHeight = 0.0f;
  INDEX rd_iFrame = 0;                   // 0 falling, 1.. the splash
};

// What the quad writer keeps of the drops from frame to frame: for each
// group of eight drops of a column what depends only on the grid, the fall
// and the random table, made again when any of them changes.
struct SRainPlacedDrops {
  INDEX rpd_ct = 0;
  ULONG rpd_ulCellBits = 0, rpd_ulFallBits = 0;
  ULONG rpd_ulTableGeneration = 0;
  CStaticStackArray<FLOAT> rpd_afPlaced;
};

// The drops as the GL device places them (DropPlacement.h): four vertex
// records per drop of the grid, made again when the grid, the fall, the
// random table or the base time of the fall changes, and the device's copies
// of them and of the ground map.
struct SRainDropRecords {
  SRainDropRecords() = default;
  // A copy makes its own records and device copies.
  SRainDropRecords(const SRainDropRecords &) {}
  SRainDropRecords &operator=(const SRainDropRecords &) { return *this; }

  INDEX rdr_ct = 0;
  ULONG rdr_ulCellBits = 0, rdr_ulFallBits = 0;
  ULONG rdr_ulTableGeneration = 0;
  DOUBLE rdr_dBase = 0.0;                 // the fall's parts are of this time
  ULONG rdr_ulGeneration = 0;             // raised whenever the records change
  CStaticStackArray<FLOAT> rdr_afRecords;
  // The device buffer last filled and with which records.
  INDEX rdr_iFilledBuffer = 0;
  ULONG rdr_ulFilledGeneration = 0;
  // The ground map's texture, its device and the map it was made from.
  CGfxDevice *rdr_pgdGround = nullptr;
  INDEX rdr_iGroundTexture = 0;
  ULONG rdr_ulGroundMap = 0;
};

class CRainParticleEffect : public CParticleEffect {
public:
  Vector2f rpe_vHeightMapSizePP = Vector2f(2.0f, 2.0f);  // metres per map pixel along x and z
  FLOAT rpe_fVisibleRange = 20.0f;     // V: side of the square of drops and height of their column
  INDEX rpe_ctDropsPerLength = 10;     // n: drops per side of that square
  FLOAT rpe_fDropSpeed = 13.0f;        // metres per second
  Vector2f rpe_vDropSize = Vector2f(0.01f, 0.1f);
  COLOR rpe_colDrop = 0x807F7F7FUL;
  CGraphHolder rpe_ghSizeFading = CGraphHolder(1.0f);     // over the distance from the box centre
  FLOAT rpe_fImpactSpeedMin = 10.0f;   // splash frames per second
  FLOAT rpe_fImpactSpeedMax = 15.0f;
  CGraphHolder rpe_ghImpactSizeMult = CGraphHolder(1.0f); // over the splash's progress
  Ptr<CTexture> rpe_ptxHeightTexture;  // grey preview of the map
  BOOL rpe_bDisplayHeightMapPoints = FALSE;
  // One sample per pixel, row after row along x: 0 the top of the rain box,
  // 65535 its bottom.
  CStaticStackArray<UWORD> rpe_auwHeightMap;
  INDEX rpe_iHeightMapSizeX = 0;
  INDEX rpe_iHeightMapSizeZ = 0;
  Box3f rpe_boxRainAbs = Box3f::Empty();
  mutable SRainPlacedDrops rpe_rpdPlaced;  // the quad writer's, never saved
  mutable SRainDropRecords rpe_rdrDrops;   // the device's drops, never saved
  ULONG rpe_ulMapGeneration = 1;           // raised whenever the map is replaced

  CDataType *mdGetDataType(void) const override;
  // Frees the map, releases the preview.
  ~CRainParticleEffect() override;

  // Bakes the height map from the current world's depth (GL device only)
  // unless a usable map of the area's size is already held: reading the
  // effect prebakes it, and the current world then need not be its level.
  void Prebake(CEffect &ef, BOOL bReportEveryTime, Box3f &boxOut) override;
  // Bakes the map again whatever it holds.
  void Rebake(CEffect &ef) override;
  void BakeIfNeeded(CEffect &ef) override;
  BOOL UpdateAndRender(CEffectInstance &ei, CParticleEffectInstance &pei, Box3f &boxAbs, const QuatVect &qvPlacement,
                       const Vector3f &vVelocity, BOOL bEmitting, BOOL bVelocityValid, FLOAT fDistance) override;
  // n squared.
  INDEX GetParticleCount(CParticleEffectInstance &pei) override;
  // n: the drops per length, none below 0 and at most 256.
  INDEX GetDropsPerLength(void) const;

  // Whether the map can be read: finite positive spacings, sides of at
  // most 4096 pixels, exactly size x by size z samples, and at least n
  // squared of them.
  BOOL HasUsableHeightMap(void) const;
  // Both spacings of the map finite and above 0.
  BOOL HasUsableSpacing(void) const;
  // No map, no sizes, no preview: what a map of unusable spacings or
  // sides leaves.
  void RefuseHeightMap(void);
  // Replaces the map with width x depth samples of depth 0..1 (and the
  // preview with their grey picture).
  void SetHeightMapFromDepth(const FLOAT *pfDepth, INDEX ctX, INDEX ctZ);
  // The ground's height at a point of the area: the bilinear value of the
  // four samples around it, or their highest across a step of more than
  // two pixels.
  FLOAT GetGroundHeight(FLOAT fX, FLOAT fZ) const;
  // Drop (i, j) for a viewer, the effect's box, a time in seconds and the
  // texture's frame count; FALSE when it is outside the box or its splash
  // is over.
  BOOL GetDrop(INDEX i, INDEX j, const Vector3f &vViewer, const Box3f &boxAbs, DOUBLE dNow, INDEX ctFrames,
               SRainDrop &rd) const;
  // Every drop shown as a vertical quad facing the viewer, written to the
  // current particle output.
  void WriteDrops(const Vector3f &vViewer, const Box3f &boxAbs, DOUBLE dNow, INDEX ctFrames, COLOR colDrop) const;
  // The drops handed to the GL device for a frame: the records made again
  // when they are out of date, the frame's constants. The drops handed
  // over (every one of the grid: the device's program skips those not
  // shown), 0 when the frame cannot be placed there (a curve of sizes,
  // more splash frames than the constants hold).
  INDEX PlaceDrops(const Vector3f &vViewer, const Box3f &boxAbs, DOUBLE dNow, INDEX ctFrames, COLOR colDrop,
                   SShaderDropPlacement &sdp) const;
  // Draws ctDrops placed drops with the current particle set-up; FALSE,
  // drawing nothing, when the current device or material cannot.
  BOOL DrawPlacedDrops(const SShaderDropPlacement &sdp, INDEX ctDrops) const;
  // Lets go of the ground map's texture (while its device is current).
  void ReleaseGroundTexture(void) const;
  // A yellow mark at the ground of every map pixel whose centre lies in
  // the visible square around the viewer.
  void DrawHeightMapPoints(const Vector3f &vViewer) const;
};

// The height of a drop at a time: it falls from the top through the range
// once per period, at the top when (offset + now) is a whole number of
// periods.
FLOAT pfxRainDropHeight(FLOAT fColumnTop, FLOAT fRange, FLOAT fPeriod, FLOAT fOffset, DOUBLE dNow);
