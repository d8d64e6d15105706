#pragma once
// Haze: while the viewer stands inside its influence box, a haze renderable
// gives every view that collects it one fog record (colour, near, far, far
// clip, strength), fading out over the fade distance inside the box's
// border and, with several directions, following the camera's heading. The
// view blends its records into the scene haze when its scene is set up.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Math/Color4f.h"
#include "Engine/Base/Math/Algebra/Matrix.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Containers/StaticArray.h"
#include "Engine/Rendering/RenCmds/Commands/EfxRenCmd.h"
#include "Engine/Rendering/Renderables/Renderable.h"
#include "ProcRender/PostProcessing/PostProcessingEffect.h"

class CGenericAnimator;
struct SViewFogRecord;

// The haze seen when the camera looks along one heading (degrees).
struct HazeDirection {
  INDEX hd_iAngle = 0;
  Color4f hd_vcolHaze = Color4f(0, 0, 0, 0);
  FLOAT hd_fNear = 0.0f;
  FLOAT hd_fFar = 0.0f;
  FLOAT hd_fFarClip = 0.0f;
};

#define HAZE_SORT_KEY 0x28000UL

class CHazeEffectRenderable : public CRenderable {
public:
  Box3f re_boxInfluence = Box3f::Empty();
  FLOAT re_fFadeDistance = 1.0f;
  CStaticArray<HazeDirection> re_ahdDirections;   // ascending hd_iAngle
  Ptr<CGenericAnimator> re_pgaGenericAnimator;    // its value scales the strength

  // Collected by every view without visibility tests, down to the
  // architecture mirror level.
  CHazeEffectRenderable();
  ~CHazeEffectRenderable() override;
  CDataType *mdGetDataType(void) const override;
  Box3f GetBoundingBox(void) const override { return re_boxInfluence; }
  FLOAT TestRay(void) override { return 0.0f; }
  // Submits a haze command (key 0x28000) while the haze switch is on and
  // the viewer stands inside the box; the command itself is never executed.
  CObjRenCmd *CollectRenderCommands(void) override;
  // The view's fog record for a viewer at that point of the renderable's
  // space looking along the view rotation; FALSE when it gives none.
  BOOL MakeFogRecord(const Vector3f &vViewerLocal, const Matrix33f &mViewRotation, SViewFogRecord &fr);
};

// The aspect type of the haze entity's effect.
class CHazeEffect : public CRenderingEffect {
public:
  CDataType *mdGetDataType(void) const override;
};

// Submitting a haze command appends its fog record to the parent view.
class CHazeEffectRenCmd : public CEfxRenCmd {
public:
  void Submit(void) override;
};

// The camera's heading in degrees (0 .. 360) for a world-to-view rotation:
// looking along -z gives 0, along -x 90, along +z 180, along +x 270, and
// straight up or down 0.
FLOAT renHazeHeading(const Matrix33f &mViewRotation);
// The seven values of the haze (colour, near, far, far clip) at the heading,
// interpolated between the two directions around it, wrapping at 360. The
// factor between them is returned in fT. Directions must be in ascending
// angle order; an empty array gives FALSE.
BOOL renInterpolateHaze(const HazeDirection *ahd, INDEX ctDirections, FLOAT fHeading, HazeDirection &hdOut,
                        FLOAT &fT);
