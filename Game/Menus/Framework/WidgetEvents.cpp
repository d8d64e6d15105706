// A widget's events reach its screen as calls of the screen's reflected
// handlers by name: "<identifier>_<event>".
#include "Game/Menus/Framework/Widget.h"
#include "Game/Menus/MenuFramework.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Reflection/Calls/FunctionCall.h"

void CWidget::CallHandler(CWidget *pwid, const char *strEvent, const CStaticStackArray<CVariant> *pavntArguments) {
  if (CODEGUARD_CHECK(pwid == nullptr)) return;
  const CString strHandler =
    CString::PrintF("%1_%2", pwid->wid_idIdentifier.GetName(), strEvent != nullptr ? strEvent : "");
  CMenuScreen *pms = pwid->GetMenuScreen();
  const CMetaPointer mpScreen = pms != nullptr ? CMetaPointer(pms->mdGetDataType(), pms) : CMetaPointer();
  CExceptionContext ec;
  vmGenericFunctionCall(ec, mpScreen, strHandler, pavntArguments, FALSE);
}

void CWidget::FireEvent(CWidget *pwid, const char *strEvent) {
  if (pwid == nullptr) return;
  const CString strHandler =
    CString::PrintF("%1_%2", pwid->wid_idIdentifier.GetName(), strEvent != nullptr ? strEvent : "");
  CMenuScreen *pms = pwid->GetMenuScreen();
  const CMetaPointer mpScreen = pms != nullptr ? CMetaPointer(pms->mdGetDataType(), pms) : CMetaPointer();
  // A handler without parameters runs on the first call, one that takes the
  // widget on the second; the call that does not fit fails, and failures
  // are no one's business here.
  {
    CExceptionContext ec;
    vmGenericFunctionCall(ec, mpScreen, strHandler, nullptr, FALSE);
  }
  {
    CStaticStackArray<CVariant> avnt;
    avnt.Push() = CVariant::FromMetaPointer(CMetaPointer(pwid->mdGetDataType(), pwid));
    CExceptionContext ec;
    vmGenericFunctionCall(ec, mpScreen, strHandler, &avnt, FALSE);
  }
}
