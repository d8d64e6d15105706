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

static FAskYesNo plt_pfAskYesNo = nullptr;

void pltSetQuestionAnswerer(FAskYesNo pfAsk) { plt_pfAskYesNo = pfAsk; }

BOOL pltAskYesNo(const char *strTitle, const char *strText, BOOL bDefault) {
  if (plt_pfAskYesNo != nullptr) return plt_pfAskYesNo(strTitle, strText, bDefault);
  if (!HasDisplay()) return bDefault;
#if PLT_HAS_SDL
  const BOOL bStarted = SDL_WasInit(SDL_INIT_VIDEO) == 0;
  if (bStarted && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return bDefault;
  const Uint32 ulReturn = SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, ulEscape = SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
  const SDL_MessageBoxButtonData abd[] = {
    {bDefault ? ulReturn : ulEscape, 1, "Yes"},
    {bDefault ? ulEscape : ulReturn, 0, "No"},
  };
  SDL_MessageBoxData mbd = {};
  mbd.flags = SDL_MESSAGEBOX_WARNING;
  mbd.title = strTitle != nullptr ? strTitle : "";
  mbd.message = strText != nullptr ? strText : "";
  mbd.numbuttons = 2;
  mbd.buttons = abd;
  int iButton = -1;
  const int iResult = SDL_ShowMessageBox(&mbd, &iButton);
  if (bStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  if (iResult != 0 || iButton < 0) return bDefault;
  return iButton == 1;
#else
  (void)strTitle;
  (void)strText;
  return bDefault;
#endif
}
