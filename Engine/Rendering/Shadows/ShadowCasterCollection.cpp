// Finding the casters of a shadow pass: candidates from the world, one
// caster command per candidate that casts into the pass, grouped into
// instance groups where their keys agree, then drawn nearest the light
// first.
#include "Engine/Rendering/Shadows/ShadowBufferCmd.h"
#include "Engine/Rendering/Shadows/ShadowCasterCmds.h"
#include "Engine/Rendering/Shadows/ShadowSettings.h"
#include "Engine/Rendering/Lights/LightSource.h"
#include "Engine/Rendering/Domains/RenderingDomain.h"
#include "Engine/Rendering/Domains/VisibilityDomain.h"
#include "Engine/Rendering/RenCmds/Frame/Culling.h"
#include "Engine/Rendering/RenCmds/Objects/InstanceRuns.h"
#include "Engine/Rendering/RenCmds/Frame/SceneFrame.h"
#include "Engine/Rendering/RenCmds/Frame/ViewRenCmd.h"
#include "Engine/Rendering/Renderables/Renderable.h"
#include "Engine/World/Entities/Entity.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Base/Text/Ident.h"
#include <algorithm>
#include <cmath>

namespace {
// Feeds the profiler only while it is active, so a normal pass does not build the name or convert
// the count.
void CountInProfile(const char *strName, INDEX ctCount) {
  if (prfIsProfilingActive()) prfAddToScope(IDENT(strName), (FLOAT)ctCount);
}

// Whether the sphere meets the oriented box: the sum of the squared
// distances outside its half extents, per axis, is within the radius.
BOOL SphereMeetsOBox(const Vector3f &vCentre, FLOAT fRadius, const OBox3f &ob) {
  // The transpose of a rotation is its inverse, so this carries the centre into the box's own
  // axes, where the box is centred at the origin.
  const Vector3f vLocal = ob.pl.Rotation().Transposed() * (vCentre - ob.pl.Translation());
  FLOAT fSum = 0.0f;
  for (INDEX i = 0; i < 3; i++) {
    // The absolute value folds both sides of an axis into one, and the limit at 0 keeps an axis on
    // which the centre lies within the box from adding distance. With half extents 2 and a local
    // centre of (5, 3, 0) the parts are 3, 1 and 0.
    const FLOAT fOut = std::max(std::fabs((&vLocal.x)[i]) - (&ob.vr.x)[i], 0.0f);
    fSum += fOut * fOut;
  }
  // Squares are compared, which needs no root: a sum of 10 misses a radius of 3 (9) and meets a
  // radius of 4 (16). A centre inside the box sums to 0 and meets it at any radius.
  return fSum <= fRadius * fRadius;
}

// What a run of casters needs to become an instance group.
struct SShadowRunMaker {
  CShadowBufferCmd *srm_psbc;
  const FLOAT *srm_afDepthRange;
};

// Callback of renSubmitInInstanceRuns; pvUser must point to the SShadowRunMaker that
// CollectShadowCommands keeps on its stack during that call.
CRenCmd *MakeShadowInstanceGroup(CRenCmd *const *aprcRun, INDEX ctRun, void *pvUser) {
  const SShadowRunMaker &srm = *static_cast<const SShadowRunMaker *>(pvUser);
  return renCreateShadowInstanceGroup(srm.srm_psbc, aprcRun, 0, ctRun, srm.srm_afDepthRange);
}
}  // namespace

