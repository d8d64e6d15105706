/*
 * Keeps the list of models that form a group and decides, from the viewer's distance, whether they
 * draw themselves, are drawn as one baked batch or are not drawn at all. GetState makes that
 * choice for both the view command and the shadow command. A change of members, hiding, batching
 * or placement ends in InvalidateBatch, which drops the cache and the layout stored in the
 * entries; PrepareBatch plans them again later. mgrGetTileSize gives that plan the size of each
 * member's tile. The tables at the end declare the types and the console settings to the
 * reflection system.
 */
#include "Engine/Rendering/ModelGroups/ModelGroupRenderable.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Math/Algebra/Inverse.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Graphics/Texture/ModelGroups/ModelGroupCache.h"
#include "Engine/Graphics/Texture/ModelGroups/SquarePacking.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/ModelGroups/ModelGroupRenCmd.h"
#include "Engine/Rendering/RenCmds/Objects/ObjRenCmd.h"
#include "Engine/Rendering/RenCmds/Commands/OcclusionTestRenCmd.h"
#include "Engine/Rendering/RenCmds/Frame/SceneFrame.h"
#include "Engine/Rendering/RenCmds/Frame/ViewRenCmd.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Rendering/Shadows/ShadowCasterCmds.h"
#include <cmath>

BOOL ren_bModelGrouping = TRUE;
BOOL mgr_bDisableModelBatching = FALSE;
// Pausing stops the baking and the counting of members; what is already cached is still drawn.
BOOL mgr_bPauseModelBatching = FALSE;
// Makes PrepareBatch start a finished cache over again, so baking goes on in a loop while this is
// set.
BOOL mgr_bForceModelGroupCaching = FALSE;
INDEX mgr_slMaxModelTextureSize = 1024;
// Limits each side of the whole atlas, while the setting above limits one member's tile.
INDEX mgr_slMaxBatchTextureSize = 1024;
FLOAT mgr_fTextureSizeMultiplier = 1.0f;

// Rounds the wanted size to a power of two, going up from one and a half times the lower power.
// With a limit of 1024, 300 gives 256 (44/256 is below 0.5) and 400 gives 512 (144/256 is above
// it).
PIX mgrGetTileSize(PIX pixCachedTextureSize) {
  // In floating point, bounded before it becomes a size: content may ask
  // for any size and the multiplier is a setting.
  const DOUBLE dMultiplier = std::isfinite(mgr_fTextureSizeMultiplier) ? mgr_fTextureSizeMultiplier : 1.0;
  // A size of zero or less counts as 1 and so ends at the smallest tile.
  DOUBLE dSize = (DOUBLE)std::max<PIX>(1, pixCachedTextureSize) * dMultiplier;
  // The limit as a power of two the atlas packing can place.
  DOUBLE dLimit = 1.0;
  // At least 1, so the loop below starts from a valid limit; an iMax of 1000 gives a limit of 512.
  const INDEX iMax = std::min<INDEX>(std::max<INDEX>(mgr_slMaxModelTextureSize, 1), TEX_MAX_SQUARE_SIZE);
  while (dLimit * 2.0 <= (DOUBLE)iMax) dLimit *= 2.0;
  // Bounding by twice the limit keeps the loop below short for huge sizes, and the last line
  // brings the result back under the limit.
  dSize = std::min(std::max(dSize, 1.0), dLimit * 2.0);
  DOUBLE dPower = 1.0;
  while (dPower * 2.0 <= dSize) dPower *= 2.0;
  if ((dSize - dPower) / dPower >= 0.5) dPower *= 2.0;
  // The limit is applied last and wins over the minimum of 32: with a limit of 16 the tile is 16.
  return (PIX)std::min(std::max(dPower, 32.0), dLimit);
}

CModelGroupRenderable::CModelGroupRenderable() {
  as_ulFlags |= ASF_PARENT_RENDERABLE;
  mgr_amgeGroupModels.SetAllocationStep(16);
}

// Members are detached, not deleted. Working from the end spares RemoveModel from moving entries.
// A null entry is popped directly, because FindMember never matches null and RemoveModel would
// leave it in place, so the loop would not end.
CModelGroupRenderable::~CModelGroupRenderable() {
  while (mgr_amgeGroupModels.Count() > 0) {
    CModelGroupEntry &mge = mgr_amgeGroupModels[mgr_amgeGroupModels.Count() - 1];
    if (mge.mge_pmr != nullptr) {
      RemoveModel(mge.mge_pmr, TRUE);
    } else {
      mgr_amgeGroupModels.Pop();
    }
  }
  InvalidateBatch();
}

