// Collecting a view: the visibility pass finds what the view can see (or,
// without visibility information, the rendering domain's root renderables
// are the candidates); the candidates are asked for their commands, which enter the view's lists, and the view gets its fixed
// commands (clears, scene begin and end, particle flushing, depth prepass
// and fast lights).
#include "Engine/Rendering/RenCmds/Frame/ViewRenCmd.h"
#include "Engine/Rendering/RenCmds/Frame/SceneFrame.h"
#include "Engine/Rendering/RenCmds/Frame/SceneRenCmds.h"
#include "Engine/Rendering/RenCmds/Frame/ViewFixedCommands.h"
#include "Engine/Rendering/Domains/RenderingDomain.h"
#include "Engine/Rendering/Renderables/Renderable.h"
#include "Engine/Rendering/RenCmds/Objects/ObjRenCmd.h"
#include "Engine/Rendering/RenCmds/Objects/InstanceGroupRenCmd.h"
#include "Engine/Rendering/RenCmds/Objects/InstanceRuns.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Rendering/Domains/VisibilityDomain.h"
#include "Engine/Rendering/Domains/VisibilityPass.h"
#include "Engine/Rendering/ViewEffects/FogRenderable.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"

template<class T> static T *AddFixedCommand(ULONG ulKey, FLOAT fDistance) {
  T *prc = renNewRenCmd<T>();
  if (prc == nullptr) return nullptr;
  prc->Activate();
  prc->rc_ulSortKey = ulKey;
  prc->rc_fDistance = fDistance;
  prc->Submit();
  return prc;
}

static void MakeWith(ViewCommandMaker pMaker, ULONG ulKey, FLOAT fDistance) {
  if (pMaker != nullptr) pMaker(ulKey, fDistance);
}

static void AddFixedCommands(CViewRenCmd &vrc) {
  const SViewCommandMakers &vcm = ren_vcmViewCommandMakers;
  const BOOL bBackground = vrc.rc_ulSortKey == RCK_BACKGROUNDVIEW;
  if (!bBackground) AddFixedCommand<CClearRenCmd>(RCK_CLEARCOLOR, 0.0f);
  AddFixedCommand<CBeginSceneRenCmd>(RCK_BEGINSCENE, 0.0f);
  AddFixedCommand<CFinishSceneRenCmd>(RCK_FINISHSCENE, 0.0f);
  MakeWith(vcm.vcm_pParticlesFlushing, RCK_TRANSLUCENT, RC_DISTANCE_FIRST);
  if (bBackground) return;
  vrc.vrc_bDepthFilled = FALSE;
  vrc.vrc_bDepthTextureFilled = FALSE;
  vrc.vrc_bFastLightsDone = FALSE;
  const RenderingSettingsModes eMode = vrc.vrc_eRenderingMode;
  if (renSwitchDepthPrepass && eMode != RSM_NONE && eMode != RSM_WIREFRAME && eMode != RSM_OVERDRAW) {
    MakeWith(vcm.vcm_pDepthPrepass, RCK_DEPTHPREPASS, 0.0f);
    MakeWith(vcm.vcm_pDepthPrepass, RCK_DEPTHPREPASS2, 0.0f);
    MakeWith(vcm.vcm_pFastLights, RCK_FASTLIGHTS, 0.0f);
  } else {
    AddFixedCommand<CClearRenCmd>(RCK_CLEARDEPTH, 0.0f);
    if (eMode == RSM_OVERDRAW) MakeWith(vcm.vcm_pFastLights, RCK_FASTLIGHTS, 0.0f);
  }
}

// Asks each candidate for its command; a null answer is skipped. The
// candidate list may not change while it is walked. A candidate marked as
// lying wholly inside the view skips the plane test while it collects.
static void CollectCandidates(CViewRenCmd &vrc, CDynamicContainer<CRenderable> &creCandidates,
                              const CStaticStackArray<INDEX> *paiInside, CStaticStackArray<CRenCmd *> &aprcOut,
                              INDEX &ctCandidates) {
  const INDEX ct = creCandidates.Count();
  for (INDEX i = 0; i < ct; i++) {
    CRenderable *pre = creCandidates[i];
    if (pre == nullptr) continue;
    ctCandidates++;
    // Editor renderables are listed apart (ListEditorRenderables).
    if (pre->as_ulFlags & ASF_EDITOR_RENDERABLE) continue;
    const BOOL bInside = paiInside != nullptr && i < paiInside->Count() && (*paiInside)[i] != 0;
    if (bInside) pre->as_ulFlags |= ASF_VIS_NOCULLING;
    CRenCmd *prc = pre->CollectVisibleRenderCommands(vrc);
    if (bInside) pre->as_ulFlags &= ~ASF_VIS_NOCULLING;
    if (prc != nullptr) aprcOut.Push(prc);
  }
}