// Fills two parallel lists, the candidates and one index for each. Both are emptied before
// anything can return, so a pass without a world ends with no candidates instead of the last
// pass's.
void CShadowBufferCmd::CollectShadowRenderables(SShadowPass &sp, PIX pixSize, INDEX iCascade, BOOL bFar) {
  static const IDENT idScope("CollectShadowRenderables");
  CProfileScope ps(idScope);
  CShadowPassList &spl = sp.sp_splOwn;
  spl.spl_creCandidates.PopAll();
  spl.spl_aiIndices.PopAll();
  CWorld *pwo = wldGetCurrentWorld();
  // Through the visibility domain: the sectors the light's pass sees, from
  // the light's initial sectors when it names them.
  CVisibilityDomain *pvd = pwo != nullptr ? pwo->wo_pvdVisibility : nullptr;
  if (shb_bVisibilityMesh && pvd != nullptr) {
    // The cascade picks the light's matrices; an index below 0 uses view 0 and one above 3 uses
    // view 3.
    const INDEX iView = std::clamp<INDEX>(iCascade, 0, SHB_CASCADES - 1);
    CVisSectorList *pvslInitial = sbc_plsLight != nullptr ? sbc_plsLight->ls_pvslInitial : nullptr;
    const Vector3f vViewer = ren_sfFrame.sf_vViewerPosition;
    // When the view pass cannot begin, control falls through to the full list of the rendering
    // domain below. Far passes hand over no viewer position.
    if (pvd->BeginViewPass(pixSize, pixSize, sbc_spParams.sp_amViews[iView], sbc_spParams.sp_amProjections[iView], FALSE,
                           pvslInitial == nullptr, bFar ? nullptr : &vViewer)) {
      if (pvslInitial != nullptr) pvd->SetStartNodes(pvslInitial->GetNodes(*pvd));
      CStaticStackArray<INDEX> aiNodes;
      pvd->CollectVisible(spl.spl_creCandidates, spl.spl_aiIndices, aiNodes);
      return;
    }
  }
  CRenderingDomain *prd = pwo != nullptr ? pwo->wo_prdRendering : nullptr;
  if (prd == nullptr) return;
  for (INDEX i = 0; i < prd->rd_creRenderables.Count(); i++) {
    CRenderable *pre = prd->rd_creRenderables[i];
    if (pre == nullptr || (pre->as_ulFlags & ASF_EDITOR_RENDERABLE)) continue;
    spl.spl_creCandidates.Add(pre);
    // Index 0 marks the candidate as not known to be wholly visible, so it still gets the plane
    // test.
    spl.spl_aiIndices.Push(0);
  }
}

// Turns the candidates of the pass into caster commands and submits them, grouped or singly. It
// must run after CollectShadowRenderables and before ExecuteShadowCommands, which draws what the
// caster list then holds.
void CShadowBufferCmd::CollectShadowCommands(SShadowPass &sp, const FLOAT *afDepthRange, BOOL bDistant, BOOL bFar) {
  static const IDENT idScope("Collect shd cmds");
  CProfileScope ps(idScope);
  CShadowPassList &spl = sp.GetCandidates();
  const INDEX ctCandidates = spl.spl_creCandidates.Count();
  CStaticStackArray<CRenCmd *> aprcCasters;
  aprcCasters.SetAllocationStep(256);
  const FLOAT fStep = shb_fCascadedStepFactor;
  // With a step factor of 3 and a near distance of 10 the lift is 3 * 3 * 10 = 90 units.
  const FLOAT fFarLift = fStep * fStep * shb_fNearShadowDistance;
  for (INDEX i = 0; i < ctCandidates; i++) {
    CRenderable *pre = spl.spl_creCandidates[i];
    if (pre == nullptr) continue;
    // A candidate the visibility collector saw whole skips the plane test.
    if (i < spl.spl_aiIndices.Count() && spl.spl_aiIndices[i] != 0) pre->as_ulFlags |= ASF_VIS_NOCULLING;
    // The frame's viewer position is shared state, so it is kept here and put back right after the
    // command is made, before the next candidate is handled.
    const Vector3f vViewer = ren_sfFrame.sf_vViewerPosition;
    if (bFar) {
      // Far casters choose their LOD as if seen from the near cascades' reach.
      ren_sfFrame.sf_vViewerPosition =
        pre->GetAbsolutePlacement().ToMatrix().Translation() + pre->GetBoundingBox().Center() - Vector3f(0, 0, fFarLift);
    }
    CRenCmd *prc = CreateCasterCommand(pre, sp.sp_iCascade, afDepthRange, bDistant);
    ren_sfFrame.sf_vViewerPosition = vViewer;
    // The flag holds for this one candidate in this one pass. Left set, it would make a later pass
    // skip the plane test for a renderable it never saw whole.
    pre->as_ulFlags &= ~ASF_VIS_NOCULLING;
    if (prc != nullptr) aprcCasters.Push(prc);
  }

  // Emptied before submitting, or commands of an earlier pass would be executed again.
  GetCasterList().PopAll();
  const BOOL bNested = ren_bNestedView;
  ren_bNestedView = TRUE;
  if (ren_bInstanceRendering && gfx_iVertexProgramVersion >= 30) {
    static const IDENT idInstanced("Add to rendering (instanced)");
    CProfileScope psInstanced(idInstanced);
    // Lives on the stack, which is enough because the runs are made within the call below.
    SShadowRunMaker srm = {this, afDepthRange};
    INDEX ctGroups = 0, ctInstanced = 0;
    renSubmitInInstanceRuns(aprcCasters, MakeShadowInstanceGroup, &srm, ctGroups, ctInstanced);
    CountInProfile("Instance groups", ctGroups);
    CountInProfile("Instanced objects", ctInstanced);
  } else {
    for (INDEX i = 0; i < aprcCasters.Count(); i++) aprcCasters[i]->Submit();
  }
  ren_bNestedView = bNested;
  // Counts the candidates, not the commands: 100 candidates of which 30 cast are reported as 100.
  CountInProfile("Renderables", ctCandidates);
}

