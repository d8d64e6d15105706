// The function-call event's way into the entity: a reflected function named
// "OnAnimEvent" + the event's function name, called by name. Animations are
// level content, so the call reaches only what level content may call; the
// prefix keeps it to the entity's handler functions.

#include "Engine/Model/AnimEvents/AnimEventHandler.h"
#include "Engine/Model/AnimEvents/Kinds/FunctionCallAnimEvent.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Reflection/Calls/FunctionCall.h"
#include "Engine/Reflection/Calls/LevelContent.h"
#include "Engine/World/Entities/Entity.h"

void CJorrAnimEventHandler::CallEventFunction(CJorrFunctionCallAnimEvent *pjfcae) {
  if (CODEGUARD_CHECK(pjfcae == nullptr)) return;
  CEntity *pen = saeh_henEntity.Get();
  const CMetaPointer mpObject = pen != nullptr ? CMetaPointer(pen->mdGetDataType(), pen) : CMetaPointer();
  CStaticStackArray<CVariant> avntArguments;
  avntArguments.Push(CVariant::FromMetaPointer(CMetaPointer(pjfcae->mdGetDataType(), pjfcae)));
  const CString strFunction = CString("OnAnimEvent") + pjfcae->sfcae_idFunction.GetName();
  CExceptionContext ec;
  vmGenericFunctionCall(ec, mpObject, strFunction.ConstData(), &avntArguments, TRUE, &mdIsCallableFromLevelContent);
  if (ec.HasException()) conWarning("%1\n", ec.GetText());
}
