#pragma once
// A model group: many small static models placed as one unit. Near the
// viewer the members draw themselves; from mgr_fStartDistance on the group
// draws one batch (every member's geometry in shared buffers with one baked
// texture, the cache, filled one member a frame); beyond mgr_fStopDistance
// nothing is drawn. Members are child renderables: only the group is in the
// world's grid and root list.
//
//   CModelGroupRenderable *pmgr = ...;       // the rendering-group entity's
//   pmgr->AddModel(pmrColumn, 64);           // the member leaves the grid
//   pmrColumn->Hide();                       // the batch is built anew
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Rendering/Renderables/Renderable.h"

class CModelGroupCache;
class CModelRenderable;
class CTextureSpreadInfo;

// One member of a group and its share of the combined buffers.
struct CModelGroupEntry {
  CModelRenderable *mge_pmr = nullptr;  // not owned
  PIX mge_pixCachedTextureSize = -1;
  BOOL mge_bCached = FALSE;    // its geometry and texture are in the cache
  BOOL mge_bPrepared = FALSE;  // counted in the cache's cached totals
  BOOL mge_bHidden = FALSE;    // never cached
  FLOAT mge_fDistance = 0.0f;  // the member's cull distance when it was added
  INDEX mge_ctIndices = 0;
  INDEX mge_ctVertices = 0;
  INDEX mge_iIndexOffset = -1;   // first index in the combined index buffer
  INDEX mge_iVertexOffset = -1;  // first vertex in the combined vertex buffer
};

// What the group draws for a viewer (GetState).
#define MGS_MEMBERS 0  // members draw themselves
#define MGS_BATCH   1  // the cached batch (and uncached members)
#define MGS_NOTHING 2

class CModelGroupRenderable : public CRenderable {
public:
  Box3f mgr_box = Box3f(-1, -1, -1, 1, 1, 1);  // the members' box in the group's space
  BOOL mgr_bModelBatching = TRUE;
  FLOAT mgr_fStartDistance = 0.0f;  // the batch is drawn from here on (and baked at this LOD)
  FLOAT mgr_fStopDistance = 0.0f;
  CStaticStackArray<CModelGroupEntry> mgr_amgeGroupModels;
  // Frame stamps of the last batch update and the last cache preparation.
  INDEX mgr_iLastBatchUpdate = -1;
  INDEX mgr_iLastCachePrepare = -1;
  INDEX mgr_ctMembersCollected = 0;
  INDEX mgr_ctMembersVisible = 0;
  CModelGroupCache *mgr_pmgcCache = nullptr;  // owned; none until first needed
  // Not reflected: the state of the command whose depth is being drawn.
  INDEX mgr_iRenderState = MGS_MEMBERS;

  // Sets ASF_PARENT_RENDERABLE.
  CModelGroupRenderable();
  // Every member leaves (and is registered again), then the cache goes.
  ~CModelGroupRenderable() override;
  CDataType *mdGetDataType(void) const override;

  // ---- the renderable's operations
  // Invalidates the batch, then the base's.
  void UpdateAbsolutePlacement(void) override;
  Box3f GetBoundingBox(void) const override { return mgr_box; }
  FLOAT TestRay(void) override { return 0.0f; }
  // A CModelGroupRenCmd culled with box distance and no distance limit.
  CObjRenCmd *CollectRenderCommands(void) override;
  // Nothing beyond the stop distance, else a group shadow command.
  CRenCmd *CreateShadowCommand(CShadowBufferCmd *psbc, const FLOAT *pfDepthRange) override;
  // Batched: uncached members' own depth, then the cache's positions.
  void RenderDepth(FLOAT fLODDistance, FLOAT fFadeDistance, const FLOAT *pfDepthRange, BOOL bShadow) override;
  void CollectChildRenderables(CDynamicContainer<CRenderable> &creChildren) override;

  // ---- membership
  // Appends the model (leaving any other group first) with the texture size
  // it asks for in the batch; nothing when it is a member already.
  void AddModel(CModelRenderable *pmr, PIX pixTextureSize);
  // Removes the model; with bReregister it enters the world again.
  void RemoveModel(CModelRenderable *pmr, BOOL bReregister);
  // The member's entry index, or -1.
  INDEX FindMember(const CModelRenderable *pmr) const;
  void SetModelBatching(BOOL bBatching);
  // Called by a member's Hide and Show.
  void HideMember(CModelRenderable *pmr);
  void ShowMember(CModelRenderable *pmr);
  // Frees the cache and forgets every member's share of it.
  void InvalidateBatch(void);
  // A member's command was collected; visible unless its occlusion test
  // hides it this frame.
  void NoteMemberCollected(CModelRenderable *pmr, CObjRenCmd *porc);
  // MGS_... for a viewer at that position.
  INDEX GetState(const Vector3f &vViewer) const;
  // The members' boxes through their placements into the group's space.
  void RecomputeBox(void);

  // ---- the batch (ModelGroupBatch.cpp)
  // Makes and plans the cache, leases its texture and buffers, and resets
  // it when any of them was made anew; at most once per frame stamp.
  void PrepareBatch(void);
  // Caches the first member of the atlas that is neither hidden nor
  // cached; nothing while finished or paused.
  void CacheNextMember(void);
  // Draws the cached members with the default shader and the baked texture.
  void RenderBatch(void);
};

// Model batching settings.
extern BOOL ren_bModelGrouping;
extern BOOL mgr_bDisableModelBatching;
extern BOOL mgr_bPauseModelBatching;
extern BOOL mgr_bForceModelGroupCaching;
extern INDEX mgr_slMaxModelTextureSize;
extern INDEX mgr_slMaxBatchTextureSize;
extern FLOAT mgr_fTextureSizeMultiplier;

// The lease time of the cache's texture and buffers.
#define MGR_LEASE_TIME 5.0f

// A member's tile side for the texture size it asks for: the power of two
// nearest it (upwards from half way), at least 32 and at most
// mgr_slMaxModelTextureSize.
PIX mgrGetTileSize(PIX pixCachedTextureSize);
