#include "Game/Menus/MenuFrame.h"
#include "Game/Menus/MenuFramework.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/GfxEnums.h"

// The top screen while one is open.
static CMenuScreen *OpenTopScreen(void) { return menGetActiveScreen(); }

void menUpdateFrame(void) {
  CMenuScreen *pms = OpenTopScreen();
  if (pms == nullptr) return;
  menStepScreensBelow(pms);
  pms->Step();
}

void menRenderScreens(CDrawPort *pdp) {
  if (pdp == nullptr) return;
  menLayoutScreens(pdp);
  CGfxDevice *pgd = gfx_pGfxDevice;
  for (CMenuScreen *pms = menGetLowestVisibleScreen(); pms != nullptr; pms = menGetScreenAbove(pms)) {
    // Each screen starts on clear depth and stencil; one that covers the
    // screens below starts on a clear picture too.
    if (pgd != nullptr) {
      CDrawingScope ds;
      gfxBeginDrawingToDrawPort(ds, pdp, GFX_DRAW_2D);
      const ULONG ulTargets = pms->IsOpaque() ? GFX_ALL_BUFFERS : GFX_DEPTH_STENCIL;
      pgd->Clear(ulTargets, 0, 0, -1, -1, 0xFF000000UL, 1.0f, 0);
    }
    pms->Render(pdp);
  }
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
