#pragma once
// The world's rendering domain: the lists and grids through which scene
// rendering finds the renderables and the light sources of a world. The
// world makes it with its domains, regrids it with its grid settings and
// deletes it. Renderables and lights register themselves when they are
// activated and leave when they are deactivated or destroyed; the lists are
// not stored (a read world's renderables register again).
//
// Main thread only; the grid queries are not re-entrant.

#include "Engine/Base/Types.h"
#include "Engine/Base/Grid/GenericGrid2D.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Rendering/Lights/LightList.h"

class CRenderable;
class CLightSource;

// Renderables by entry id (the x/z extent of their absolute boxes).
class CRenderableGrid : public CGenericGrid2D {
public:
  // By entry id; null while the id is free.
  CStaticStackArray<CRenderable *> rg_creRenderables;

  CRenderableGrid();
  CDataType *mdGetDataType(void) const override;
  // Adds the renderable with its absolute bounding box; its id goes to
  // re_iEntry.
  void AddRenderable(CRenderable *pre);
  // Adds it when it has no id, else moves it to its absolute culling box.
  void UpdateRenderable(CRenderable *pre);
  // Frees its id; nothing for a renderable that is not in the grid.
  void RemoveRenderable(CRenderable *pre);
  // Appends the renderables whose cells meet the box's x/z extent, in the
  // order the query finds their ids. Not re-entrant.
  void FindRenderablesInBox(CDynamicContainer<CRenderable> &cOut, const Box3f &box);
};

// Light sources by entry id (the x/z extent of their absolute influence
// boxes), in the renderable grid's pattern.
class CLightGrid : public CGenericGrid2D {
public:
  CStaticStackArray<CLightSource *> lg_clsLights;

  CLightGrid();
  CDataType *mdGetDataType(void) const override;
  // Adds the light with the x/z extent of its absolute influence box; its
  // id goes to ls_iEntry. An empty box covers no area.
  void AddLight(CLightSource *pls);
  // Adds it when it has no id, else moves it to its current box.
  void UpdateLight(CLightSource *pls);
  // Frees its id; nothing for a light that is not in the grid.
  void RemoveLight(CLightSource *pls);
  // Appends the lights whose cells meet the box's x/z extent, in the order
  // the grid finds them; bActiveOnly keeps only active lights (IsActive),
  // bNoDistant leaves distant lights out. Not re-entrant.
  void FindLightsInBox(CDynamicContainer<CLightSource> &cOut, const Box3f &box, BOOL bActiveOnly, BOOL bNoDistant);
};

class CRenderingDomain : public CObject {
public:
  CDynamicContainer<CRenderable> rd_creRenderables;      // every registered renderable
  CDynamicContainer<CLightSource> rd_cliLights;          // every registered light source
  CLightGrid *rd_plgLightGrid = nullptr;                 // owned
  CRenderableGrid *rd_prgRenderables = nullptr;          // owned
  CDynamicContainer<CRenderable> rd_creHiPriRenderables; // collected by every view
  CDynamicContainer<CRenderable> rd_creRootRenderables;  // neither high-priority nor children
  // Not reflected: the light-cache pool (records by index, never shrinking
  // while the world lives), its stack of free indices and its block size.
  CStaticStackArray<CLightList> rd_allLightCaches;
  CStaticStackArray<INDEX> rd_aiFreeLightCaches;
  INDEX rd_ctLightCacheBlock = 256;
  // Not reflected: a serial number for the keys of the domain's root view.
  ULONG rd_ulSerial = 0;

  // Makes both grids (not yet reset: the world sizes them when it regrids).
  CRenderingDomain();
  ~CRenderingDomain() override;
  CRenderingDomain(const CRenderingDomain &) = delete;
  CRenderingDomain &operator=(const CRenderingDomain &) = delete;
  CDataType *mdGetDataType(void) const override;

  // Resets both grids with the subdivision and the world size.
  void SetGrid(INDEX iSubdivision, FLOAT fWorldSize);

  // Registration, idempotent through ASF_ADDEDTODOMAIN.
  void AddRenderable(CRenderable *pre);
  void RemoveRenderable(CRenderable *pre);
  // Keeps a root renderable's grid entry in step with its culling box.
  void OnRenderableMoved(CRenderable *pre);
  // A light source's registration, idempotent through ASF_ADDEDTODOMAIN.
  void AddLight(CLightSource *pls);
  void RemoveLight(CLightSource *pls);
  void OnLightMoved(CLightSource *pls);
  // The light grid's query.
  void FindLightsInBox(CDynamicContainer<CLightSource> &cOut, const Box3f &box, BOOL bActiveOnly, BOOL bNoDistant);

  // A free light-cache record's index, the lowest free one first; the pool
  // grows by a block when none is free.
  INDEX AllocateLightCache(void);
  // Clears the record and gives it back to the pool.
  void ReleaseLightCache(INDEX iRecord);
  // The record of an index, or null for an index outside the pool.
  CLightList *GetLightCache(INDEX iRecord);

  // A read domain's grids are checked and emptied (keeping their sizes):
  // the lists are not stored, so the renderables and lights register again.
  void mdPostRead(void);
};
