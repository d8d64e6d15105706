#pragma once
// The renderable a shadowing light entity owns: its box is the light's
// influence box, and a view that sees it (and whose occlusion test does not
// hide it) asks the light for its shadow buffer for that view. Its bounding
// box draws the light's volume, which is also the hull of its occlusion
// query.

#include "Engine/Base/Types.h"
#include "Engine/Rendering/RenCmds/Objects/ObjRenCmd.h"
#include "Engine/Rendering/Renderables/Renderable.h"

class CLightSource;

class CShadowBufferRenderable : public CRenderable {
public:
  CLightSource *sbr_plsLight = nullptr;  // set by the light entity; not owned

  CDataType *mdGetDataType(void) const override;
  // The light's influence box; empty without a light.
  Box3f GetBoundingBox(void) const override;
  FLOAT TestRay(void) override { return 0.0f; }
  // A culled command at key 0x8000A while shadow buffers are on and
  // prebaked dynamic lights are off; null otherwise.
  CObjRenCmd *CollectRenderCommands(void) override;
  // The light's volume: in the colour, or solid without colour writes for
  // the pending occlusion query (colour 0); nothing unless the light is
  // active and casts shadows.
  void RenderBoundingBox(CObjRenCmd *porc, COLOR col) override;
  void Render(CObjRenCmd *porc) override;
};

// The command of a shadow-buffer renderable in a view: submitting it asks
// the light for its shadow buffer unless the occlusion test hides it.
class CShadowBufferRenCmd : public CObjRenCmd {
public:
  void Submit(void) override;
};
