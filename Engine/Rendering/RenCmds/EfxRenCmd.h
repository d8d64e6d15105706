#pragma once
// Effect commands: a renderable that affects the view it stands in (haze,
// post-processing volumes, overlays) is drawn through its RenderEffect when
// the viewer is inside its bounding box.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Box.h"
#include "Engine/Base/Math/Quaternion.h"
#include "Engine/Rendering/RenCmds/RenCmd.h"

class CRenderable;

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
