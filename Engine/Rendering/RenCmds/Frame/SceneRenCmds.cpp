#include "Engine/Rendering/RenCmds/Frame/SceneRenCmds.h"
#include "Engine/Rendering/RenCmds/Frame/ViewRenCmd.h"
#include "Engine/Rendering/Passes/DrawPortPasses.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/HDRBuffer.h"

BOOL renSwitchKeepPrepassDepth = TRUE;

// A root view drawing into the HDR buffer has all of it to itself (only its
// part is ever read back): the whole buffer is cleared, which drivers do
// without a draw, where clearing a part of it takes a draw over that part.
static void ClearViewTarget(CGfxDevice *pgd, const CViewRenCmd *pvrc, ULONG ulTargets) {
  CDrawPort *pdp = pgd->gd_pdpCurrent;
  const BOOL bRootView = pvrc != nullptr && pvrc->GetParentView() == nullptr;
  const BOOL bHDRBuffer =
    pdp != nullptr && pdp->dp_pcvCanvas != nullptr &&
    (pdp == renGetHDRBufferDrawPort() || pdp == renGetMultisampledHDRDrawPort());
  if (!bRootView || !bHDRBuffer) {
    pgd->Clear(ulTargets, 0, 0, -1, -1, 0xFF000000UL, 1.0f, 0);
    return;
  }
  CDrawPort dpWhole;
  dpWhole.InitForCanvas(pdp->dp_pcvCanvas);
  pgd->SetDrawPort(&dpWhole, 0);
  pgd->Clear(ulTargets, 0, 0, -1, -1, 0xFF000000UL, 1.0f, 0);
  pgd->SetDrawPort(pdp, 0);
}

void CClearRenCmd::Execute(void) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr) return;
  ULONG ulTargets = GFX_DEPTH_BUFFER | GFX_STENCIL_BUFFER;
  if ((rc_ulSortKey & RCK_ORDERMASK) != RCK_CLEARDEPTH) {
    const CViewRenCmd *pvrc = rc_pvrcParent;
    if (pvrc != nullptr && pvrc->vrc_eRenderingMode == RSM_OVERDRAW) return;
    const BOOL bDepthKept = pvrc != nullptr && pvrc->vrc_bDepthFilled && renSwitchKeepPrepassDepth;
    ulTargets = bDepthKept ? GFX_COLOR_BUFFER : GFX_COLOR_BUFFER | GFX_DEPTH_BUFFER | GFX_STENCIL_BUFFER;
  }
  ClearViewTarget(pgd, rc_pvrcParent, ulTargets);
}

void CBeginSceneRenCmd::Execute(void) {
  CViewRenCmd *pvrc = rc_pvrcParent;
  if (pvrc == nullptr) return;
  pvrc->SetupScene();
  // A mirrored view turns the winding, not the culled face: its commands
  // set their own culling, and the turn is undone exactly at the finish.
  if (pvrc->vrc_bMirrored && gfx_pGfxDevice != nullptr) gfx_pGfxDevice->SetFrontFace(GFX_FLIP);
}

void CFinishSceneRenCmd::Execute(void) {
  CViewRenCmd *pvrc = rc_pvrcParent;
  if (pvrc == nullptr) return;
  pvrc->EndScene();
  if (pvrc->vrc_bMirrored && gfx_pGfxDevice != nullptr) gfx_pGfxDevice->SetFrontFace(GFX_FLIP);
  renFinalizeHDR(&pvrc->vrc_dpDrawPort, pvrc->vrc_ulFlags);
}
