#include "Engine/Rendering/RenCmds/Commands/DepthRenCmd.h"
#include "Engine/Rendering/RenCmds/Commands/DepthPrepass.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Graphics/Buffers/GfxLeasing.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/HDRBuffer.h"
#include "Engine/Rendering/Passes/DrawPortPasses.h"
#include "Engine/Rendering/RenCmds/Objects/ObjRenCmd.h"
#include "Engine/Rendering/RenCmds/Commands/OcclusionTestRenCmd.h"
#include "Engine/Rendering/RenCmds/Surroundings/TextureCanvasLease.h"
#include "Engine/Rendering/RenCmds/Frame/ViewFixedCommands.h"
#include "Engine/Rendering/RenCmds/Frame/ViewRenCmd.h"
#include "Engine/Rendering/RenCmds/Objects/WeaponRenCmd.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include <algorithm>
#include <vector>

void CDepthRenCmd::ActivateDepth(void) {
  Activate();
  SetListKind(RCL_VIEWSECOND);
}

void CObjDepthRenCmd::Link(CObjRenCmd *porc) {
  odc_porcObject = porc;
  drc_prcLinked = porc;
  if (porc == nullptr) return;
  porc->orc_podDepth = this;
  rc_pvObject = porc->rc_pvObject;
}

void CObjDepthRenCmd::Execute(void) {
  if (odc_porcObject == nullptr) return;
  COcclusionTestRenCmd *pot = odc_porcObject->orc_potOcclusionTest;
  if (pot != nullptr) {
    SOcclusionDecision od;
    pot->GetDecision(od);
    if (!od.od_bDraw) return;
  }
  // An empty range: the object's own depth range applies.
  static const FLOAT afNoRange[2] = {3e38f, -3e38f};
  odc_porcObject->RenderWithContext(afNoRange, FALSE);
}

CWeaponDepthRenCmd::CWeaponDepthRenCmd() {
  rc_ulSortKey = REN_WEAPON_DEPTH_KEY;
  rc_fDistance = REN_WEAPON_DEPTH_DISTANCE;
  drc_bSortAsLinked = FALSE;
}

void CWeaponDepthRenCmd::Execute(void) {
  const FRenderWeapon pfRender = renGetWeaponRenderer();
  if (pfRender != nullptr && wdc_penWeapon != nullptr) pfRender(wdc_penWeapon, renGetCommandEye(this), TRUE);
}

// The command whose key and distance a depth command sorts by.
static const CRenCmd *SortProxy(const CRenCmd *prc) {
  const CDepthRenCmd *pdrc = dynamic_cast<const CDepthRenCmd *>(prc);
  if (pdrc != nullptr && pdrc->drc_bSortAsLinked && pdrc->drc_prcLinked != nullptr) return pdrc->drc_prcLinked;
  return prc;
}

BOOL renDepthCmdRunsBefore(const CRenCmd *prcA, const CRenCmd *prcB) {
  const CRenCmd *pA = SortProxy(prcA), *pB = SortProxy(prcB);
  const ULONG ulA = pA->rc_ulSortKey & RCK_ORDERMASK, ulB = pB->rc_ulSortKey & RCK_ORDERMASK;
  if (ulA != ulB) return ulA < ulB;
  return pA->rc_fDistance < pB->rc_fDistance;
}

void renSortDepthList(CRenCmdList &lrc) {
  if (lrc.Count() < 2) return;
  // Each command's proxy is found once, not at every comparison.
  struct SDepthOrder {
    ULONG do_ulKey;
    FLOAT do_fDistance;
    CRenCmd *do_prc;
  };
  std::vector<SDepthOrder> ado((size_t)lrc.Count());
  for (INDEX i = 0; i < lrc.Count(); i++) {
    const CRenCmd *pProxy = SortProxy(lrc[i]);
    ado[(size_t)i] = SDepthOrder{(ULONG)(pProxy->rc_ulSortKey & RCK_ORDERMASK), pProxy->rc_fDistance, lrc[i]};
  }
  std::sort(ado.begin(), ado.end(), [](const SDepthOrder &a, const SDepthOrder &b) {
    if (a.do_ulKey != b.do_ulKey) return a.do_ulKey < b.do_ulKey;
    return a.do_fDistance < b.do_fDistance;
  });
  for (INDEX i = 0; i < lrc.Count(); i++) lrc[i] = ado[(size_t)i].do_prc;
}

