// The shadow-buffer command's frame: its caster list, the light it belongs
// to, its canvas, and the decisions every execution starts with.
#include "Engine/Rendering/Shadows/ShadowBufferCmd.h"
#include "Engine/Rendering/Shadows/ShadowSettings.h"
#include "Engine/Rendering/Lights/LightSource.h"
#include "Engine/Rendering/Lights/ShadowSize.h"
#include "Engine/Rendering/RenCmds/Frame/SceneFrame.h"
#include "Engine/Rendering/PrebakedDynamicLights.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Buffers/GfxLeasing.h"
#include <algorithm>

CShadowPassList::CShadowPassList() {
  spl_creCandidates.SetAllocationStep(256);
  spl_aiIndices.SetAllocationStep(256);
}

CShadowBufferCmd::CShadowBufferCmd() { sbc_iCasterList = renNewFrameList(); }

// The light's back pointer is cleared only while it still names this command, so a newer command
// registered with the light keeps its place.
CShadowBufferCmd::~CShadowBufferCmd() {
  if (sbc_plsLight != nullptr && sbc_plsLight->ls_psbcShadowBuffer == this) sbc_plsLight->ls_psbcShadowBuffer = nullptr;
  sbc_plsLight = nullptr;
}

CLightSource *CShadowBufferCmd::GetLightSource(void) { return sbc_plsLight; }
BOOL CShadowBufferCmd::IsCascaded(void) { return FALSE; }
BOOL CShadowBufferCmd::CropProjection(Matrix44f &, Box3f &, INDEX) { return FALSE; }

CRenCmdList &CShadowBufferCmd::GetCasterList(void) { return renGetFrameList(sbc_iCasterList); }

// Both 0 and all bits set mean that no canvas has been leased. Callers must handle null.
CCanvas *CShadowBufferCmd::GetShadowCanvas(void) const {
  if (sbc_ulShadowCanvas == 0 || sbc_ulShadowCanvas == (ULONG)-1) return nullptr;
  return CGfxLeasingEnvironment::FindFreeLease(sbc_ulShadowCanvas);
}

SShadowCanvasPlan renPlanShadowCanvas(INDEX iShadowSize, BOOL bCascaded) {
  SShadowCanvasPlan scp;
  scp.scp_pixSize = renClampShadowSize(iShadowSize);
  scp.scp_bDirect = !shb_bShadowBlurring;
  shb_iShadowAntialiasing = std::clamp<INDEX>(shb_iShadowAntialiasing, 0, 2);
  const INDEX iAA = shb_iShadowAntialiasing;
  // The size is at most 4096, so this cannot overflow.
  PIX pixTemp = ((iAA + 2) * scp.scp_pixSize) / 2;
  if (iAA != 0) {
    // A cascaded buffer skips the device limit because its temporary canvas is halved below: even
    // 4096 in mode 2 goes from 8192 back to 4096. Others fall back to the plain size, and blurring
    // alone then decides whether rendering is direct.
    if (bCascaded || pixTemp < gfx_pixMaxRenderTargetSize) {
      scp.scp_bAntialiased = TRUE;
      scp.scp_bDirect = FALSE;
    } else {
      pixTemp = scp.scp_pixSize;
    }
  }
  // Each cascade takes a quadrant.
  if (bCascaded) pixTemp /= 2;
  scp.scp_pixTemp = pixTemp;
  return scp;
}

// Null is tested first, so a caller can pass GetLightSource() unchecked and use the light once
// this returns true.
BOOL renCanRenderShadows(const CLightSource *pls) {
  return pls != nullptr && !pls->ls_bNoShadows && renSwitchShadowBuffers && !ren_bPrebakedDynamicLights &&
         renDebugViewMode != 9;
}
