#pragma once
// The world's rendering domain: the grids through which scene rendering
// finds the renderables and the light sources of a region. The world makes
// it with its domains, regrids it with its grid settings and deletes it.
// What is registered in the grids belongs to scene rendering.

#include "Engine/Base/Types.h"
#include "Engine/Base/Grid/GenericGrid2D.h"

// Renderables by entry id (their absolute boxes' x/z extent).
class CRenderableGrid : public CGenericGrid2D {
public:
  CDataType *mdGetDataType(void) const override;
};

// Light sources by entry id (their influence boxes' x/z extent).
class CLightGrid : public CGenericGrid2D {
public:
  CDataType *mdGetDataType(void) const override;
};

class CRenderingDomain : public CObject {
public:
  CRenderableGrid *rd_prgRenderables = nullptr;   // owned
  CLightGrid *rd_plgLightGrid = nullptr;          // owned

  // Makes both grids (not yet reset: the world regrids them).
  CRenderingDomain();
  ~CRenderingDomain() override;
  CRenderingDomain(const CRenderingDomain &) = delete;
  CRenderingDomain &operator=(const CRenderingDomain &) = delete;
  CDataType *mdGetDataType(void) const override;
  // Resets both grids with the subdivision and the world size.
  void SetGrid(INDEX iSubdivision, FLOAT fWorldSize);
};
