#include "Platform/PlatformMessageBox.h"
#include <cstdlib>

#if __has_include(<SDL2/SDL.h>)
#include <SDL2/SDL.h>
#define PLT_HAS_SDL 1
#else
#define PLT_HAS_SDL 0
#endif

static BOOL HasDisplay(void) {
  const char *strX = getenv("DISPLAY");
  const char *strWayland = getenv("WAYLAND_DISPLAY");
  return (strX != nullptr && strX[0] != 0) || (strWayland != nullptr && strWayland[0] != 0);
}

BOOL pltShowErrorMessageBox(const char *strTitle, const char *strText) {
  if (!HasDisplay()) return FALSE;
#if PLT_HAS_SDL
  const BOOL bStarted = SDL_WasInit(SDL_INIT_VIDEO) == 0;
  if (bStarted && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return FALSE;
  const int iResult = SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, strTitle != nullptr ? strTitle : "",
                                               strText != nullptr ? strText : "", nullptr);
  if (bStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return iResult == 0;
#else
  (void)strTitle;
  (void)strText;
  return FALSE;
#endif
}

static FShowMessageBox plt_pfShowMessageBox = nullptr;

void pltSetMessageBoxAnswerer(FShowMessageBox pfShow) { plt_pfShowMessageBox = pfShow; }

#if PLT_HAS_SDL
static Uint32 IconFlags(EPltMessageIcon pmi) {
  switch (pmi) {
    case PMI_WARNING: return SDL_MESSAGEBOX_WARNING;
    case PMI_INFORMATION:
    case PMI_QUESTION: return SDL_MESSAGEBOX_INFORMATION;
    default: return SDL_MESSAGEBOX_ERROR;
  }
}
#endif

// The desktop box; -1 when none can be shown.
static INDEX ShowDesktopBox(const char *strTitle, const char *strText, const char *const *astrButtons,
                            INDEX ctButtons, INDEX iDefault, EPltMessageIcon pmi) {
  if (ctButtons < 1 || ctButtons > 3 || astrButtons == nullptr || !HasDisplay()) return -1;
  if (iDefault < 0 || iDefault >= ctButtons) iDefault = 0;
#if PLT_HAS_SDL
  const BOOL bStarted = SDL_WasInit(SDL_INIT_VIDEO) == 0;
  if (bStarted && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return -1;
  SDL_MessageBoxButtonData abd[3] = {};
  for (INDEX i = 0; i < ctButtons; i++) {
    abd[i].flags = i == iDefault ? SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT : 0;
    abd[i].buttonid = i;
    abd[i].text = astrButtons[i] != nullptr ? astrButtons[i] : "";
  }
  SDL_MessageBoxData mbd = {};
  mbd.flags = IconFlags(pmi);
  mbd.title = strTitle != nullptr ? strTitle : "";
  mbd.message = strText != nullptr ? strText : "";
  mbd.numbuttons = ctButtons;
  mbd.buttons = abd;
  int iButton = -1;
  const int iResult = SDL_ShowMessageBox(&mbd, &iButton);
  if (bStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  if (iResult != 0) return -1;
  return iButton >= 0 && iButton < ctButtons ? iButton : iDefault;
#else
  (void)strTitle;
  (void)strText;
  (void)pmi;
  return -1;
#endif
}

INDEX pltShowMessageBox(const char *strTitle, const char *strText, const char *const *astrButtons,
                        INDEX ctButtons, INDEX iDefault, EPltMessageIcon pmi) {
  if (plt_pfShowMessageBox != nullptr) {
    return plt_pfShowMessageBox(strTitle, strText, astrButtons, ctButtons, iDefault, pmi);
  }
  return ShowDesktopBox(strTitle, strText, astrButtons, ctButtons, iDefault, pmi);
}
