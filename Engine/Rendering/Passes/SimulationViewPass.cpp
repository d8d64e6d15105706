// The view of a simulation widget, rendered through the HDR buffer and
// finished into the widget's draw port.
#include "Engine/Rendering/Passes/DrawPortPasses.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/Environment/RenderingSettings.h"
#include "Engine/Rendering/HDRBuffer.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include "Game/Project/Running/SimulationView.h"
#include "ProcRender/PostProcessing/PostProcessList.h"

// The priority of a project's default set: above every volume.
#define SIMVIEW_DEFAULT_PRIORITY 200000.0f

Box2l renGetSimulationViewRectangle(PIX pixWidth, PIX pixHeight, FLOAT fAspect) {
  // Cover the draw port keeping the view's aspect; the surplus is cut off.
  if (!(fAspect > 0.0f)) fAspect = pixHeight > 0 ? (FLOAT)pixWidth / (FLOAT)pixHeight : 1.0f;
  FLOAT fW = (FLOAT)pixWidth, fH = (FLOAT)pixWidth / fAspect;
  if (fH < (FLOAT)pixHeight) {
    fW = fAspect * (FLOAT)pixHeight;
    fH = (FLOAT)pixHeight;
  }
  const PIX x0 = (PIX)(((FLOAT)pixWidth - fW) / 2.0f), y0 = (PIX)(((FLOAT)pixHeight - fH) / 2.0f);
  return Box2l(x0, y0, x0 + (PIX)fW, y0 + (PIX)fH);
}

INDEX renRenderSimulationView(CDrawPort *pdpTarget) {
  CSimulationView *psv = prjGetSimulationView();
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (psv == nullptr || pgd == nullptr || pdpTarget == nullptr) return 0;
  CDrawPortScope dpsTarget;
  gfxBeginDrawingToDrawPort(dpsTarget, pdpTarget, 0);
  renBeginHDRRendering();

  const PIX pixTW = pdpTarget->GetFullWidth(), pixTH = pdpTarget->GetFullHeight();
  CDrawPort *pdpHDR = renGetHDRDrawPort(pixTW, pixTH);
  CPostProcessParams *pppView = psv->GetPostProcessParams();
  COLOR colBackground = 0xFFFFFFUL;
  if (pdpHDR != nullptr && pppView == nullptr) {
    CPostProcessParams *pppDefault = prjGetDefaultPostProcessParams();
    if (pppDefault != nullptr) renAddPostProcessParams(1.0f, SIMVIEW_DEFAULT_PRIORITY, pppDefault);
  } else if (pdpHDR == nullptr && pppView != nullptr) {
    colBackground = prjGetBackgroundColor() & 0x00FFFFFFUL;
  }
  CDrawPort *pdp = pdpHDR != nullptr ? pdpHDR : pdpTarget;
  CDrawPortScope dps;
  gfxBeginDrawingToDrawPort(dps, pdp, GFX_DRAW_2D);
  pgd->Clear(GFX_COLOR_BUFFER | GFX_DEPTH_BUFFER | GFX_STENCIL_BUFFER, 0, 0, -1, -1, 0, 1.0f, 0);
  const Box2l box = renGetSimulationViewRectangle(pdp->GetFullWidth(), pdp->GetFullHeight(), psv->GetAspectRatio());
  CDrawPort dpView;
  pdp->GetSubDrawPort(dpView, box);
  psv->RenderView(&dpView, colBackground | 0xFF000000UL);
  // Finished while the HDR draw port is still the current one.
  if (pdpHDR != nullptr) {
    pgd->SetDrawPort(pdpHDR, 0);
    renFinalizeHDR(pdpTarget, HDRL_CONVERTTOLDR | HDRL_TONEMAPPING | HDRL_CAMERAEFFECTS | HDRL_IMAGEPROCESSING);
    renEndHDRFrame();
  }
  return 1;
}
