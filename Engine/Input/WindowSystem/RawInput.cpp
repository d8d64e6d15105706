/*
 * Holds one listener pointer: setting it replaces the previous one, and input fed while it is null
 * is dropped.
 */
#include "Engine/Input/WindowSystem/RawInput.h"

static FRawInputListener wnd_pfRawInputListener = nullptr;

void wndSetRawInputListener(FRawInputListener pfListener) { wnd_pfRawInputListener = pfListener; }

void wndFeedRawInput(const SRawInput &ri) {
  if (wnd_pfRawInputListener != nullptr) wnd_pfRawInputListener(ri);
}
