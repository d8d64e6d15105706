/*
 * Stands in for a real window with a flag and a stored callback; the callback is kept but not
 * called here, and the geometry queries answer zero.
 */
#include "Engine/Input/WindowlessWindowSystem.h"
#include "Platform/PlatformSignals.h"

BOOL CWindowlessWindowSystem::CreateMainWindow(FWindowEventCallback pfCallback) {
  wws_pfCallback = pfCallback;
  wws_bMainWindow = TRUE;
  return TRUE;
}

void CWindowlessWindowSystem::DestroyMainWindow(void) {
  wws_bMainWindow = FALSE;
  wws_pfCallback = nullptr;
}

// TRUE means quit, not that a message was handled.
BOOL CWindowlessWindowSystem::PumpMessages(void) { return pltIsQuitRequested(); }

void CWindowlessWindowSystem::GetCursorPosition(PIX &pixX, PIX &pixY) const {
  pixX = 0;
  pixY = 0;
}

void CWindowlessWindowSystem::GetClientRect(PIX &pixLeft, PIX &pixTop, PIX &pixRight, PIX &pixBottom) const {
  pixLeft = pixTop = pixRight = pixBottom = 0;
}

void CWindowlessWindowSystem::GetWindowPosition(PIX &pixX, PIX &pixY) const {
  pixX = 0;
  pixY = 0;
}
