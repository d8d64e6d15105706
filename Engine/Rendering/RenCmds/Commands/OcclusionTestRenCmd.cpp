#include "Engine/Rendering/RenCmds/Commands/OcclusionTestRenCmd.h"
#include "Engine/Rendering/RenCmds/Commands/DepthPrepass.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Device/GfxTables.h"
#include "Engine/Rendering/RenCmds/Objects/ObjRenCmd.h"
#include "Engine/Rendering/RenCmds/Frame/SceneFrame.h"
#include "Engine/Rendering/RenCmds/Frame/ViewFixedCommands.h"
#include "Engine/Rendering/RenCmds/Frame/ViewRenCmd.h"
#include "Engine/Rendering/Renderables/Renderable.h"
#include <algorithm>

static const IDENT _idTestOcclusionCulling("TestOcclusionCulling");

// The view gets a depth prepass that lays down the scene's depth (and the
// tests can follow it at once); otherwise they follow the opaque draws, which
// leave the same depth.
static BOOL IsDepthPrepassOn(const CViewRenCmd *pvrc) {
  if (!renSwitchDepthPrepass || pvrc == nullptr || ren_vcmViewCommandMakers.vcm_pDepthPrepass == nullptr) return FALSE;
  if (!renDepthPrepassLaysSceneDepth(gfx_ctMultiSamplesSet > 1)) return FALSE;
  if ((pvrc->rc_ulSortKey & RCK_ORDERMASK) == RCK_BACKGROUNDVIEW) return FALSE;
  return renDebugViewMode != RSM_NONE && renDebugViewMode != RSM_WIREFRAME && renDebugViewMode != RSM_OVERDRAW;
}

ULONG COcclusionTestRenCmd::GetQueryKey(const CObjRenCmd *porc) {
  const CViewRenCmd *pvrc = porc->rc_pvrcParent;
  const ULONG ulDrawPort = pvrc != nullptr ? pvrc->vrc_dpDrawPort.CalculateCRC() : 0;
  return ulDrawPort ^ porc->GetObjectKey();
}

COcclusionTestRenCmd *COcclusionTestRenCmd::AddTo(CObjRenCmd *porc) {
  const CRenderable *pre = porc != nullptr ? porc->GetRenderable() : nullptr;
  if (pre == nullptr || !(pre->as_ulFlags & ASF_OCCLUSION_CULLING)) return nullptr;
  if (renDebugViewMode == RSM_WIREFRAME || renDebugViewMode == RSM_OVERDRAW || renDebugViewMode == RSM_NONE) {
    return nullptr;
  }
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (!ren_bOcclusionCulling || !(gfx_ulCapabilities & GFXF_OCCLUSIONQUERY)) {
    // A query left from while the tests were on is read, so that it goes;
    // with none left there is no key to make.
    if (pgd != nullptr && (gfx_ulCapabilities & GFXF_OCCLUSIONQUERY) && gfxGetOcclusionQueriesInUse() > 0) {
      ULONG ulPixels = 0;
      UBYTE ubKind = 0;
      pgd->GetOcclusionQueryResult(GetQueryKey(porc), &ulPixels, &ubKind, FALSE);
    }
    return nullptr;
  }
  COcclusionTestRenCmd *potc = renNewRenCmd<COcclusionTestRenCmd>();
  potc->Activate();
  potc->rc_ulSortKey = IsDepthPrepassOn(potc->rc_pvrcParent) ? RCK_OCCLUSIONTEST_AFTERPREPASS : RCK_OCCLUSIONTEST;
  potc->rc_fDistance = 0.0f;
  potc->otc_porcObject = porc;
  porc->orc_potOcclusionTest = potc;
  return potc;
}

BOOL COcclusionTestRenCmd::IsWorthTesting(void) {
  if (!otc_bSizeTested) {
    otc_bSizeTested = TRUE;
    const CViewRenCmd *pvrc = otc_porcObject->rc_pvrcParent;
    otc_bWorthTesting = pvrc != nullptr &&
                        renIsWorthOcclusionTest(otc_porcObject->orc_obView, pvrc->vrc_mProjection,
                                                ren_fOcclusionSizeTreshold);
  }
  return otc_bWorthTesting;
}

