#pragma once
// The running game's chat window: a line the player types a message into
// while it is shown. Enter sends the line to the log of the game (there is
// no other player to read it in a local game) and closes the window;
// Escape closes it without sending.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Containers/StaticStackArray.h"

class CChatWindowHolder {
public:
  BOOL cwh_bOpen = FALSE;
  CString cwh_strLine;
  // The lines sent, oldest first.
  CStaticStackArray<CString> cwh_astrSent;

  BOOL IsOpen(void) const { return cwh_bOpen; }
  void Show(void) { cwh_bOpen = TRUE; }
  void Hide(void) { cwh_bOpen = FALSE; }
  // Closed and the typed line emptied.
  void Reset(void);
  // A typed character (13 sends, 27 closes, 8 deletes the last character).
  void OnKey(ULONG ulKey);
};
