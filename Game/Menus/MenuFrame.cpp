#include "Game/Menus/MenuFrame.h"
#include "Game/Menus/MenuFramework.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/GfxEnums.h"
#include "Game/Instance/ProjectInstance.h"
#include "Engine/Input/Bindings/InputBindings.h"
#include "Engine/Input/Bindings/SystemCommands.h"
#include "Engine/Input/WindowSystem/WindowEvent.h"

INDEX menGetMouseCode(INDEX iWindowKind) {
  switch (iWindowKind) {
  case WMC_MOVE: return MMC_MOVE;
  case WMC_LEFT_UP: return MMC_LEFT_UP;
  case WMC_LEFT_DOWN: return MMC_LEFT_DOWN;
  case WMC_LEFT_DOUBLE: return MMC_LEFT_DOUBLE;
  case WMC_RIGHT_UP: return MMC_RIGHT_UP;
  case WMC_RIGHT_DOWN: return MMC_RIGHT_DOWN;
  case WMC_RIGHT_DOUBLE: return MMC_RIGHT_DOUBLE;
  case WMC_WHEEL_UP: return MMC_WHEEL_UP;
  case WMC_WHEEL_DOWN: return MMC_WHEEL_DOWN;
  default: return -1;
  }
}

// The top screen while one is open.
static CMenuScreen *OpenTopScreen(void) { return menGetActiveScreen(); }

// The route of an input sets the menus' input mode and its time.
static void NoteInput(const char *strMode) {
  CMenuScreenStack &mss = menGetScreenStack();
  mss.mss_idInputMode = IDENT(strMode);
  mss.mss_tmLastInput = timGetRealTime();
}

void menMouseEvent(INDEX iCode) {
  CMenuScreen *pms = OpenTopScreen();
  if (pms == nullptr) return;
  NoteInput(MEN_INPUT_MODE_MOUSE);
  CMenuFramework *pmf = menGetFramework();
  if (pmf != nullptr) {
    pmf->mf_tmLastActivity = timGetRealTime();
    pmf->mf_pwidLastMouseEvent = pmf->mf_pwidPointerTarget;
  }
  // A click while the controllers are still being made would act on a game
  // that is not there yet.
  if (iCode == MMC_LEFT_DOWN || iCode == MMC_LEFT_DOUBLE) {
    CProjectInstance *ppi = prjGetProjectInstance();
    if (ppi == nullptr || !ppi->pi_bStartedUp) return;
  }
  pms->OnMouseEvent(iCode);
}

void menKeyDown(ULONG ulKey, ULONG ulFlags) {
  CMenuScreen *pms = OpenTopScreen();
  if (pms == nullptr) return;
  menResetIdleTime();
  NoteInput(MEN_INPUT_MODE_KEYBOARD);
  pms->OnKeyDown(ulKey, ulFlags);
}

void menKeyUp(ULONG ulKey) {
  CMenuScreen *pms = OpenTopScreen();
  if (pms != nullptr) pms->OnKeyUp(ulKey);
}

void menRunInputPass(CInputBindings *pibMenu) {
  if (pibMenu == nullptr || OpenTopScreen() == nullptr) return;
  pibMenu->UpdateCommandValues();
  const MenuCommand mc = inpReadMenuCommand(*pibMenu);
  if (mc == MC_NONE || prjFilterMenuCommand(mc)) return;
  menResetIdleTime();
  OpenTopScreen()->OnMenuCommand(mc);
}

BOOL prjFilterMenuCommand(INDEX iCommand) {
  const CProjectInstance *ppi = prjGetProjectInstance();
  return iCommand == 11 && ppi != nullptr && !ppi->pi_bStartedUp;
}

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
