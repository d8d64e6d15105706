// Collecting a view: the candidates of the rendering domain are asked for
// their commands, which enter the view's lists, and the view gets its fixed
// commands (clears, scene begin and end, particle flushing, depth prepass
// and fast lights).
#include "Engine/Rendering/RenCmds/ViewRenCmd.h"
#include "Engine/Rendering/RenCmds/SceneFrame.h"
#include "Engine/Rendering/RenCmds/SceneRenCmds.h"
#include "Engine/Rendering/RenCmds/ViewFixedCommands.h"
#include "Engine/Rendering/Domains/RenderingDomain.h"
#include "Engine/Rendering/Renderables/Renderable.h"
#include "Engine/Rendering/RenCmds/ObjRenCmd.h"
#include "Engine/Rendering/RenCmds/InstanceGroupRenCmd.h"
#include "Engine/Rendering/RenCmds/InstanceRuns.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Base/Text/Ident.h"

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
// candidate list may not change while it is walked.
static void CollectCandidates(CViewRenCmd &vrc, CDynamicContainer<CRenderable> &creCandidates,
                              CStaticStackArray<CRenCmd *> &aprcOut, INDEX &ctCandidates) {
  const INDEX ct = creCandidates.Count();
  for (INDEX i = 0; i < ct; i++) {
    CRenderable *pre = creCandidates[i];
    if (pre == nullptr) continue;
    ctCandidates++;
    CRenCmd *prc = pre->CollectVisibleRenderCommands(vrc);
    if (prc != nullptr) aprcOut.Push(prc);
  }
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

  // Without a visibility pass every root renderable is a candidate, shadows
  // are allowed and the environment records are needed.
  vrc_iVisible = 0;
  ren_sfFrame.sf_bShadowsAllowed = TRUE;
  if (ren_vcmViewCommandMakers.vcm_pBuildEnvironmentRecords != nullptr) {
    ren_vcmViewCommandMakers.vcm_pBuildEnvironmentRecords(vrc_iVisible);
  }

  CRenderingDomain *prd = ren_sfFrame.sf_prdDomain;
  CStaticStackArray<CRenCmd *> aprcCollected;
  if (prd != nullptr) {
    INDEX ctCandidates = 0;
    CollectCandidates(*this, prd->rd_creHiPriRenderables, aprcCollected, ctCandidates);
    CollectCandidates(*this, prd->rd_creRootRenderables, aprcCollected, ctCandidates);
    if (bProfile) prfAddToScope(IDENT("Renderables"), (FLOAT)ctCandidates);
  }
  HandOver(aprcCollected, vrc_eRenderingMode);

  AddFixedCommands(*this);

  renSetCurrentView(nullptr);
  if (pvrcPrevious != nullptr) pvrcPrevious->Apply();
  if (bProfile) prfEndScope();
}
