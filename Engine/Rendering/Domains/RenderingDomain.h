#pragma once
// The world's rendering domain: the grids through which scene rendering
// finds the renderables and the light sources of a region. The world makes
// it with its domains, regrids it with its grid settings and deletes it.
// What is registered in the grids belongs to scene rendering.

#include "Engine/Base/Types.h"
#include "Engine/Base/Grid/GenericGrid2D.h"
#include "Engine/Base/Containers/DynamicContainer.h"

class CRenderable;
class CLightSource;

// Renderables by entry id (their absolute boxes' x/z extent). Scene
// rendering adds, moves and removes them; the grid answers which lie in a
// region.
class CRenderableGrid : public CGenericGrid2D {
public:
  // By entry id; null while the id is free (not stored: renderables enter
  // the grid again when they are registered).
  CStaticStackArray<CRenderable *> rg_creRenderables;

  CRenderableGrid() {
    rg_creRenderables.SetAllocationStep(16);
    rg_aiScratch.SetAllocationStep(16);
  }
  CDataType *mdGetDataType(void) const override;
  // Appends the renderables whose cells meet the box's x/z extent, in the
  // order of their ids as the query finds them. Not re-entrant.
  void FindRenderablesInBox(CDynamicContainer<CRenderable> &cOut, const Box3f &box);

private:
  CStaticStackArray<INDEX> rg_aiScratch;   // the query's ids, kept between calls
};

// Light sources by entry id (the x/z extent of their absolute influence
// boxes), in the renderable grid's pattern.
class CLightGrid : public CGenericGrid2D {
public:
  CStaticStackArray<CLightSource *> lg_clsLights;

  CLightGrid();
  CDataType *mdGetDataType(void) const override;
  void AddLight(CLightSource *pls);
  void UpdateLight(CLightSource *pls);
  void RemoveLight(CLightSource *pls);
  // Appends the lights whose cells meet the box's x/z extent.
  void FindLightsInBox(CDynamicContainer<CLightSource> &cOut, const Box3f &box);
};

class CRenderingDomain : public CObject {
public:
  CRenderableGrid *rd_prgRenderables = nullptr;   // owned
  CLightGrid *rd_plgLightGrid = nullptr;          // owned
  // The world's light sources, in the order they were added (not owned;
  // each removes itself before it goes).
  CDynamicContainer<CLightSource> rd_cplsLightSources;

  // Makes both grids empty; the world sizes them when it regrids.
  CRenderingDomain();
  ~CRenderingDomain() override;
  CRenderingDomain(const CRenderingDomain &) = delete;
  CRenderingDomain &operator=(const CRenderingDomain &) = delete;
  CDataType *mdGetDataType(void) const override;
  // Resets both grids with the subdivision and the world size.
  void SetGrid(INDEX iSubdivision, FLOAT fWorldSize);
};
