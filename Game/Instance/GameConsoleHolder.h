#pragma once
// The running game's hold on its console: the in-game console, a client of
// the in-process remote-console protocol made for the instance; every
// operation forwards to it and does nothing while there is none.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"

class CDrawPort;
class CFontInstance;
class CGameConsole;

class CGameConsoleHolder {
public:
  CGameConsole *gch_pgcConsole = nullptr;  // owned

  CGameConsoleHolder() = default;
  CGameConsoleHolder(const CGameConsoleHolder &) = delete;
  CGameConsoleHolder &operator=(const CGameConsoleHolder &) = delete;
  ~CGameConsoleHolder() { Destroy(); }

  // Makes the console for the owner (the project instance), connected with
  // the connect string as that client. While the remote-console server runs,
  // its in-process protocol and the "local" client protocol are started
  // first when they are not running yet.
  void Create(const void *pvOwner, const char *strConnect, const IDENT &idClient);
  // Closed, with its popup.
  void ShutDown(void);
  BOOL IsOpen(void) const;
  // Closing lets the recent lines go: they were just seen in the open console.
  void Show(BOOL bShow);
  void Toggle(void) { Show(!IsOpen()); }
  // A key press with the text it typed; TRUE when the console took it.
  BOOL OnKey(ULONG ulKey, const char *strTyped);
  void Render(CDrawPort *pdp, CFontInstance *pfi);
  void ExpireRecent(void);
  void Destroy(void);
};