// Returns null as soon as one test shows that the renderable does not cast into the pass. The
// flags are read once at the start, so the caller must set ASF_VIS_NOCULLING before the call.
CRenCmd *CShadowBufferCmd::CreateCasterCommand(CRenderable *pre, INDEX iCascade, const FLOAT *afDepthRange,
                                               BOOL bDistant) {
  if (pre == nullptr) return nullptr;
  const ULONG ulFlags = pre->as_ulFlags;
  // The viewer's own body casts only when it is made to.
  const CEntity *penViewer = renGetViewerEntity();
  if (!(ulFlags & ASF_IGNORE_AVATAR) && penViewer != nullptr && pre->as_penOwner == penViewer) return nullptr;
  if (bDistant && (ulFlags & ASF_IGNORE_DIST_LIGHTS)) return nullptr;

  const Matrix34f mPlacement = pre->GetAbsolutePlacement().ToMatrix();
  const Box3f box = pre->GetBoundingBox();
  const INDEX iView = std::clamp<INDEX>(iCascade, 0, SHB_CASCADES - 1);
  // View 0 has no area test here; the far cascade and lights with a single view go straight to the
  // plane test.
  if (iView >= 1 && shb_bCascadeAreaCulling) {
    const OBox3f obView = renMakeViewBox(sbc_spParams.sp_amViews[iView], mPlacement, box);
    const OBox3f &obArea = sbc_spParams.sp_aoboxCascadeAreas[iView];
    // A quick rejection first: the sphere around the box encloses it, so when the sphere misses
    // the area the box does too. Only the survivors pay for the exact box test.
    if (!SphereMeetsOBox(obView.Center(), Length(obView.vr), obArea)) return nullptr;
    if (!OBox3f::Intersects(obView, obArea)) return nullptr;
  }
  const BOOL bSkipPlanes = ((ulFlags & ASF_VIS_NOCULLING) && ren_bAllowNoCulling) || !ren_bFrustumCulling;
  if (!bSkipPlanes) {
    // The culling planes are in world space.
    INDEX ctPlanes = 0;
    const Vector4f *avPlanes = CViewRenCmd::GetCullingPlanes(ctPlanes);
    // Only a box wholly outside is dropped; one that crosses a plane still casts.
    if (renTestBoxAgainstPlanes(renMakeOBox(mPlacement, box), avPlanes, ctPlanes) == CPR_OUTSIDE) return nullptr;
  }
  // A conditional renderable needs an owner to vouch for it, so without one it does not cast.
  if ((ulFlags & ASF_VIS_CONDITIONAL) && (pre->as_penOwner == nullptr || !pre->as_penOwner->IsRenderableVisible(pre))) {
    return nullptr;
  }
  return pre->CreateShadowCommand(this, afDepthRange);
}

void CShadowBufferCmd::ExecuteShadowCommands(void) {
  static const IDENT idScope("Exec shd cmds");
  CProfileScope ps(idScope);
  CRenCmdList &lrc = GetCasterList();
  const INDEX ct = lrc.Count();
  if (ct > 1) {
    // Sorts the pointers by rising distance. Commands at equal distances may come out in any
    // order, since std::sort is not stable.
    std::sort(&lrc[0], &lrc[0] + ct, [](const CRenCmd *prcA, const CRenCmd *prcB) {
      // A distance that is not a number sorts last.
      const BOOL bNaNA = std::isnan(prcA->rc_fDistance), bNaNB = std::isnan(prcB->rc_fDistance);
      // A plain comparison with NaN is false both ways, which breaks the ordering std::sort relies
      // on. Here 5, NaN, 2 becomes 2, 5, NaN.
      if (bNaNA || bNaNB) return !bNaNA && bNaNB;
      return prcA->rc_fDistance < prcB->rc_fDistance;
    });
  }
  for (INDEX i = 0; i < lrc.Count(); i++) lrc[i]->Execute();
  CountInProfile("Shadow commands", ct);
}
