#pragma once
// CObjRenCmd: the command that draws one renderable in one view, and the
// base of every per-object command (mirrors, monitors, fast lights, flares,
// model and instance groups...). A renderable asks for one while the view is
// collected (CRenderable::CreateObjRenCmd); it is culled at once and either
// discarded or kept with what later stages need about the object in this
// view: placement, local box, box in view space, LOD distances, sort
// distance, fog slot, and optionally an occlusion test and a depth command.
//
// The base's free fields mean here: kind value = LOD distance, factors = LOD
// bias scale and LOD size scale, distance = sort distance, reserved word =
// fog index (-1 none), object = the renderable. Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Math/Algebra/Matrix.h"
#include "Engine/Rendering/RenCmds/Commands/RenCmd.h"
#include "Engine/Rendering/RenCmds/Frame/Culling.h"

class CRenderable;
class COcclusionTestRenCmd;
class CObjDepthRenCmd;

// Set by the probe-light baker around its off-screen render: object commands
// of keys above REN_OFFSCREEN_MAX_KEY (the late and translucent stages) are
// skipped meanwhile.
extern BOOL renOffscreenBakeActive;
#define REN_OFFSCREEN_MAX_KEY 409600UL

// Culling flags (orc_ulCullingFlags).
#define ORCF_CROSSES_CLIP_PLANE 0x1UL  // the box crosses one of the view's culling planes

class CObjRenCmd : public CRenCmd {
public:
  Matrix34f orc_mObject = Matrix34f::Identity();  // the renderable's absolute placement
  FLOAT orc_fSortFactor = 1.0f;                   // 0.001 while the camera is inside the box
  Box3f orc_boxLocal = Box3f::Empty();            // in the renderable's own space
  OBox3f orc_obView;                              // the local box in the view's space
  ULONG orc_ulCullingFlags = 0;                   // ORCF_...
  COcclusionTestRenCmd *orc_potOcclusionTest = nullptr;  // frame-owned; null when none
  CObjDepthRenCmd *orc_podDepth = nullptr;                // frame-owned; null when none

  CObjRenCmd();
  ~CObjRenCmd() override;

  // Draws the renderable (through its occlusion test's decision).
  void Execute(void) override;
  // The base operation, then the same on the occlusion test and the depth
  // command (which goes to the view's second list).
  void Submit(void) override;
  void MarkSubmitted(void) override;
  // The occlusion test's and the depth command's Withdraw, then the base's.
  void Withdraw(void) override;
  // The renderable's depth rendering at the scaled LOD distances, with the
  // context's depth range (minimum, maximum).
  virtual void RenderWithContext(const FLOAT *pfDepthRange, BOOL bFlag);
  // The renderable's box: colour 0 draws it solid with colour writes off
  // (the hull of an occlusion query), any other colour its edges.
  virtual void RenderBoundingBox(COLOR col);

  // Fills the command for the renderable in the current view and decides:
  // TRUE keeps it, FALSE means the caller discards it. Distances are in
  // world units; bMeasureToBox measures from the camera to the box instead
  // of the origin. pcprTested, when not null, is the plane test that
  // IsOutsideCullingPlanes has just made for the renderable, taken instead
  // of making it again.
  BOOL CullObject(CRenderable *pre, FLOAT fCullDistance, FLOAT fNearDistance, BOOL bMeasureToBox,
                  const ECullPlaneResult *pcprTested = nullptr);
  // Whether CullObject would drop the renderable for lying wholly outside a
  // plane of the current view: its own plane test on the same box, so that
  // a command is not made for it only to be discarded. FALSE where that
  // test would not drop it (frustum culling off, a renderable exempt from
  // the planes or in edit mode) and while profiling, whose counts say why
  // each object went. Where the test was made its result goes to
  // *pcprTested (when not null); elsewhere that is left as it was.
  static BOOL IsOutsideCullingPlanes(const CRenderable *pre, ECullPlaneResult *pcprTested = nullptr);
  // A depth command for the view being built, linked both ways.
  CObjDepthRenCmd *CreateDepthCommand(void);
  // The fog slot of the view the object lies in (-1 none).
  void FindFogIndex(void);

  CRenderable *GetRenderable(void) const { return static_cast<CRenderable *>(rc_pvObject); }
  FLOAT GetLODDistance(void) const { return rc_fKindValue; }
  FLOAT GetLODBiasScale(void) const { return rc_afFactors[0]; }
  FLOAT GetLODSizeScale(void) const { return rc_afFactors[1]; }
  INDEX GetFogIndex(void) const { return (INDEX)(SLONG)rc_ulReserved; }
  void SetFogIndex(INDEX iFog) { rc_ulReserved = (ULONG)(SLONG)iFog; }
  // Names the object in its view across frames: CRC-32 of the renderable's
  // serial and the view's identity.
  ULONG GetObjectKey(void) const;

private:
  // The box against the view's planes; FALSE when it is outside one and
  // frustum culling is on.
  BOOL PassesCullingPlanes(const ECullPlaneResult *pcprTested);
};
