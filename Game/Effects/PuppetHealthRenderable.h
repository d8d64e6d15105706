#pragma once
// The health bar over a character: a fill in the puppet's health-bar
// colour as long as its health is of its maximum, framed by the game's
// health-bar textures, facing the camera over the puppet's model.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Rendering/Renderables/Renderable.h"

class CPuppetEntity;

class CPuppetHealthRenderable : public CRenderable {
public:
  CDataType *mdGetDataType(void) const override;
  // The owning puppet when it has puppet parameters; else null.
  CPuppetEntity *GetPuppet(void) const;
  // With a puppet, (-w/2, -0.05 w, -0.05) to (w/2, 0.05 w, 0.05) for the bar
  // width w; otherwise the empty box.
  Box3f GetBoundingBox(void) const override;
  FLOAT TestRay(void) override { return 0.0f; }
  // Only while the puppet's health bar is shown, culled at its distance.
  CObjRenCmd *CollectRenderCommands(void) override;
  void Render(CObjRenCmd *porc) override;
  // The fill of a bar of width w at a health ratio, in the bar's plane.
  static Box3f GetFillBox(FLOAT fWidth, FLOAT fRatio);
};
