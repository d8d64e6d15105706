// The event condition at run time: Begin registers the current thread for
// each listed object's event, Evaluate looks at the event being delivered.
// What a thread waits for lives in its instance, whose deletion removes the
// registrations again.

#include "Macro/Events/EventBoolExpression.h"
#include "Macro/Events/EventRegistrations.h"
#include "Macro/Expressions/ObjectExpressions.h"
#include "Macro/Runtime/MacroContext.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Reflection/Types/TypeRelations.h"

CEventBoolExpressionInstance::CEventBoolExpressionInstance() { ebei_cArrrayMemberFulfillment.SetAllocationStep(16); }

// The run time makes the owning thread current while it deletes the
// thread's instances, so the registrations are those of the current thread.
CEventBoolExpressionInstance::~CEventBoolExpressionInstance() {
  CMacroThread *pmt = macGetCurrentThread();
  for (INDEX i = 0; i < ebei_cArrrayMemberFulfillment.Count(); i++) {
    const CEBEArrayMemberFulfillment &amf = ebei_cArrrayMemberFulfillment[i];
    macUnregisterThreadEvent(pmt, amf.amf_idEvent, amf.amf_ulEventID);
  }
  ebei_cArrrayMemberFulfillment.Clear();
}

// Registers the current thread for the object behind a handle, when the
// handle is of a reflected object that still exists.
static void RegisterObject(CEventBoolExpressionInstance *pmei, const CMetaHandle &mh, const IDENT &idEvent) {
  if (mh.mh_pdtDataType == nullptr || !mdIsDerivedFrom(mh.mh_pdtDataType, mdTypeOf<CObject>())) return;
  CObject *pob = static_cast<CObject *>(mh.GetObject());
  if (pob == nullptr) return;
  CEBEArrayMemberFulfillment &amf = pmei->ebei_cArrrayMemberFulfillment.Push();
  amf.amf_idEvent = idEvent;
  amf.amf_hobObject = Handle<CObject>(pob);
  amf.amf_bFulfilled = FALSE;
  amf.amf_ulEventID = macRegisterThreadEvent(pob, macGetCurrentThread(), idEvent);
}

void CEventBoolExpression::Begin(void) {
  CEventBoolExpressionInstance *pmei = macGetExpressionInstance<CEventBoolExpressionInstance>(this);
  if (CODEGUARD_CHECK(pmei == nullptr)) return;
  for (INDEX i = 0; i < ebe_aseEvents.Count(); i++) {
    const CSingleEvent &se = ebe_aseEvents[i];
    if (se.se_idEvent.IsEmpty()) continue;
    const CVariant vnt = macEvaluateObject(se.se_poeObject);
    if (vnt.IsHandle()) {
      RegisterObject(pmei, vnt.GetMetaHandle(), se.se_idEvent);
    } else if (vnt.IsMetaHandleArray()) {
      const CStaticStackArray<CMetaHandle> amh = vnt.GetMetaHandleArray();
      for (INDEX j = 0; j < amh.Count(); j++) RegisterObject(pmei, amh[j], se.se_idEvent);
    }
  }
}

BOOL CEventBoolExpression::Evaluate(void) {
  CEventBoolExpressionInstance *pmei = macGetExpressionInstance<CEventBoolExpressionInstance>(this);
  if (CODEGUARD_CHECK(pmei == nullptr)) return FALSE;
  if (pmei->ebei_bWasFulfilled) return FALSE;
  CObject *pobSender = macGetCurrentEventSender();
  const IDENT idEvent = macGetCurrentEvent();
  CStaticStackArray<CEBEArrayMemberFulfillment> &aamf = pmei->ebei_cArrrayMemberFulfillment;
  if (pobSender != nullptr) {
    for (INDEX i = 0; i < aamf.Count(); i++) {
      CEBEArrayMemberFulfillment &amf = aamf[i];
      if (amf.amf_hobObject.Get() != pobSender || !(amf.amf_idEvent == idEvent)) continue;
      if (ebe_eetType != EET_ALL) {
        pmei->ebei_bWasFulfilled = TRUE;
        return TRUE;
      }
      amf.amf_bFulfilled = TRUE;
    }
  }
  if (aamf.Count() == 0) return FALSE;
  for (INDEX i = 0; i < aamf.Count(); i++) {
    if (!aamf[i].amf_bFulfilled) return FALSE;
  }
  pmei->ebei_bWasFulfilled = TRUE;
  return TRUE;
}

void CEventBoolExpression::Reset(void) {
  macReleaseExpressionInstance(this);
  Begin();
}

void CEventBoolExpression::End(void) { macReleaseExpressionInstance(this); }