// The cached positions contain the group's rotation, so a cache kept across a change of placement
// would draw the members where they used to be.
void CModelGroupRenderable::UpdateAbsolutePlacement(void) {
  InvalidateBatch();
  CRenderable::UpdateAbsolutePlacement();
}

void CModelGroupRenderable::CollectChildRenderables(CDynamicContainer<CRenderable> &creChildren) {
  for (INDEX i = 0; i < mgr_amgeGroupModels.Count(); i++) {
    if (mgr_amgeGroupModels[i].mge_pmr != nullptr) creChildren.Add(mgr_amgeGroupModels[i].mge_pmr);
  }
}

INDEX CModelGroupRenderable::FindMember(const CModelRenderable *pmr) const {
  if (pmr == nullptr) return -1;
  for (INDEX i = 0; i < mgr_amgeGroupModels.Count(); i++) {
    if (mgr_amgeGroupModels[i].mge_pmr == pmr) return i;
  }
  return -1;
}

// Takes each member's box through the member's placement into the world and from there into the
// group's space, where CModelGroupRenCmd::Submit measures the viewer's distance to it. With the
// group at x = 10 and a member at x = 13, both unrotated, a member box from -1 to 1 becomes 2 to
// 4. Without members the box is empty.
void CModelGroupRenderable::RecomputeBox(void) {
  const Matrix34f mToGroup = mthInvertRigidMatrix(GetAbsolutePlacement().ToMatrix());
  Box3f box = Box3f::Empty();
  for (INDEX i = 0; i < mgr_amgeGroupModels.Count(); i++) {
    const CModelRenderable *pmr = mgr_amgeGroupModels[i].mge_pmr;
    if (pmr == nullptr) continue;
    const Box3f boxMember = pmr->GetBoundingBox();
    if (boxMember.IsEmpty()) continue;
    box.Include(mthTransformBox(mToGroup * pmr->GetAbsolutePlacement().ToMatrix(), boxMember));
  }
  mgr_box = box;
}

void CModelGroupRenderable::AddModel(CModelRenderable *pmr, PIX pixTextureSize) {
  if (pmr == nullptr || FindMember(pmr) >= 0) return;
  // A model points to one group only, so it leaves the old one before it joins this one.
  if (pmr->mr_pmgrGroup != nullptr) pmr->mr_pmgrGroup->RemoveModel(pmr, TRUE);
  CModelGroupEntry &mge = mgr_amgeGroupModels.Push();
  mge = CModelGroupEntry();
  mge.mge_pmr = pmr;
  mge.mge_pixCachedTextureSize = pixTextureSize;
  // Copied once, on joining: PlanCache and the command's Submit compare this value, not the
  // model's current one.
  mge.mge_fDistance = pmr->GetCullDistance();
  pmr->SetGroup(this, TRUE);
  RecomputeBox();
  const QuatVect qv = GetAbsolutePlacement();
  // The group hasn't moved, so old and new placement are the same; the call comes after
  // RecomputeBox, when the new box is in place.
  OnPlacementChanged(qv, qv);
  InvalidateBatch();
}

void CModelGroupRenderable::RemoveModel(CModelRenderable *pmr, BOOL bReregister) {
  const INDEX iEntry = FindMember(pmr);
  if (CODEGUARD_CHECK(iEntry < 0)) return;
  pmr->SetGroup(nullptr, bReregister);
  const INDEX iLast = mgr_amgeGroupModels.Count() - 1;
  // The last entry fills the gap, so the order of members isn't kept and an index from before the
  // call may now mean another member.
  if (iEntry != iLast) mgr_amgeGroupModels[iEntry] = mgr_amgeGroupModels[iLast];
  mgr_amgeGroupModels.Pop();
  RecomputeBox();
  const QuatVect qv = GetAbsolutePlacement();
  OnPlacementChanged(qv, qv);
  InvalidateBatch();
}

