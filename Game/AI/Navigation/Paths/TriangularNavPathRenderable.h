#pragma once
// Draws a path finder's path for debugging: its points raised by a metre,
// each a small shape, joined by white lines. Only while editor objects are
// shown.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Rendering/Renderables/Renderable.h"

class CTriangularPathFinder;

class CTriangularNavPathRenderable : public CRenderable {
public:
  CTriangularPathFinder *nmr_ptpfPathFinder = nullptr;   // not owned

  CTriangularNavPathRenderable();
  ~CTriangularNavPathRenderable() override;
  CDataType *mdGetDataType(void) const override;
  // Everywhere: a path may lead anywhere.
  Box3f GetBoundingBox(void) const override;
  FLOAT TestRay(void) override { return 0.0f; }
  CObjRenCmd *CollectRenderCommands(void) override;
  void Render(CObjRenCmd *porc) override;
};
