#pragma once
// The editor view of a joint template placed in a model: the template draws
// its gizmo at the renderable's placement, or a green sphere stands in for a
// missing one. The renderable owns the template and deletes it with itself.
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Rendering/Renderables/Renderable.h"

class CJointTemplate;

class CJointRenderable : public CRenderable {
public:
  CJointTemplate *jr_pjtJointToRender = nullptr;  // owned; not saved

  // An editor renderable.
  CJointRenderable();
  // Deletes the template through its data type.
  ~CJointRenderable() override;
  CDataType *mdGetDataType(void) const override;

  // -1000000 .. 1000000 on each axis.
  Box3f GetBoundingBox(void) const override;
  // The hit distance of the editor's pick ray on a sphere of size 0.2.
  FLOAT TestRay(void) override;
  // An object command (never too far), key 0x80064.
  CObjRenCmd *CollectRenderCommands(void) override;
  void Render(CObjRenCmd *porc) override;
};
