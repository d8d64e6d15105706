// The listeners of the world's macro domain and the delivery of events to
// them. Registrations hold handles: a thread or object that is gone simply
// matches nothing.

#include "Macro/Events/EventRegistrations.h"
#include "Macro/Domain/MacroDomain.h"
#include "Macro/Runtime/MacroContext.h"
#include "Macro/Runtime/MacroInterpreter.h"
#include "Macro/Runtime/MacroThread.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/World/EventSender.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"

// The current world's macro domain; null (and a code guard) without a
// current world, null while the world destroys its domains.
static CMacroDomain *CurrentDomain(void) {
  CWorld *pwo = wldGetCurrentWorld();
  if (CODEGUARD_CHECK(pwo == nullptr)) return nullptr;
  return pwo->wo_pmdMacro;
}

ULONG macRegisterThreadEvent(CObject *pob, CMacroThread *pmt, const IDENT &idEvent) {
  CMacroDomain *pmd = CurrentDomain();
  if (pmd == nullptr) return MAC_NO_EVENT_REGISTRATION;
  CThreadEvent &te = pmd->md_ateEvents.Push();
  te.te_hobObject = Handle<CObject>(pob);
  te.te_hThread = Handle<CMacroThread>(pmt);
  te.te_idEvent = idEvent;
  pmd->md_ulUniqueEventID++;
  te.te_ulEventID = pmd->md_ulUniqueEventID;
  return te.te_ulEventID;
}

void macUnregisterThreadEvent(CMacroThread *pmt, const IDENT &idEvent, ULONG ulEventID) {
  CMacroDomain *pmd = CurrentDomain();
  if (pmd == nullptr) return;
  for (INDEX i = 0; i < pmd->md_ateEvents.Count(); i++) {
    const CThreadEvent &te = pmd->md_ateEvents[i];
    if (te.te_hThread.Get() == pmt && pmt != nullptr && te.te_idEvent == idEvent && te.te_ulEventID == ulEventID) {
      pmd->md_ateEvents.RemoveAt(i);
      return;
    }
  }
}

// The threads that listen for the sender's event, each once, in the order
// of their first registration.
static void CollectListeners(CMacroDomain *pmd, CObject *pobSender, const IDENT &idEvent,
                             CStaticStackArray<Handle<CMacroThread>> &ahmt) {
  if (pobSender == nullptr) return;
  for (INDEX i = 0; i < pmd->md_ateEvents.Count(); i++) {
    const CThreadEvent &te = pmd->md_ateEvents[i];
    if (te.te_hobObject.Get() != pobSender || !(te.te_idEvent == idEvent)) continue;
    if (te.te_hThread.Get() == nullptr) continue;
    BOOL bListed = FALSE;
    for (INDEX j = 0; j < ahmt.Count() && !bListed; j++) bListed = ahmt[j] == te.te_hThread;
    if (!bListed) ahmt.Push(te.te_hThread);
  }
}

void macDeliverEvent(CObject *pobSender, const IDENT &idEvent) {
  // The previous event and sender come back when the delivery ends; the
  // sender that scripts ask for stays.
  CMacroContextSwitch mcs;
  SMacroContext &mc = macGetContext();
  mc.mc_idEvent = idEvent;
  mc.mc_pobEventSender = pobSender;
  wld_hEventSender = Handle<CObject>(pobSender);
  CMacroDomain *pmd = CurrentDomain();
  if (pmd == nullptr) return;
  // Collected first: stepping a thread registers and unregisters.
  CStaticStackArray<Handle<CMacroThread>> ahmt;
  ahmt.SetAllocationStep(16);
  CollectListeners(pmd, pobSender, idEvent, ahmt);
  for (INDEX i = 0; i < ahmt.Count(); i++) {
    CMacroThread *pmt = ahmt[i].Get();
    if (pmt != nullptr) pmt->Step();
  }
}
