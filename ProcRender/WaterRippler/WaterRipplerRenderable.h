#pragma once
// The water rippler's renderable: the water's box. A view that sees the box
// makes a CWaterRipplerRenCmd whose Submit steps the rippler (at most once
// per frame); the command is never executed.

#include "Engine/Base/Types.h"
#include "Engine/Rendering/Renderables/Renderable.h"
#include "Engine/Rendering/RenCmds/Objects/ObjRenCmd.h"

class CWaterRippler;

class CWaterRipplerRenderable : public CRenderable {
public:
  INDEX srr_iFrameNumber = -1;                 // the renderer's frame of the last step (not reflected)
  Box3f srr_boxRelative = Box3f::Empty();
  CWaterRippler *srr_psrRippler = nullptr;     // set by the owner; not owned

  CDataType *mdGetDataType(void) const override;
  Box3f GetBoundingBox(void) const override { return srr_boxRelative; }
  FLOAT TestRay(void) override { return 0.0f; }
  // The stepping command, or null: without a rippler (code guard once),
  // when it stepped in this frame already, or when the box is culled.
  CObjRenCmd *CollectRenderCommands(void) override;
};

class CWaterRipplerRenCmd : public CObjRenCmd {
public:
  ~CWaterRipplerRenCmd() override = default;
  // Steps the renderable's rippler and marks the command submitted.
  void Submit(void) override;
};
