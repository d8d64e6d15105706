#include "Engine/Rendering/RenCmds/Frame/SceneRenCmds.h"
#include "Engine/Rendering/RenCmds/Frame/ViewRenCmd.h"
#include "Engine/Rendering/Passes/DrawPortPasses.h"
#include "Engine/Graphics/GfxDevice.h"

BOOL renSwitchKeepPrepassDepth = TRUE;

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
  pgd->Clear(ulTargets, 0, 0, -1, -1, 0xFF000000UL, 1.0f, 0);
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
