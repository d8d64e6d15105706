#pragma once
// A state of the running game's state queue (menus, loading, logos, saving
// ...): started once when it becomes current, stepped every frame until its
// Step says it is done, then ended and deleted. The running game gives the
// current state the input events and asks it what the frame needs.

#include "Engine/Base/Types.h"

class CDataType;
class CDrawPort;
class CJorrStateQueue;
class CProjectInstance;

// What the stock frees when a state ends (GetReleaseLevel).
#define JSRL_NONE    0
#define JSRL_TRIVIAL 1  // files whose resources nothing references
#define JSRL_FULL    2  // every file nothing outside it uses

class CJorrState {
public:
  // Bit 0: started; bit 1: active.
  ULONG js_ulFlags = 0;
  CJorrStateQueue *js_pjsqOwner = nullptr;

  virtual ~CJorrState() { js_pjsqOwner = nullptr; }
  virtual CDataType *mdGetDataType(void) const;
  // First run; FALSE discards the state at once.
  virtual BOOL Start(void) { return TRUE; }
  virtual void End(void) {}
  virtual void Activate(void) {}
  virtual void Suspend(void) {}
  // One frame; FALSE ends the state.
  virtual BOOL Step(void) { return TRUE; }
  virtual void Render(CDrawPort *pdp) { (void)pdp; }
  // The window's key event (key code, flags, character, kind 16 or 17) and
  // mouse event (kind, pointer in the game view and in the window); TRUE
  // when consumed.
  virtual BOOL OnKeyEvent(const ULONG *pulKeyEvent) { (void)pulKeyEvent; return FALSE; }
  virtual BOOL OnMouseEvent(INDEX iKind, PIX pixX, PIX pixY, PIX pixRawX, PIX pixRawY) {
    (void)iKind, (void)pixX, (void)pixY, (void)pixRawX, (void)pixRawY;
    return FALSE;
  }
  virtual BOOL WantsMousePointer(void) { return FALSE; }
  virtual BOOL AllowsInputCapture(void) { return FALSE; }
  virtual BOOL AllowsNotifications(void) { return TRUE; }
  // While the state stays: whether it takes the frame from the game.
  virtual BOOL GetFrameResult(void) { return TRUE; }
  // What the stock frees once the state has ended (JSRL_...).
  virtual INDEX GetReleaseLevel(void) { return JSRL_NONE; }

  // The running game that owns the state's queue; null outside a queue.
  CProjectInstance *GetProjectInstance(void) const;
};