void CDepthPrepassCmd::Execute(void) {
  renClearDepthTexture();
  ren_bDepthPrepassDone = FALSE;
  CViewRenCmd *pvrc = rc_pvrcParent;
  if (pvrc != nullptr) {
    // The screen-space lighting the fast lights publish is stale from here.
    pvrc->vrc_iFastLightTexture = 0;
    pvrc->vrc_iDepthPrepassTexture = 0;
  }
  if ((rc_ulSortKey & RCK_ORDERMASK) == RCK_DEPTHPREPASS2) return;

  CGfxDevice *pgd = gfx_pGfxDevice;
  CDrawPort *pdpCurrent = pgd != nullptr ? pgd->gd_pdpCurrent : nullptr;
  if (pdpCurrent == nullptr || pdpCurrent->dp_pcvCanvas == nullptr || pdpCurrent->dp_pcvCanvas->cv_psSurface == nullptr) {
    return;
  }
  static const IDENT idScope("Depth prepass");
  CProfileScope ps(idScope);
  CCanvas *pcvCurrent = pdpCurrent->dp_pcvCanvas;
  const PIX pixW = std::max<PIX>(pdpCurrent->GetFullWidth(), 1), pixH = std::max<PIX>(pdpCurrent->GetFullHeight(), 1);
  const INDEX ctSamples = pcvCurrent->GetSampleCount();
  const BOOL bMultisampled = ctSamples > 1;
  // Single-sampled, the pass shares the main depth buffer and so lays down
  // the scene's depth as well. Multisampled, the scene's depth is laid down
  // without colour, and the depth texture drawn single-sampled on its own
  // depth: no multisampled colour to write, resolve and copy.
  const GfxColorFormat gcfDepth = GFX_DMAIN;

  CDrawPort *pdpScene = renGetHDRDrawPort(pixW, pixH);
  if (pdpScene == nullptr && !bMultisampled) pdpScene = pdpCurrent;
  if (pdpScene == nullptr || (bMultisampled && pdpScene->dp_pcvCanvas != pcvCurrent)) return;

  const ULONG ulLease = renLeaseTextureCanvas(renMakeLeaseKey(pixW, pixH, REN_LEASEKEY_DEPTHPREPASS), pixW, pixH,
                                              FALSE, GFX_R16F, gcfDepth, 1, 0.0f, nullptr);
  CCanvas *pcvLease = ulLease != 0 && ulLease != (ULONG)-1 ? CGfxLeasingEnvironment::FindFreeLease(ulLease) : nullptr;
  if (pcvLease == nullptr || pcvLease->cv_pdpDrawPort == nullptr) return;
  CDrawPort *pdpLease = pcvLease->cv_pdpDrawPort;

  // Where the device shades a multisampled canvas before it tests depth,
  // the scene's depth laid down ahead saves nothing: the scene's own draws
  // write it, and only the depth texture is drawn.
  const BOOL bSceneDepth = renDepthPrepassLaysSceneDepth(bMultisampled);
  if (pvrc != nullptr) {
    CRenCmdList &lrc = pvrc->GetSecondList();
    renSortDepthList(lrc);
    if (bMultisampled && bSceneDepth) {
      const ULONG ulMask = pgd->gd_ulColorMask;
      // Depth and stencil only: the scene's own clear after the pass clears
      // the colour (four samples a pixel, cleared once).
      pgd->Clear(GFX_DEPTH_BUFFER | GFX_STENCIL_BUFFER, 0, 0, -1, -1, 0xFFFFFFFFUL, 1.0f, 0);
      pgd->SetColorMask(FALSE, FALSE, FALSE, FALSE);
      for (INDEX i = 0; i < lrc.Count(); i++) lrc[i]->Execute();
      pgd->SetColorMask((ulMask & 0xFFUL) != 0, (ulMask & 0xFF00UL) != 0, (ulMask & 0xFF0000UL) != 0,
                        (ulMask & 0xFF000000UL) != 0);
    }
    pgd->SetDrawPort(pdpLease, 0);
    pgd->Clear(GFX_ALL_BUFFERS, 0, 0, -1, -1, 0xFFFFFFFFUL, 1.0f, 0);
    for (INDEX i = 0; i < lrc.Count(); i++) lrc[i]->Execute();
  } else {
    pgd->SetDrawPort(pdpLease, 0);
  }
  pgd->SetDrawPort(pdpCurrent, 0);
  renPublishDepthTexture(ulLease);
  ren_bDepthPrepassDone = bSceneDepth;
  if (pvrc != nullptr) {
    pvrc->vrc_bDepthFilled = bSceneDepth;
    pvrc->vrc_bDepthTextureFilled = TRUE;
    pvrc->vrc_iDepthPrepassTexture = pcvLease->GetTextureHandle();
  }
}

// The view's two prepass commands (the pass and its close).
static CRenCmd *MakeDepthPrepassCmd(ULONG ulSortKey, FLOAT fDistance) {
  CDepthPrepassCmd *pdpc = renNewRenCmd<CDepthPrepassCmd>();
  if (pdpc == nullptr) return nullptr;
  pdpc->Activate();
  pdpc->rc_ulSortKey = ulSortKey;
  pdpc->rc_fDistance = fDistance;
  pdpc->Submit();
  return pdpc;
}
static const BOOL _bDepthPrepassMakerSet = (ren_vcmViewCommandMakers.vcm_pDepthPrepass = MakeDepthPrepassCmd, TRUE);
