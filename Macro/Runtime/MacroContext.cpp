/*
 * Keeps one static context that the accessors read and thread switches overwrite.
 * CMacroContextSwitch copies it when made and puts the copy back when destroyed, so nested
 * switches must end in reverse order, as local objects do.
 */
#include "Macro/Runtime/MacroContext.h"
#include "Macro/Runtime/MacroInterpreter.h"
#include "Macro/Program/MacroProgram.h"

static SMacroContext &Context(void) {
  static SMacroContext _mc;
  return _mc;
}
// Outside SMacroContext, so a switch neither saves nor restores it and a value set inside one is
// still there afterwards.
static BOOL mac_bWaitArmed = FALSE;

SMacroContext &macGetContext(void) { return Context(); }

CMacroProgram *macGetRunningProgram(void) { return Context().mc_pmpProgram.Get(); }
CMacroThread *macGetCurrentThread(void) { return Context().mc_hmtThread.Get(); }
CMacroInterpreterImp *macGetCurrentInterpreterImp(void) { return Context().mc_hmiiInterpreterImp.Get(); }
CMacroInterpreter *macGetCurrentInterpreter(void) { return Context().mc_hmiInterpreter.Get(); }
IDENT macGetCurrentEvent(void) { return Context().mc_idEvent; }
CObject *macGetCurrentEventSender(void) { return Context().mc_pobEventSender; }

BOOL macGetWaitArmed(void) { return mac_bWaitArmed; }
void macSetWaitArmed(BOOL bArmed) { mac_bWaitArmed = bArmed; }

CMacroContextSwitch::CMacroContextSwitch() : mcs_mcSaved(Context()) {}

CMacroContextSwitch::~CMacroContextSwitch() { Context() = mcs_mcSaved; }

// The thread must not be null. Event and sender keep their values.
void CMacroContextSwitch::SwitchToThread(CMacroThread *pmt) {
  SMacroContext &mc = Context();
  mc.mc_pmpProgram = pmt->mt_pmpMacro;
  mc.mc_hmtThread = pmt;
  CMacroInterpreterImp *pmii = pmt->mt_pmiiMacroInterpreterImp.Get();
  mc.mc_hmiiInterpreterImp = pmii;
  // Without an implementation the handle is emptied, so the previous thread's interpreter doesn't
  // stay current.
  mc.mc_hmiInterpreter = pmii != nullptr ? pmii->mi_pmiMacroInterpreter : Handle<CMacroInterpreter>();
}
