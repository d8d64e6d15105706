#pragma once
// Background views: a separate, distant scene (a sky built around a
// background-viewer entity) drawn behind the current view. While the
// current viewer stands inside its active range, the background viewer's
// renderable gives a command that, when submitted, collects a child view
// from the background viewer's position with the current camera's
// orientation into the same draw port, in the depth range 0.9 .. 1.0, and
// squeezes the parent's own geometry into 0 .. 0.9.
//
// Main thread only, while the parent view is collected.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Rendering/RenCmds/Objects/ObjRenCmd.h"
#include "Engine/Rendering/RenCmds/Frame/ViewRenCmd.h"
#include "Engine/Rendering/Renderables/Renderable.h"

class CSimpleBackgroundViewerRenderable : public CRenderable {
public:
  FLOAT bv_fDistance = 0.0f;              // radius of the scene; the far plane is twice it
  // Not reflected: set while its background view is collected.
  BOOL bv_bInRendering = FALSE;
  Box3f bv_boxActiveRange = Box3f(-1000000.0f, -1000000.0f, -1000000.0f, 1000000.0f, 1000000.0f, 1000000.0f);

  CDataType *mdGetDataType(void) const override;
  // -1000000 .. 1000000 on every axis.
  Box3f GetBoundingBox(void) const override;
  FLOAT TestRay(void) override { return 0.0f; }
  // A background command while the current viewer is inside the active
  // range (bounds included) and backgrounds are on; null inside its own
  // background view. Every frame renders the normal way, so every view may
  // get a background.
  CObjRenCmd *CollectRenderCommands(void) override;
};

// A reflected record without members.
class CSimpleBackgroundViewer {
public:
  CDataType *mdGetDataType(void) const;
};

// Builds and collects the background view; never executed itself.
class CBackgroundRenCmd : public CObjRenCmd {
public:
  void Submit(void) override;
};

// The background view: squeezes its parent into 0 .. 0.9, clears to black
// and runs from the parent's main list.
class CBackgroundViewRenCmd : public CViewRenCmd {
public:
  void Submit(void) override;
};

// TRUE when the point lies in the box on every axis, bounds included.
BOOL renIsInActiveRange(const Box3f &box, const Vector3f &v);
