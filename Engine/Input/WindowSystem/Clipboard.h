#pragma once
// The engine's copy of the system clipboard's text, with a counter that
// rises whenever the text changed. Menus and the console paste from it.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"

struct SEngineClipboard {
  CString ec_strText;
  ULONG ec_ulChanges;
};

// Takes the system clipboard's text when it differs from the copy.
void wndUpdateClipboard(void);
// Updates, then returns the copy.
const SEngineClipboard &wndGetClipboard(void);
// The text as the copy keeps it: "\r\n" becomes "\n" and every invalid UTF-8
// sequence the replacement character. Any length, any bytes.
CString wndNormalizeClipboardText(const char *pchText, INDEX ctBytes);