void CModelGroupRenderable::SetModelBatching(BOOL bBatching) {
  // Brought to TRUE or FALSE first, so that another nonzero value doesn't look like a change and
  // cost the cache.
  bBatching = bBatching ? TRUE : FALSE;
  if (bBatching == mgr_bModelBatching) return;
  InvalidateBatch();
  mgr_bModelBatching = bBatching;
}

void CModelGroupRenderable::HideMember(CModelRenderable *pmr) {
  const INDEX iEntry = FindMember(pmr);
  if (CODEGUARD_CHECK(iEntry < 0)) return;
  CModelGroupEntry &mge = mgr_amgeGroupModels[iEntry];
  // Hiding a hidden member again must not throw away a good cache.
  if (mge.mge_bHidden) return;
  // The entry stays in the list; PlanCache skips it, which frees its tile and its share of the
  // buffers in the next plan.
  mge.mge_bHidden = TRUE;
  InvalidateBatch();
}

void CModelGroupRenderable::ShowMember(CModelRenderable *pmr) {
  const INDEX iEntry = FindMember(pmr);
  if (CODEGUARD_CHECK(iEntry < 0)) return;
  CModelGroupEntry &mge = mgr_amgeGroupModels[iEntry];
  if (!mge.mge_bHidden) return;
  mge.mge_bHidden = FALSE;
  InvalidateBatch();
}

// Only drops things, so it can be called repeatedly and without a cache. The frame stamp of
// PrepareBatch isn't touched: if that has already run in this frame, the new plan comes with the
// next one.
void CModelGroupRenderable::InvalidateBatch(void) {
  if (mgr_pmgcCache != nullptr) obDeleteObject(mgr_pmgcCache);
  mgr_pmgcCache = nullptr;
  for (INDEX i = 0; i < mgr_amgeGroupModels.Count(); i++) {
    CModelGroupEntry &mge = mgr_amgeGroupModels[i];
    mge.mge_bCached = FALSE;
    mge.mge_bPrepared = FALSE;
    mge.mge_ctIndices = 0;
    mge.mge_ctVertices = 0;
    // An offset of -1 means no place in the buffers, as 0 is a valid offset.
    mge.mge_iIndexOffset = -1;
    mge.mge_iVertexOffset = -1;
  }
}

void CModelGroupRenderable::NoteMemberCollected(CModelRenderable *pmr, CObjRenCmd *porc) {
  (void)pmr;
  mgr_ctMembersCollected++;
  // Without an occlusion test nothing can say the member is hidden, so it counts as visible.
  // CModelGroupRenCmd::Submit answers the group's own test from this count.
  if (porc == nullptr || porc->orc_potOcclusionTest == nullptr) {
    mgr_ctMembersVisible++;
    return;
  }
  SOcclusionDecision od;
  porc->orc_potOcclusionTest->GetDecision(od);
  if (od.od_bDraw) mgr_ctMembersVisible++;
}

// Measures to the group's position, not to its box. With start 50, stop 200 and batching on, 49
// gives the members, 50 up to and including 200 the batch, and 201 nothing. With grouping switched
// off the members draw at any distance, even past the stop distance.
INDEX CModelGroupRenderable::GetState(const Vector3f &vViewer) const {
  if (!ren_bModelGrouping || renDebugViewMode == RSM_NONE) return MGS_MEMBERS;
  const FLOAT fDistance = Length(GetAbsolutePlacement().v - vViewer);
  if (fDistance < mgr_fStartDistance) return MGS_MEMBERS;
  if (fDistance > mgr_fStopDistance) return MGS_NOTHING;
  if (mgr_bModelBatching && !mgr_bDisableModelBatching) return MGS_BATCH;
  return MGS_MEMBERS;
}

CObjRenCmd *CModelGroupRenderable::CollectRenderCommands(void) {
  CModelGroupRenCmd *pmgrc = renNewRenCmd<CModelGroupRenCmd>();
  if (pmgrc == nullptr) return nullptr;
  pmgrc->Activate();
  pmgrc->rc_ulSortKey = RCK_OPAQUE;
  pmgrc->rc_fDistance = 0.0f;
  // A failed Init means there is no parent view or the group was culled, so the command is given
  // back rather than returned.
  if (!pmgrc->Init(this)) {
    pmgrc->Discard();
    return nullptr;
  }
  return pmgrc;
}

