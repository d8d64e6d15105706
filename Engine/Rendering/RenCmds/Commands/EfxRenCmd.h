#pragma once
// Effect commands: a renderable that affects the view it stands in (haze,
// post-processing volumes, overlays) is drawn through its RenderEffect when
// the viewer is inside its bounding box.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Rendering/RenCmds/Commands/RenCmd.h"

class CRenderable;

// How strongly an effect volume acts on a viewer at that point of the
// volume's space: 1 inside the box shrunk by the fade distance on every side
// (an axis thinner than twice the fade collapses to its middle), falling to 0
// one fade distance outside it. The fade distance is taken as at least 0.001;
// a box or viewer that is not a number gives 0.
// The box shrunk by the fade distance (at least 0.001) on every side; an
// axis thinner than twice the fade collapses to its middle.
Box3f renShrinkEffectBox(const Box3f &boxInfluence, FLOAT fFadeDistance);
FLOAT renEffectVolumeStrength(const Box3f &boxInfluence, FLOAT fFadeDistance, const Vector3f &vViewerLocal);

class CEfxRenCmd : public CRenCmd {
public:
  QuatVect erc_qvPlacement = QuatVect::Identity();  // the renderable's absolute placement
  Box3f erc_boxLocal = Box3f::Empty();              // its bounding box, in its own space

  // Calls the renderable's RenderEffect (not during an off-screen bake of
  // the late stages), after its placement modifiers when it asks to be told.
  void Execute(void) override;

  // Copies the renderable's placement and box; TRUE (distance 0, object the
  // renderable) when the parent view's viewer lies inside the box, bounds
  // included, else FALSE (counted as "Box rejected").
  BOOL CullEffect(CRenderable *pre);
  CRenderable *GetRenderable(void) const { return static_cast<CRenderable *>(rc_pvObject); }
};
