#pragma once
// The renderable and the mesh surface being drawn, set around each
// renderable's and each surface's draw, for reports that name what failed.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"

class CAspect;

// The renderable being drawn, or null.
CAspect *renGetCurrentRenderable(void);
// The name of the mesh surface being drawn; empty when none.
IDENT renGetCurrentSurfaceName(void);

// Makes a renderable (and optionally a surface) current for a scope and
// puts back what was current before.
class CCurrentRenderableScope {
public:
  CCurrentRenderableScope(CAspect *pasRenderable, const IDENT &idSurface = IDENT());
  ~CCurrentRenderableScope();
  CCurrentRenderableScope(const CCurrentRenderableScope &) = delete;
  CCurrentRenderableScope &operator=(const CCurrentRenderableScope &) = delete;
private:
  CAspect *crs_pasPrevious;
  IDENT crs_idPreviousSurface;
};
