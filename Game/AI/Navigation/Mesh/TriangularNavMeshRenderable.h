#pragma once
// Shows the world's triangular navigation mesh where the world information
// placed it. It draws nothing until the world has a navigation mesh.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Box.h"
#include "Engine/Rendering/Renderables/Renderable.h"

class CTriangularNavMeshRenderable : public CRenderable {
public:
  CDataType *mdGetDataType(void) const override;
  // No mesh yet: the empty box, never hit.
  Box3f GetBoundingBox(void) const override { return Box3f(0, 0, 0, 0, 0, 0); }
  FLOAT TestRay(void) override { return 0.0f; }
};
