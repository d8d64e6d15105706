/*
 * Shows a finished software image in a window by copying it into the SDL surface behind that
 * window. The window system supplies both the SDL window and its surface, and a surface that needs
 * locking is written only between lock and unlock. The update comes after the unlock, and the
 * surface is then handed back through ReleaseWindowDC.
 */
#include "Engine/Graphics/DeviceSoft/Canvas/SwrPresent.h"
#include "Engine/Input/WindowSystem/WindowSystem.h"
#include <SDL2/SDL.h>
#include <algorithm>
#include <cstring>

BOOL swrPresentToWindow(CWindow *pwnd, const ULONG *pulPixels, PIX pixWidth, PIX pixHeight) {
  IWindowSystem *pws = wnd_pWindowSystem;
  if (pws == nullptr || pwnd == nullptr || pulPixels == nullptr) return FALSE;
  SDL_Window *pw = (SDL_Window *)pws->GetNativeWindow(pwnd);
  SDL_Surface *ps = (SDL_Surface *)pws->GetWindowDC(pwnd);
  if (pw == nullptr || ps == nullptr) {
    pws->ReleaseWindowDC(pwnd);
    return FALSE;
  }
  // The image is cropped, not scaled: 800 columns for a 640-wide surface copy the left 640.
  const PIX pixW = std::min<PIX>(pixWidth, ps->w), pixH = std::min<PIX>(pixHeight, ps->h);
  if (pixW > 0 && pixH > 0) {
    const BOOL bLocked = SDL_MUSTLOCK(ps) ? SDL_LockSurface(ps) == 0 : TRUE;
    if (bLocked) {
      const Uint32 ulFormat = ps->format->format;
      // Both formats keep red, green and blue in the same bits as the source, so rows are copied
      // unchanged. They go one by one because the surface's pitch may exceed its visible width.
      if (ulFormat == SDL_PIXELFORMAT_ARGB8888 || ulFormat == SDL_PIXELFORMAT_RGB888) {
        for (PIX y = 0; y < pixH; y++) {
          memcpy((UBYTE *)ps->pixels + (size_t)y * (size_t)ps->pitch, pulPixels + (size_t)y * (size_t)pixWidth,
                 (size_t)pixW * 4);
        }
      } else {
        SDL_ConvertPixels(pixW, pixH, SDL_PIXELFORMAT_ARGB8888, pulPixels, pixWidth * 4, ulFormat, ps->pixels,
                          ps->pitch);
      }
      if (SDL_MUSTLOCK(ps)) SDL_UnlockSurface(ps);
    }
  }
  SDL_UpdateWindowSurface(pw);
  pws->ReleaseWindowDC(pwnd);
  return TRUE;
}