// The domain's renderables with the editor flag, whether or not the
// visibility pass found them (it never classifies them); a renderable drawn
// through a parent is its parent's to collect.
static void ListEditorRenderables(CViewRenCmd &vrc, const CRenderingDomain &rd) {
  vrc.vrc_apreEditorRenderables.PopAll();
  for (const CDynamicContainer<CRenderable> *pcre : {&rd.rd_creHiPriRenderables, &rd.rd_creRootRenderables}) {
    const INDEX ct = pcre->Count();
    for (INDEX i = 0; i < ct; i++) {
      CRenderable *pre = (*pcre)[i];
      if (pre != nullptr && (pre->as_ulFlags & ASF_EDITOR_RENDERABLE)) vrc.vrc_apreEditorRenderables.Push(pre);
    }
  }
}

// The listed editor renderables' commands, in the editing mode only.
static void CollectEditorRenderables(CViewRenCmd &vrc, CStaticStackArray<CRenCmd *> &aprcOut, INDEX &ctCandidates) {
  if (!renIsEditingMode()) return;
  for (INDEX i = 0; i < vrc.vrc_apreEditorRenderables.Count(); i++) {
    ctCandidates++;
    CRenCmd *prc = vrc.vrc_apreEditorRenderables[i]->CollectVisibleRenderCommands(vrc);
    if (prc != nullptr) aprcOut.Push(prc);
  }
}

// The visibility pass of the view; FALSE when the view has no visibility
// information (every root renderable is then a candidate).
static BOOL RunVisibilityPass(CViewRenCmd &vrc, CDynamicContainer<CRenderable> &creVisible,
                              CStaticStackArray<INDEX> &aiInside, BOOL &bNeedEnvironment) {
  if (!ren_bVisibilityMesh) return FALSE;
  CWorld *pwo = wldGetCurrentWorld();
  if (pwo == nullptr) return FALSE;
  CVisibilityDomain *pvd = pwo->wo_pvdVisibility;
  // Every world has its domain from its construction on.
  if (CODEGUARD_CHECK(pvd == nullptr)) return FALSE;
  const BOOL bFindStart = vrc.vrc_paiStartNodes == nullptr;
  if (!pvd->BeginViewPass(vrc.vrc_dpDrawPort.GetFullWidth(), vrc.vrc_dpDrawPort.GetFullHeight(), vrc.vrc_mPlacement,
                          vrc.vrc_mProjection, vrc.vrc_bMirrored, bFindStart, nullptr)) {
    return FALSE;
  }
  if (!bFindStart) pvd->SetStartNodes(*vrc.vrc_paiStartNodes);
  // A view out of a mirror sees only what the mirror shows of its parent.
  const CViewRenCmd *pvrcParent = vrc.GetParentView();
  if (!bFindStart && pvrcParent != nullptr && pvrcParent->vrc_pvrRecord != nullptr) {
    pvd->AddMirrorSpanMask(*pvrcParent->vrc_pvrRecord);
  }
  CStaticStackArray<SVisibleSector> &avsSectors = renGetVisibleSectors();
  CStaticStackArray<INDEX> &aiMirrors = renGetVisibleMirrors();
  vrc.vrc_iFirstVisibleA = avsSectors.Count();
  vrc.vrc_iFirstVisibleB = aiMirrors.Count();
  CStaticStackArray<INDEX> aiNodes;
  pvd->CollectVisible(creVisible, aiInside, aiNodes);
  bNeedEnvironment = FALSE;
  for (INDEX i = 0; i < aiNodes.Count(); i++) {
    SVisibleSector &vs = avsSectors.Push();
    vs.vs_iNode = aiNodes[i];
    vs.vs_iFogIndex = pvd->vd_avnNodes[aiNodes[i]].vn_iVisFogIndex;
    if (vs.vs_iFogIndex != -1) bNeedEnvironment = TRUE;
  }
  const CStaticStackArray<INDEX> &aiSeen = pvd->GetVisibleMirrors();
  for (INDEX i = 0; i < aiSeen.Count(); i++) aiMirrors.Push(aiSeen[i]);
  vrc.vrc_ctVisibleA = avsSectors.Count() - vrc.vrc_iFirstVisibleA;
  vrc.vrc_ctVisibleB = aiMirrors.Count() - vrc.vrc_iFirstVisibleB;
  if (vrc.vrc_pvrRecord != nullptr) pvd->StoreMirrorSpans(*vrc.vrc_pvrRecord);
  if (visGetLastPassCounts().vpc_ctLitSectors > 0) ren_sfFrame.sf_bShadowsAllowed = TRUE;
  return TRUE;
}

