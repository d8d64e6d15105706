/*
 * Turns 32 by 32 ARGB pixels or a standard kind into an SDL cursor and ties it to a cursor record
 * that keeps the native pointer. Deletion frees the SDL cursor first, because the pointer is read
 * from the record.
 */
#include "Engine/Input/WindowSystem/SDL/WinSysImpSDL.h"
#include "Engine/Base/Log/CodeGuard.h"
#include <SDL2/SDL.h>

// 0x7FFF0000 gives 0 and 0x80FF0000 gives 0xFFFF0000, so no partial alpha reaches SDL.
COLOR wndCursorPixel(COLOR col) { return (col >> 24) < 0x80 ? 0 : (col | 0xFF000000UL); }

SWindowCursor *CWinSysImp_SDL::CreateCursor(const COLOR *pcolPixels, const Vector2l &vHotSpot) {
  SDL_Surface *ps = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_ARGB8888);
  if (CODEGUARD_CHECK(ps == nullptr)) return nullptr;
  // A pixel is either drawn or transparent: alpha below 0x80 is transparent.
  for (INDEX y = 0; y < 32; y++) {
    // Rows are stepped by the pitch in bytes, which may be more than 32 pixels' worth.
    Uint32 *pulRow = (Uint32 *)((Uint8 *)ps->pixels + y * ps->pitch);
    for (INDEX x = 0; x < 32; x++) {
      pulRow[x] = wndCursorPixel(pcolPixels[y * 32 + x]);
    }
  }
  SDL_Cursor *pc = SDL_CreateColorCursor(ps, vHotSpot.x, vHotSpot.y);
  SDL_FreeSurface(ps);
  if (CODEGUARD_CHECK(pc == nullptr)) return nullptr;
  SWindowCursor *pwc = wndNewCursor(pc);
  // Without a record nothing would own the SDL cursor, so it is freed here.
  if (pwc == nullptr) SDL_FreeCursor(pc);
  return pwc;
}

SWindowCursor *CWinSysImp_SDL::CreateStandardCursor(INDEX iKind) {
  static const SDL_SystemCursor _ascKinds[] = {
    SDL_SYSTEM_CURSOR_ARROW,  SDL_SYSTEM_CURSOR_ARROW,    SDL_SYSTEM_CURSOR_HAND,     SDL_SYSTEM_CURSOR_IBEAM,
    SDL_SYSTEM_CURSOR_WAIT,   SDL_SYSTEM_CURSOR_ARROW,    SDL_SYSTEM_CURSOR_CROSSHAIR, SDL_SYSTEM_CURSOR_NO,
    SDL_SYSTEM_CURSOR_SIZEALL, SDL_SYSTEM_CURSOR_SIZENS,  SDL_SYSTEM_CURSOR_SIZEWE,   SDL_SYSTEM_CURSOR_SIZENWSE,
    SDL_SYSTEM_CURSOR_SIZENESW,
  };
  // Kind 0 and unknown kinds hold no cursor; help, which SDL lacks, is the arrow.
  if (iKind <= WCK_NONE || iKind > WCK_SIZENESW) return wndNewCursor(nullptr);
  // The kind is the index, so the table must keep the order of the WCK_ constants. A null from SDL
  // is passed on as a record without a native cursor.
  SDL_Cursor *pc = SDL_CreateSystemCursor(_ascKinds[iKind]);
  SWindowCursor *pwc = wndNewCursor(pc);
  if (pwc == nullptr && pc != nullptr) SDL_FreeCursor(pc);
  return pwc;
}

void CWinSysImp_SDL::DeleteCursor(SWindowCursor *pwc) {
  if (pwc->wc_pvNative != nullptr) SDL_FreeCursor((SDL_Cursor *)pwc->wc_pvNative);
  wndDeleteCursor(pwc);
}
