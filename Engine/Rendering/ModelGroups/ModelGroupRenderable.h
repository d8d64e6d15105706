#pragma once
// A model group: many small static models placed as one unit, drawn far
// away as one combined mesh with one light atlas. The combined mesh and the
// atlas fill up one model a frame (renBakeModelGroupEntry). What is here is
// what that filling reads; choosing the group's mode, planning its cache and
// drawing the batch belong to scene rendering's group renderable.
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Math/Box.h"
#include "Engine/Base/Math/Quaternion.h"
#include "Engine/Rendering/Renderables/Renderable.h"

class CModelGroupCache;
class CModelRenderable;

// One member of a group and its share of the combined buffers.
struct CModelGroupEntry {
  CModelRenderable *mge_pmr = nullptr;  // not owned
  PIX mge_pixCachedTextureSize = -1;
  BOOL mge_bCached = FALSE;
  BOOL mge_bPrepared = FALSE;  // in the combined mesh and the atlas
  BOOL mge_bHidden = FALSE;    // never cached
  FLOAT mge_fDistance = 0.0f;
  INDEX mge_ctIndices = 0;
  INDEX mge_ctVertices = 0;
  INDEX mge_iIndexOffset = -1;   // first index in the combined index buffer
  INDEX mge_iVertexOffset = -1;  // first vertex in the combined vertex buffer
};

// The group's placement is its absolute placement as a renderable.
class CModelGroupRenderable : public CRenderable {
public:
  Box3f mgr_box = Box3f::Empty();
  BOOL mgr_bModelBatching = TRUE;
  FLOAT mgr_fStartDistance = 0.0f;  // the batch is drawn from here on (and baked at this LOD)
  FLOAT mgr_fStopDistance = 0.0f;
  CStaticStackArray<CModelGroupEntry> mgr_amgeGroupModels;
  CModelGroupCache *mgr_pmgcCache = nullptr;  // owned; none until first needed

  CModelGroupRenderable() = default;
  ~CModelGroupRenderable() override;
  CDataType *mdGetDataType(void) const override;
  // The members' box in the group's space.
  Box3f GetBoundingBox(void) const override { return mgr_box; }
  FLOAT TestRay(void) override { return 0.0f; }

  // The group's cache step, once a frame: bakes the first member of the
  // atlas that is neither hidden nor prepared. Nothing while the cache is
  // finished or mgr_bPauseModelBatching is on.
  void CacheNextMember(void);
};

// Model batching settings.
extern BOOL mgr_bPauseModelBatching;