CRenCmd *CModelGroupRenderable::CreateShadowCommand(CShadowBufferCmd *psbc, const FLOAT *pfDepthRange) {
  // The state the frame's viewer sees the group in.
  const INDEX iState = GetState(ren_sfFrame.sf_vViewerPosition);
  if (iState == MGS_NOTHING) return nullptr;
  CModelGroupShadowRenCmd *pmgsc = renNewRenCmd<CModelGroupShadowRenCmd>();
  if (pmgsc == nullptr) return nullptr;
  pmgsc->Initialize(psbc, this, pfDepthRange, TRUE);
  pmgsc->mgsc_iMode = iState;
  pmgsc->rc_ulSortKey = 0;
  // Stored in the group as well as in the command, because RenderDepth reads it from the group.
  mgr_iRenderState = iState;
  return pmgsc;
}

CDataType *CModelGroupRenderable::mdGetDataType(void) const { return mdTypeOf<CModelGroupRenderable>(); }

static constexpr ULONG _ulModelGroupVar = MDGF_CONSOLEVAR | MDGF_CONSOLEMARK;
static constexpr SDeclMember _admModelGroupEntry[] = {
  MD_MEMBER(CModelGroupEntry, mge_pmr, mdByIndex(0)),
  MD_MEMBER(CModelGroupEntry, mge_pixCachedTextureSize, "PIX"),
  MD_MEMBER(CModelGroupEntry, mge_bCached, "BOOL"),
  MD_MEMBER(CModelGroupEntry, mge_bPrepared, "BOOL"),
  MD_MEMBER(CModelGroupEntry, mge_bHidden, "BOOL"),
  MD_MEMBER(CModelGroupEntry, mge_fDistance, "FLOAT"),
  MD_MEMBER(CModelGroupEntry, mge_ctIndices, "INDEX"),
  MD_MEMBER(CModelGroupEntry, mge_ctVertices, "INDEX"),
  MD_MEMBER(CModelGroupEntry, mge_iIndexOffset, "INDEX"),
  MD_MEMBER(CModelGroupEntry, mge_iVertexOffset, "INDEX"),
};
// The cache and the once-a-frame stamps and counts are left out of the declaration.
static constexpr SDeclMember _admModelGroupRenderable[] = {
  MD_MEMBER(CModelGroupRenderable, mgr_box, "Box3f"),
  MD_MEMBER(CModelGroupRenderable, mgr_bModelBatching, "BOOL"),
  MD_MEMBER(CModelGroupRenderable, mgr_fStartDistance, "FLOAT"),
  MD_MEMBER(CModelGroupRenderable, mgr_fStopDistance, "FLOAT"),
  MD_MEMBER(CModelGroupRenderable, mgr_amgeGroupModels, mdByIndex(1)),
};
// The numbers 0 and 1 are what mdByIndex refers to in the member tables above, so they have to
// change together.
static constexpr SDeclRecord _adrModelGroups[] = {
  mdPointerType(0, "CModelRenderable*", "CModelRenderable"),
  mdStaticStackArrayType(1, "CStaticStackArray<CModelGroupEntry>", "CModelGroupEntry"),
  mdStruct<CModelGroupEntry>("CModelGroupEntry").Format(5).Members(_admModelGroupEntry),
  mdStruct<CModelGroupRenderable>("CModelGroupRenderable").Base("CRenderable").Members(_admModelGroupRenderable),
  MD_GLOBAL(ren_bModelGrouping, "BOOL").Flags(_ulModelGroupVar),
  MD_GLOBAL(mgr_bDisableModelBatching, "BOOL").Flags(_ulModelGroupVar),
  MD_GLOBAL(mgr_bPauseModelBatching, "BOOL").Flags(_ulModelGroupVar),
  MD_GLOBAL(mgr_bForceModelGroupCaching, "BOOL").Flags(_ulModelGroupVar),
  MD_GLOBAL(mgr_slMaxModelTextureSize, "INDEX").Flags(_ulModelGroupVar),
  MD_GLOBAL(mgr_slMaxBatchTextureSize, "INDEX").Flags(_ulModelGroupVar),
  MD_GLOBAL(mgr_fTextureSizeMultiplier, "FLOAT").Flags(_ulModelGroupVar),
};
MD_DECLARE_BLOCK("Engine", "Rendering/ModelGroups", _adrModelGroups);
