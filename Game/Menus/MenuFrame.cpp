#include "Game/Menus/MenuFrame.h"
#include "Game/Menus/MenuFramework.h"
#include "Game/Menus/Framework/Glow/WidgetGlow.h"
#include "Game/Menus/Framework/Services/MenuSettings.h"
#include "Game/Menus/MenuSimulation.h"
#include "Game/Menus/Screens/MenuSimulationView.h"
#include "Game/Menus/Widgets/Frame/SimulationWidget.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include "Engine/Rendering/Text/TextDrawing.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/GfxEnums.h"
#include <algorithm>
#include <vector>

// The top screen while one is open.
static CMenuScreen *OpenTopScreen(void) { return menGetActiveScreen(); }

void menUpdateFrame(void) {
  CMenuScreen *pms = OpenTopScreen();
  if (pms == nullptr) return;
  menStepScreensBelow(pms);
  pms->Step();
  // The busy query is the shown screen's poll, asked once a frame.
  pms->IsBusy();
}

// The halos of the top screen's glowing widgets over the drawn screens.
static void RenderWidgetGlows(CDrawPort *pdp) {
  CMenuScreen *pms = OpenTopScreen();
  if (pms == nullptr || men_ctGlowRectsMax <= 0) return;
  std::vector<SWidgetGlowEntry> awge;
  menPrepareGlowRects(pms->ms_pwidRoot, pdp->GetFullWidth(), pdp->GetFullHeight(), awge);
  const size_t ctGlows = std::min(awge.size(), (size_t)men_ctGlowRectsMax);
  for (size_t i = 0; i < ctGlows; i++) menRenderWidgetGlow(awge[i], pdp);
  menDrawWidgetGlows(pdp, awge);
}

// The top screen's first shown simulation widget that sees the world
// through a view texture gets the world drawn into it at its size, once,
// before the screens draw it.
static void RenderMenuSimulationView(void) {
  CMenuScreen *pms = OpenTopScreen();
  if (pms == nullptr || pms->ms_pwidRoot == nullptr) return;
  CStaticStackArray<CWidget *> apwid;
  apwid.Push() = pms->ms_pwidRoot;
  while (apwid.Count() > 0) {
    CWidget *pwid = apwid.Pop();
    if (!pwid->IsVisible()) continue;
    auto *psw = dynamic_cast<CSimulationWidget *>(pwid);
    if (psw != nullptr && psw->ShowsViewTexture()) {
      // The widget's post-processing setting holds for its view alone.
      CMenuSimulation *pmsim = psw->wid_pmsWorldSim;
      const BOOL bApplyBefore = pmsim->ms_bApplyPostprocessing;
      pmsim->ms_bApplyPostprocessing = psw->wid_bApplyPostprocessing;
      const Vector2l vSize = widPixelBoxSize(psw->wid_boxAbsolute);
      menRenderMenuSimulation(vSize.x, vSize.y, psw->wid_ptxView.Get());
      pmsim->ms_bApplyPostprocessing = bApplyBefore;
      return;
    }
    for (INDEX i = pwid->wid_cwidWidgets.Count() - 1; i >= 0; i--) apwid.Push() = pwid->wid_cwidWidgets[i];
  }
}

// Each screen starts on clear depth and stencil; one that covers the
// screens below starts on a clear picture too.
static void ClearForScreen(CDrawPort *pdp, ULONG ulTargets) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr) return;
  CDrawingScope ds;
  gfxBeginDrawingToDrawPort(ds, pdp, GFX_DRAW_2D);
  pgd->Clear(ulTargets, 0, 0, -1, -1, 0xFF000000UL, 1.0f, 0);
}

// Which profile the menus run for, over everything else.
static void RenderActiveProfile(CDrawPort *pdp) {
  if (!men_bShowActiveProfile || gfx_pGfxDevice == nullptr || gfxGetDefaultFont() == nullptr) return;
  CDrawingScope ds;
  gfxBeginDrawingToDrawPort(ds, pdp, GFX_DRAW_2D);
  gfxPrintText3D("Unknown profile", 50.0f, 100.0f);
}

void menRenderScreens(CDrawPort *pdp) {
  if (pdp == nullptr) return;
  // What the widgets evaluate (pulses, fades) runs on the menus' clock.
  const Time tmWas = tim_tmCurrentTime;
  timSetCurrentTime(timGetRealTime());
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd != nullptr) gfxResetViewTransform();
  if (OpenTopScreen() == nullptr) {
    ClearForScreen(pdp, GFX_ALL_BUFFERS);
  } else {
    menLayoutScreens(pdp);
    if (pgd != nullptr) RenderMenuSimulationView();
    for (CMenuScreen *pms = menGetLowestVisibleScreen(); pms != nullptr; pms = menGetScreenAbove(pms)) {
      ClearForScreen(pdp, pms->IsOpaque() ? GFX_ALL_BUFFERS : GFX_DEPTH_STENCIL);
      pms->Render(pdp);
    }
    if (pgd != nullptr) RenderWidgetGlows(pdp);
  }
  RenderActiveProfile(pdp);
  timSetCurrentTime(tmWas);
}

void menResetIdleTime(void) {
  CMenuFramework *pmf = menGetFramework();
  if (pmf != nullptr) pmf->mf_tmLastActivity = timGetRealTime();
}

Time menGetLastActivityTime(void) {
  CMenuFramework *pmf = menGetFramework();
  return pmf != nullptr ? pmf->mf_tmLastActivity : Time{0};
}

CString menGetStartScreenClass(void) {
  CMenuFramework *pmf = menGetFramework();
  return pmf != nullptr ? pmf->mf_strStartScreenClass : CString();
}
