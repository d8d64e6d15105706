/*
 * Keeps a list of named factories for platform layers and uses it to build and tear down the
 * window system. The service operations add and remove entries, and wndStartWindowSystem picks a
 * name by wnd_bWindowlessMode and has the layer made. Because a later entry hides an earlier one
 * of the same name, the windowless service must start before the SDL one, and both before the
 * window system.
 */
#include "Engine/Input/WindowSystem/WindowSystemRegistry.h"
#include "Engine/Input/WindowSystem/WindowSystem.h"
#include "Engine/Input/WindowSystem/WindowlessImp.h"
#include "Engine/Input/WindowSystem/SDL/WinSysImpSDL.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <cstdlib>

BOOL wnd_bWindowlessMode = FALSE;
BOOL wnd_bOpenGLWindows = FALSE;

static constexpr SDeclRecord _adrWindowSystem[] = {
  MD_GLOBAL(wnd_bWindowlessMode, "BOOL").Alias("windowless").Flags(MDGF_CONSOLEVAR | MDGF_CONSOLEMARK),
};
MD_DECLARE_BLOCK("Engine", "Input/WindowSystem", _adrWindowSystem);

struct SImplementation {
  IDENT im_idName;
  FNewWindowSystemImp im_pfNew;
};

// The list is built on first use, so a registration made during static initialisation finds it
// ready.
static CStaticStackArray<SImplementation> &Implementations(void) {
  static CStaticStackArray<SImplementation> aim;
  return aim;
}

static const IDENT &IdStandard(void) {
  static const IDENT id = IDENT::FromString("WindowSystem.Standard");
  return id;
}

static const IDENT &IdNull(void) {
  static const IDENT id = IDENT::FromString("WindowSystem.Null");
  return id;
}

void wndRegisterImplementation(IDENT idName, FNewWindowSystemImp pfNew) {
  if (CODEGUARD_CHECK(idName == IDENT() || pfNew == nullptr)) return;
  Implementations().Push(SImplementation{idName, pfNew});
}

void wndUnregisterImplementation(IDENT idName) {
  CStaticStackArray<SImplementation> &aim = Implementations();
  // With entries Standard (windowless), Null, Standard (SDL), removing Standard takes the SDL one
  // and uncovers the first. Services should therefore stop in reverse order of starting.
  for (INDEX i = aim.Count() - 1; i >= 0; i--) {
    if (aim[i].im_idName == idName) {
      aim.RemoveAtKeepOrder(i);
      return;
    }
  }
  CODEGUARD_CHECK(TRUE);
}

INDEX wndCountImplementations(IDENT idName) {
  INDEX ct = 0;
  CStaticStackArray<SImplementation> &aim = Implementations();
  for (INDEX i = 0; i < aim.Count(); i++) ct += aim[i].im_idName == idName ? 1 : 0;
  return ct;
}

void wndSelectImplementation(IWindowSystem *pws, IDENT idName) {
  CStdWndSystem *psws = dynamic_cast<CStdWndSystem *>(pws);
  if (CODEGUARD_CHECK(psws == nullptr)) return;
  if (psws->sws_pwsi != nullptr) {
    // The main window goes first because deleting it needs the layer, which is still in place
    // here.
    psws->DeleteMainWindow();
    delete psws->sws_pwsi;
    psws->sws_pwsi = nullptr;
  }
  if (idName == IDENT()) return;
  CStaticStackArray<SImplementation> &aim = Implementations();
  for (INDEX i = aim.Count() - 1; i >= 0; i--) {
    if (aim[i].im_idName == idName) {
      psws->sws_pwsi = aim[i].im_pfNew();
      return;
    }
  }
}

BOOL wndIsDisplayAvailable(void) {
  const char *strDriver = getenv("SDL_VIDEODRIVER");
  // An empty variable counts as unset. SDL_VIDEODRIVER=dummy gives TRUE even with no display.
  if (strDriver != nullptr && strDriver[0] != 0) return TRUE;
  const char *strX = getenv("DISPLAY");
  const char *strWayland = getenv("WAYLAND_DISPLAY");
  return (strX != nullptr && strX[0] != 0) || (strWayland != nullptr && strWayland[0] != 0);
}

static CWindowSystemImp *NewWindowless(void) { return new CWinSysImp_NULL; }

void wndStartWindowSystemImpNull(void) {
  wndRegisterImplementation(IdStandard(), NewWindowless);
  wndRegisterImplementation(IdNull(), NewWindowless);
}

void wndStopWindowSystemImpNull(void) {
  wndUnregisterImplementation(IdStandard());
  wndUnregisterImplementation(IdNull());
}

// Remembers what the start did. Without it, a stop after a start without a display would remove
// the windowless layer's Standard entry.
static BOOL wnd_bStdRegistered = FALSE;

// Without a display the windowless layer's own registration stands in.
void wndStartWindowSystemImpStd(void) {
  wnd_bStdRegistered = wndIsDisplayAvailable();
  if (wnd_bStdRegistered) wndRegisterImplementation(IdStandard(), wndNewWinSysImpSDL);
}

void wndStopWindowSystemImpStd(void) {
  if (wnd_bStdRegistered) wndUnregisterImplementation(IdStandard());
  wnd_bStdRegistered = FALSE;
}

void wndStartWindowSystem(void) {
  if (wnd_pWindowSystem != nullptr) return;
  CStdWndSystem *psws = new CStdWndSystem;
  wnd_pWindowSystem = psws;
  wndSelectImplementation(psws, wnd_bWindowlessMode ? IdNull() : IdStandard());
}

void wndStopWindowSystem(void) {
  if (wnd_pWindowSystem == nullptr) return;
  // The empty name only tears down: main window and layer go while the window system object still
  // exists.
  wndSelectImplementation(wnd_pWindowSystem, IDENT());
  delete wnd_pWindowSystem;
  wnd_pWindowSystem = nullptr;
}