// The collected commands enter the view: grouped by instancing key where
// the device can draw instances, else in collection order.
static void HandOver(CStaticStackArray<CRenCmd *> &aprc, RenderingSettingsModes eMode) {
  const BOOL bProfile = prfIsProfilingActive();
  if (ren_bInstanceRendering && eMode == RSM_NORMAL && gfx_iVertexProgramVersion >= 30) {
    static const IDENT idInstanced("Add to rendering (instanced)");
    CProfileScope ps;
    if (bProfile) ps.Begin(idInstanced);
    INDEX ctGroups = 0, ctInstanced = 0;
    renSubmitInInstanceRuns(aprc, renMakeInstanceGroup, nullptr, ctGroups, ctInstanced);
    if (bProfile) {
      prfAddToScope(IDENT("Instance groups"), (FLOAT)ctGroups);
      prfAddToScope(IDENT("Instanced objects"), (FLOAT)ctInstanced);
    }
    return;
  }
  static const IDENT idPlain("Add to rendering");
  CProfileScope ps;
  if (bProfile) ps.Begin(idPlain);
  for (INDEX i = 0; i < aprc.Count(); i++) aprc[i]->Submit();
}

void CViewRenCmd::Collect(void) {
  static const IDENT idCollect("Collect render commands");
  const BOOL bProfile = prfIsProfilingActive();
  if (bProfile) prfBeginScope(idCollect);
  CViewRenCmd *pvrcPrevious = renSetCurrentView(nullptr);
  Apply();

  // Without visibility information every root renderable is a candidate,
  // shadows are allowed and the environment records are needed.
  CDynamicContainer<CRenderable> creVisible;
  CStaticStackArray<INDEX> aiInside;
  BOOL bNeedEnvironment = TRUE;
  vrc_iVisible = RunVisibilityPass(*this, creVisible, aiInside, bNeedEnvironment) ? 1 : 0;
  if (!vrc_iVisible) ren_sfFrame.sf_bShadowsAllowed = TRUE;
  vrc_aerEnvironmentRecords.PopAll();
  if (bNeedEnvironment) renCollectFogVolumes(*this, vrc_iVisible);

  CRenderingDomain *prd = ren_sfFrame.sf_prdDomain;
  CStaticStackArray<CRenCmd *> aprcCollected;
  vrc_apreEditorRenderables.PopAll();
  if (prd != nullptr) {
    INDEX ctCandidates = 0;
    CollectCandidates(*this, prd->rd_creHiPriRenderables, nullptr, aprcCollected, ctCandidates);
    if (vrc_iVisible) {
      CollectCandidates(*this, creVisible, &aiInside, aprcCollected, ctCandidates);
    } else {
      CollectCandidates(*this, prd->rd_creRootRenderables, nullptr, aprcCollected, ctCandidates);
    }
    ListEditorRenderables(*this, *prd);
    CollectEditorRenderables(*this, aprcCollected, ctCandidates);
    if (bProfile) prfAddToScope(IDENT("Renderables"), (FLOAT)ctCandidates);
  }
  HandOver(aprcCollected, vrc_eRenderingMode);

  AddFixedCommands(*this);

  renSetCurrentView(nullptr);
  if (pvrcPrevious != nullptr) pvrcPrevious->Apply();
  if (bProfile) prfEndScope();
}
