/*
 * Shows modal boxes in two ways. The error box goes straight to SDL's simple message box, while
 * the general box goes to the registered answerer or else to the desktop box. Both desktop paths
 * first look for a display in the environment, so a text console gets a failure result at once.
 */
#include "Platform/PlatformMessageBox.h"
#include "Platform/MessageBox/DesktopBox.h"
#include <cstdlib>

#if __has_include(<SDL2/SDL.h>)
#include <SDL2/SDL.h>
#define PLT_HAS_SDL 1
#else
#define PLT_HAS_SDL 0
#endif

// A variable that is set but empty counts as no display.
static BOOL HasDisplay(void) {
  const char *strX = getenv("DISPLAY");
  const char *strWayland = getenv("WAYLAND_DISPLAY");
  return (strX != nullptr && strX[0] != 0) || (strWayland != nullptr && strWayland[0] != 0);
}

BOOL pltShowErrorMessageBox(const char *strTitle, const char *strText) {
  if (!HasDisplay()) return FALSE;
#if PLT_HAS_SDL
  // Video may already be running for the program's window; it is started and stopped here only
  // when it was not, so that window survives the box.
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

// The desktop box; -1 when none can be shown.
static INDEX ShowDesktopBox(const char *strTitle, const char *strText, const char *const *astrButtons,
                            INDEX ctButtons, INDEX iDefault) {
  if (ctButtons < 1 || ctButtons > 3 || astrButtons == nullptr || !HasDisplay()) return -1;
  SPltDesktopBox db;
  db.db_strTitle = strTitle != nullptr ? strTitle : "";
  db.db_strText = strText != nullptr ? strText : "";
  db.db_astrButtons = astrButtons;
  db.db_ctButtons = ctButtons;
  // A default outside the buttons falls back to the first: with 2 buttons, 2 or -1 becomes 0.
  db.db_iDefault = iDefault >= 0 && iDefault < ctButtons ? iDefault : 0;
  // No or Cancel: the answer that does not go on.
  db.db_iEscape = ctButtons - 1;
  const INDEX iButton = pltRunDesktopBox(db);
  return iButton >= 0 && iButton < ctButtons ? iButton : -1;
}

INDEX pltShowMessageBox(const char *strTitle, const char *strText, const char *const *astrButtons,
                        INDEX ctButtons, INDEX iDefault, EPltMessageIcon pmi) {
  // The answerer gets the arguments unchecked, before the display test, so it also works without a
  // display.
  if (plt_pfShowMessageBox != nullptr) {
    return plt_pfShowMessageBox(strTitle, strText, astrButtons, ctButtons, iDefault, pmi);
  }
  (void)pmi;
  return ShowDesktopBox(strTitle, strText, astrButtons, ctButtons, iDefault);
}
