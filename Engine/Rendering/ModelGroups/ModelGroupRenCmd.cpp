#include "Engine/Rendering/ModelGroups/ModelGroupRenCmd.h"
#include "Engine/Graphics/Texture/ModelGroups/ModelGroupCache.h"
#include "Engine/Rendering/Environment/RenderingEnvironment.h"
#include "Engine/Rendering/ModelGroups/ModelGroupRenderable.h"
#include "Engine/Rendering/RenCmds/Commands/CallbackRenCmd.h"
#include "Engine/Rendering/RenCmds/Frame/Culling.h"
#include "Engine/Rendering/RenCmds/Commands/OcclusionTestRenCmd.h"
#include "Engine/Rendering/RenCmds/Frame/SceneFrame.h"
#include "Engine/Rendering/RenCmds/Frame/ViewRenCmd.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"

INDEX renGetModelGroupFrameStamp(void) {
  const CRenderingEnvironment *pre = renGetRenderingEnvironment();
  // Without an environment every call is a frame of its own.
  static INDEX iLoose = -1000;
  return pre != nullptr ? pre->re_iFrameNumber : --iLoose;
}

BOOL CModelGroupRenCmd::Init(CModelGroupRenderable *pmgr) {
  mgc_pmgrGroup = pmgr;
  if (pmgr == nullptr || rc_pvrcParent == nullptr) return FALSE;
  mgc_iMode = pmgr->GetState(rc_pvrcParent->vrc_vViewerPosition);
  return CullObject(pmgr, 3e38f, 0.0f, TRUE);
}

void renUpdateModelGroupBatch(void *pvCommand) {
  CModelGroupRenCmd *pmgrc = static_cast<CModelGroupRenCmd *>(pvCommand);
  CModelGroupRenderable *pmgr = pmgrc != nullptr ? pmgrc->mgc_pmgrGroup : nullptr;
  if (pmgr == nullptr || pmgrc->mgc_iMode != MGS_BATCH) return;
  const INDEX iStamp = renGetModelGroupFrameStamp();
  if (pmgr->mgr_iLastBatchUpdate == iStamp) return;
  pmgr->PrepareBatch();
  pmgr->CacheNextMember();
  pmgr->mgr_iLastBatchUpdate = iStamp;
}

// Counts the members cached since the last count into the cache's totals;
// the cache is finished when every member is in.
static void CountCachedMembers(CModelGroupRenderable &mgr) {
  CModelGroupCache *pmgc = mgr.mgr_pmgcCache;
  if (pmgc == nullptr || pmgc->mgc_bFinished || !pmgc->mgc_bPrepared || mgr_bPauseModelBatching) return;
  for (INDEX i = 0; i < mgr.mgr_amgeGroupModels.Count(); i++) {
    CModelGroupEntry &mge = mgr.mgr_amgeGroupModels[i];
    if (!mge.mge_bCached || mge.mge_bPrepared) continue;
    mge.mge_bPrepared = TRUE;
    pmgc->mgc_ctCachedIndices += mge.mge_ctIndices;
    pmgc->mgc_ctCachedVertices += mge.mge_ctVertices;
  }
  if (pmgc->mgc_ctCachedIndices == pmgc->mgc_ctTotalIndices &&
      pmgc->mgc_ctCachedVertices == pmgc->mgc_ctTotalVertices) {
    pmgc->mgc_bFinished = TRUE;
  }
}

// A member's commands in the view being built; counted by the group.
static void CollectMember(CModelGroupRenderable &mgr, CModelRenderable *pmr, const CViewRenCmd &vrc) {
  if (pmr == nullptr) return;
  CObjRenCmd *porc = pmr->CollectVisibleRenderCommands(vrc);
  if (porc == nullptr) return;
  mgr.NoteMemberCollected(pmr, porc);
  porc->Submit();
}

