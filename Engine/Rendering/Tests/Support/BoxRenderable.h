#pragma once
// A renderable kind of the tests: a box drawn solid in one colour with the
// simple shader through the view's object commands (opaque key 0x30000, the
// untextured simple shader's state key).
// Test worlds of boxes exercise collection, culling, occlusion tests and
// sorting without models.
//
//   CBoxRenderable *pbr = tstCreateBoxRenderable(Box3f(-1, 0, -1, 1, 2, 1), 0xFF0000FF);
//   pbr->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), Vector3f(0, 0, -10)));
//   pbr->Activate();                     // enters the current world
//   ...
//   pbr->DeleteSubtree();

#include "Engine/Rendering/Renderables/Renderable.h"

class CBoxRenderable : public CRenderable {
public:
  Box3f br_box = Box3f(-0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f);  // in its own space
  COLOR br_colColor = 0xFFFFFFFFUL;                               // RGBA, red in the top byte
  FLOAT br_fCullDistance = 1000000.0f;
  // Counts for the tests: commands made and draws done.
  INDEX br_ctCollected = 0;
  INDEX br_ctRendered = 0;
  // The instancing key its commands carry (0: drawn alone), and the
  // instanced draws it made as the prototype of a group with their members.
  ULONG br_ulInstancingKey = 0;
  INDEX br_ctInstancedDraws = 0;
  INDEX br_ctInstancesDrawn = 0;

  CDataType *mdGetDataType(void) const override;
  Box3f GetBoundingBox(void) const override { return br_box; }
  FLOAT GetCullDistance(void) const override { return br_fCullDistance; }
  FLOAT TestRay(void) override { return 0.0f; }
  // An object command culled against the cull distance (measured to the
  // box), key 0x30000, with a depth command for the depth prepass and an
  // occlusion test when one may be made.
  CObjRenCmd *CollectRenderCommands(void) override;
  // The box's six faces, solid, in br_colColor at the command's placement.
  void Render(CObjRenCmd *porc) override;
  // The box's depth only (colour writes off), at its absolute placement:
  // what later passes and occlusion queries test against.
  void RenderDepth(FLOAT fLODDistance, FLOAT fFadeDistance, const FLOAT *pfDepthRange, BOOL bShadow) override;
  // Every member's box, each at its command's placement, in this box's
  // colour; counted once.
  void RenderInstanced(FLOAT fLODDistance, const Box3f &box, CDynamicContainer<CRenCmd> &crcInstances) override;
};

// A new box renderable (not yet activated, no owner).
CBoxRenderable *tstCreateBoxRenderable(const Box3f &box, COLOR col);
