#pragma once
// The game's own console: it is shown over the game, takes the typed characters into its
// input line (with the command history on the history keys) and runs a
// finished line through the global shell.

#include "Console/InputLineDrawing.h"
#include "Console/RCon/RConCommandHistory.h"
#include "Console/Clients/RConClient.h"
#include "Engine/Base/Text/Ident.h"

class CDrawPort;
class CFontInstance;

// Typed-character codes the console acts on.
#define GCK_BACKSPACE 8
#define GCK_ENTER     13
#define GCK_ESCAPE    27

class CGameConsole {
public:
  CInGameConsole gc_igcConsole;
  CRConCommandHistory gc_chHistory;
  CString gc_strName;
  IDENT gc_idIdentifier;
  void *gc_pvOwner = nullptr;
  BOOL gc_bOpen = FALSE;
  CRConClient gc_rcClient;

  CGameConsole();
  void SetOwner(void *pvOwner) { gc_pvOwner = pvOwner; }

  void SetName(const char *strName) { gc_strName = strName != nullptr ? strName : ""; }
  void Identify(const IDENT &id) { gc_idIdentifier = id; }
  BOOL IsOpen(void) const { return gc_bOpen; }
  void Show(BOOL bShow) { gc_bOpen = bShow; }
  // A typed character: printable ones go into the line at the cursor,
  // backspace deletes before it, Enter runs the line (and keeps it in the
  // history), Escape closes the console.
  void OnKey(ULONG ulKey);
  // Its size from the draw port's height: the upper half, 16-pixel lines.
  void Prepare(PIX pixDrawPortHeight);
  // A line to show; it plays the chat sound.
  void AddLine(const char *strLine) { gc_igcConsole.igc_clLines.AddLine(strLine); }
  // The console's sounds go on; the input line and its cursor are drawn
  // while open.
  void Render(CDrawPort *pdp, CFontInstance *pfi);
  // Closed, the line and the history emptied.
  void ShutDown(void);
};
