#pragma once
// The event condition: "event [any|all] (object.Event, ...)" becomes true
// when one (or every) listed object has sent its named event. Older data
// held a single object and event; UpgradeOldForm turns it into a list.

#include "Macro/Program/MacroExpression.h"
#include "Macro/Expressions/ExpressionInstances.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Memory/Handle.h"

enum EEventExpressionType : SLONG {
  EET_PLAIN = 0,
  EET_ANY = 1,
  EET_ALL = 2,
};

// One awaited object and event. The list that holds it deletes the object
// expression (see CEventBoolExpression's destructor).
struct CSingleEvent {
  CObjectExpression *se_poeObject = nullptr;
  IDENT se_idEvent;  // empty when no event name was given
};

class CEventBoolExpression : public CBoolMacroExpression {
public:
  CStaticStackArray<CSingleEvent> ebe_aseEvents;
  EEventExpressionType ebe_eetType = EET_PLAIN;
  // The older single-event form, read only from stored data.
  CObjectExpression *ebe_poeObject = nullptr;  // owned
  IDENT ebe_idEvent;
  BOOL ebe_bWaitForAll = FALSE;

  CEventBoolExpression();
  ~CEventBoolExpression() override;
  CDataType *mdGetDataType(void) const override;
  void CollectChildVariables(CMacroVariableList &aidVariables) override;
  void Accept(CMacroCodeSegmentVisitor &mcsv) override;
  void WriteText(CMacroSource &msrc) override;
  CString GetTemplateText(void) override;
  // Registers the current thread for every listed object's event.
  void Begin(void) override;
  // True once: when the current delivery matches a registration ("all":
  // when it fulfils the last registration still waiting).
  BOOL Evaluate(void) override;
  // Fresh registrations (Reset) or none (End).
  void Reset(void) override;
  void End(void) override;
  // Entered after "event" (and "any"/"all"): the bracketed list.
  void Parse(CExceptionContext &ec) override;
  CString mdGetName(void) override;
  // Older data: the single object and event become a one-element list, the
  // wait-for-all flag the "all" type.
  virtual void UpgradeOldForm(void);
  void mdPostRead(void) { UpgradeOldForm(); }
};

// One registration of a thread's event condition: the object listened to,
// its event and whether it has sent it ("all" conditions).
struct CEBEArrayMemberFulfillment {
  IDENT amf_idEvent;
  Handle<CObject> amf_hobObject;
  BOOL amf_bFulfilled = FALSE;
  ULONG amf_ulEventID = 0;  // the registration's identifier
};

// What one thread waits for through one event condition. Deleting it
// removes its registrations from the world's macro domain (for the current
// thread, which the run time sets while it deletes a thread's instances).
class CEventBoolExpressionInstance : public CMacroExpressionInstance {
public:
  CStaticStackArray<CEBEArrayMemberFulfillment> ebei_cArrrayMemberFulfillment;
  BOOL ebei_bWasFulfilled = FALSE;

  CEventBoolExpressionInstance();
  ~CEventBoolExpressionInstance() override;
  CDataType *mdGetDataType(void) const override;
};