void COcclusionTestRenCmd::GetOcclusionResult(void) {
  if (otc_bAnswerFetched) return;
  static const IDENT idGetResult("Get occlusion culling result");
  CProfileScope ps;
  if (prfIsProfilingActive()) ps.Begin(idGetResult);
  // No query under the key (none yet, or the draw port changed) leaves the
  // count at its maximum: the object counts as visible.
  ULONG ulPixels = 2147483647UL;
  UBYTE ubKind = (UBYTE)otc_slQueryKind;
  if (gfx_pGfxDevice != nullptr) gfx_pGfxDevice->GetOcclusionQueryResult(GetQueryKey(otc_porcObject), &ulPixels, &ubKind, TRUE);
  otc_slPixelCount = (SLONG)std::min<ULONG>(ulPixels, 2147483647UL);
  otc_slQueryKind = ubKind;
  otc_bAnswerFetched = TRUE;
  otc_bOccluded = otc_slPixelCount < ren_ctOcclusionPassThreshold;
}

void COcclusionTestRenCmd::GetDecision(SOcclusionDecision &od) {
  if (!IsWorthTesting()) {
    od.od_bDraw = otc_bDraw;
    od.od_bWrapDraw = otc_bWrapDraw;
    od.od_bHullQuery = otc_bHullQuery;
    return;
  }
  GetOcclusionResult();
  // An object that was drawn while it crossed a clip plane may have been
  // clipped away in the query; it is drawn, and its hull measured as well.
  od.od_bDraw = !otc_bOccluded || otc_slQueryKind == OQK_DRAW_CLIPPED;
  od.od_bWrapDraw = !otc_bOccluded;
  od.od_bHullQuery = otc_bOccluded;
}

void COcclusionTestRenCmd::FixDecision(BOOL bDraw, BOOL bWrapDraw, BOOL bHullQuery) {
  otc_bSizeTested = TRUE;
  otc_bWorthTesting = FALSE;
  otc_bDraw = bDraw;
  otc_bWrapDraw = bWrapDraw;
  otc_bHullQuery = bHullQuery;
}

BOOL COcclusionTestRenCmd::BeginQuery(BOOL bCrossesClipPlane, BOOL bRealDraw) {
  CProfileScope ps;
  if (prfIsProfilingActive()) ps.Begin(_idTestOcclusionCulling);
  if (gfx_pGfxDevice == nullptr) return FALSE;
  const UBYTE ubKind = (UBYTE)((bRealDraw ? OQK_DRAW : OQK_HULL) + (bCrossesClipPlane ? 1 : 0));
  return gfx_pGfxDevice->BeginOcclusionQuery(GetQueryKey(otc_porcObject), 0.0f, ubKind);
}

void COcclusionTestRenCmd::EndQuery(void) {
  CProfileScope ps;
  if (prfIsProfilingActive()) ps.Begin(_idTestOcclusionCulling);
  if (gfx_pGfxDevice != nullptr) gfx_pGfxDevice->EndOcclusionQuery();
}

void COcclusionTestRenCmd::Execute(void) {
  SOcclusionDecision od;
  GetDecision(od);
  if (!od.od_bHullQuery) return;
  // Right after a prepass that laid down no depth this frame the depth
  // buffer still holds the last frame's: a hull measured there would answer
  // for the wrong scene. Without a query the object counts as visible next
  // frame and is measured by its own draw.
  const CViewRenCmd *pvrc = otc_porcObject->rc_pvrcParent;
  if ((rc_ulSortKey & RCK_ORDERMASK) == RCK_OCCLUSIONTEST_AFTERPREPASS && pvrc != nullptr && !pvrc->vrc_bDepthFilled) {
    return;
  }
  static const IDENT idRenderHull("Render bounding hull");
  CProfileScope ps;
  if (prfIsProfilingActive()) ps.Begin(idRenderHull);
  if (!BeginQuery((otc_porcObject->orc_ulCullingFlags & ORCF_CROSSES_CLIP_PLANE) != 0, FALSE)) return;
  // The hull is measured against the scene's depth and must leave it as it
  // was: what is drawn later in the frame is not hidden by a box nobody sees.
  CGfxDevice *pgd = gfx_pGfxDevice;
  const BOOL bDepthTest = pgd->gd_bDepthTest, bDepthWrite = pgd->gd_bDepthWrite;
  pgd->EnableDepthTest();
  pgd->DisableDepthWrite();
  otc_porcObject->RenderBoundingBox(0);
  if (bDepthWrite) pgd->EnableDepthWrite();
  if (!bDepthTest) pgd->DisableDepthTest();
  EndQuery();
}
