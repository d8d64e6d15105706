#pragma once
// The view a simulation widget shows (a menu's background world, a model
// preview): what the renderer's simulation-view pass asks of it, and of the
// project for views that bring no post-processing of their own.

#include "Engine/Base/Types.h"

class CDrawPort;
class CPostProcessParams;

class CSimulationView {
public:
  virtual ~CSimulationView() = default;
  // Width over height of the view.
  virtual FLOAT GetAspectRatio(void) = 0;
  // The view's own post-processing, or null.
  virtual CPostProcessParams *GetPostProcessParams(void) = 0;
  // Renders the view into the current draw port over the background colour.
  virtual void RenderView(CDrawPort *pdp, COLOR colBackground) = 0;
};

// The view of the simulation widget being drawn; null when there is none.
CSimulationView *prjGetSimulationView(void);
void prjSetSimulationView(CSimulationView *psv);

// The loaded project's post-processing of views without their own, and its
// background colour (0xRRGGBB); null and 0 without a project.
CPostProcessParams *prjGetDefaultPostProcessParams(void);
COLOR prjGetBackgroundColor(void);
