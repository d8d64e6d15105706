#pragma once
// The current-macro context: which program, thread and interpreter the code
// that runs now belongs to, and which event is being delivered. Statements
// and expressions read it; every operation that switches it saves the
// previous values with CMacroContextSwitch and restores them on return.
// Main thread only.
//
//   CMacroThread *pmt = macGetCurrentThread();   // null outside a thread step
//   if (pmt != nullptr) pmt->SetVariable(idName, vnt);

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Memory/Handle.h"

class CObject;
class CMacroProgram;
class CMacroThread;
class CMacroInterpreter;
class CMacroInterpreterImp;

struct SMacroContext {
  Ptr<CMacroProgram> mc_pmpProgram;                 // counted
  Handle<CMacroThread> mc_hmtThread;
  Handle<CMacroInterpreterImp> mc_hmiiInterpreterImp;
  Handle<CMacroInterpreter> mc_hmiInterpreter;
  IDENT mc_idEvent;                                 // empty: no event
  CObject *mc_pobEventSender = nullptr;
};

// The context itself (the wait-armed flag is kept apart: see below).
SMacroContext &macGetContext(void);

CMacroProgram *macGetRunningProgram(void);
CMacroThread *macGetCurrentThread(void);
CMacroInterpreterImp *macGetCurrentInterpreterImp(void);
CMacroInterpreter *macGetCurrentInterpreter(void);
// The event being delivered now (empty when none) and its sender.
IDENT macGetCurrentEvent(void);
CObject *macGetCurrentEventSender(void);

// Set when a wait link is armed by a macro thread; the action statement
// clears it before a call and reads it after, to learn whether the called
// function started a latent operation.
BOOL macGetWaitArmed(void);
void macSetWaitArmed(BOOL bArmed);

// Saves the whole context when made and restores it when it goes; in
// between the owner switches what it needs.
class CMacroContextSwitch {
public:
  CMacroContextSwitch();
  ~CMacroContextSwitch();
  CMacroContextSwitch(const CMacroContextSwitch &) = delete;
  CMacroContextSwitch &operator=(const CMacroContextSwitch &) = delete;
  // Makes the thread current together with its program, interpreter
  // implementation and that implementation's owner.
  void SwitchToThread(CMacroThread *pmt);
private:
  SMacroContext mcs_mcSaved;
};