void CModelGroupRenCmd::Submit(void) {
  CModelGroupRenderable *pmgr = mgc_pmgrGroup;
  const CViewRenCmd *pvrc = rc_pvrcParent;
  if (pmgr == nullptr || pvrc == nullptr) {
    CObjRenCmd::Submit();
    return;
  }
  // 1. The batch update runs before the views draw.
  CCallbackRenCmd *pcrc = renNewRenCmd<CCallbackRenCmd>(renUpdateModelGroupBatch, (void *)this);
  if (pcrc != nullptr) {
    pcrc->Activate();
    pcrc->SetListKind(RCL_GLOBAL);
    pcrc->Submit();
  }
  // 2. The group's occlusion test and depth.
  if (!(pmgr->as_ulFlags & ASF_IN_EDIT_MODE)) pmgr->AddOcclusionTest(this);
  CreateDepthCommand();
  // 3. The cache, and its count in the main view.
  if (mgc_iMode == MGS_BATCH) pmgr->PrepareBatch();
  if (pvrc == ren_sfFrame.sf_pvrcRootView && pmgr->mgr_pmgcCache != nullptr) CountCachedMembers(*pmgr);

  // 4. Distance to the group's box in its own space.
  const Matrix34f &m = orc_mObject;
  const Vector3f vLocal = m.Rotation().Transposed() * (pvrc->vrc_vViewerPosition - m.Translation());
  const FLOAT fDistance2 = renSquaredDistanceToBox(vLocal, pmgr->mgr_box);
  const INDEX ctSavedCollected = pmgr->mgr_ctMembersCollected, ctSavedVisible = pmgr->mgr_ctMembersVisible;
  pmgr->mgr_ctMembersCollected = 0;
  pmgr->mgr_ctMembersVisible = 0;

  // 5. and 6. The members.
  SOcclusionDecision od;
  od.od_bDraw = TRUE;
  if (orc_potOcclusionTest != nullptr) orc_potOcclusionTest->GetDecision(od);
  if (od.od_bDraw) {
    CStaticStackArray<CModelGroupEntry> &amge = pmgr->mgr_amgeGroupModels;
    if (mgc_iMode == MGS_BATCH) {
      const CModelGroupCache *pmgc = pmgr->mgr_pmgcCache;
      if (pmgc == nullptr || !pmgc->mgc_bFinished) {
        const FLOAT fSavedLOD = renForcedLODDistance;
        renForcedLODDistance = pmgr->mgr_fStartDistance;
        for (INDEX i = 0; i < amge.Count(); i++) {
          if (!amge[i].mge_bCached) CollectMember(*pmgr, amge[i].mge_pmr, *pvrc);
        }
        renForcedLODDistance = fSavedLOD;
      }
    } else if (mgc_iMode == MGS_MEMBERS) {
      for (INDEX i = 0; i < amge.Count(); i++) {
        const FLOAT fReach = pvrc->vrc_fFOVCotan * amge[i].mge_fDistance;
        if (fReach * fReach >= fDistance2) CollectMember(*pmgr, amge[i].mge_pmr, *pvrc);
      }
    }
  }
  // 7. Members that draw themselves answer for the group's test.
  if (mgc_iMode == MGS_MEMBERS && orc_potOcclusionTest != nullptr) {
    if (pmgr->mgr_ctMembersVisible > 0) {
      orc_potOcclusionTest->FixDecision(FALSE, FALSE, FALSE);
    } else {
      orc_potOcclusionTest->FixDecision(od.od_bDraw, FALSE, od.od_bWrapDraw || od.od_bHullQuery);
    }
  }
  // 8.
  CObjRenCmd::Submit();
  pmgr->mgr_ctMembersCollected = ctSavedCollected;
  pmgr->mgr_ctMembersVisible = ctSavedVisible;
}

void CModelGroupRenCmd::Execute(void) {
  if (mgc_iMode != MGS_BATCH || mgc_pmgrGroup == nullptr) return;
  SOcclusionDecision od;
  if (orc_potOcclusionTest != nullptr) orc_potOcclusionTest->GetDecision(od);
  if (!od.od_bDraw) return;
  // The batch answers for the group only once it holds every member: before
  // that it may draw nothing while the members drawing themselves show, and
  // without a query the group counts as visible next frame.
  const CModelGroupCache *pmgc = mgc_pmgrGroup->mgr_pmgcCache;
  const BOOL bWhole = pmgc != nullptr && pmgc->mgc_bFinished;
  const BOOL bQuery = od.od_bWrapDraw && bWhole &&
                      orc_potOcclusionTest->BeginQuery((orc_ulCullingFlags & ORCF_CROSSES_CLIP_PLANE) != 0, TRUE);
  mgc_pmgrGroup->RenderBatch();
  if (bQuery) orc_potOcclusionTest->EndQuery();
}

void CModelGroupRenCmd::RenderWithContext(const FLOAT *pfDepthRange, BOOL bFlag) {
  if (mgc_pmgrGroup == nullptr) return;
  mgc_pmgrGroup->mgr_iRenderState = mgc_iMode;
  CObjRenCmd::RenderWithContext(pfDepthRange, bFlag);
}
