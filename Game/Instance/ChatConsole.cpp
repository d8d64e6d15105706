/*
 * Builds a chat line key by key; Enter stores and logs it, and both Enter and Escape end in Reset.
 */
#include "Game/Instance/ChatWindowHolder.h"
#include "Engine/Base/Log/Log.h"

void CChatWindowHolder::Reset(void) {
  cwh_bOpen = FALSE;
  cwh_strLine.Clear();
}

void CChatWindowHolder::OnKey(ULONG ulKey) {
  if (ulKey == 27) {
    Reset();
    return;
  }
  if (ulKey == 8) {
    cwh_strLine.RemoveRight(1);
    return;
  }
  if (ulKey == 13) {
    if (!cwh_strLine.IsEmpty()) {
      cwh_astrSent.Push() = cwh_strLine;
      conLog("Chat: %1\n", cwh_strLine);
    }
    Reset();
    return;
  }
  // Only printable ASCII passes, so other control codes add nothing.
  if (ulKey < 32 || ulKey > 126) return;
  const char achChar[2] = {(char)ulKey, 0};
  cwh_strLine += achChar;
}
