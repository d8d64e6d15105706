#include "Network/LocalInterface.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Reflection/Calls/FunctionCall.h"

// Found by its name under the class or one of its bases, as without any
// network: the relayed calls of a local game run here.
CDeclaredGlobal *CLocalInterface::FindMemberFunction(CDataType *pdtClass, const IDENT &idFunction, ULONG) {
  CExceptionContext ec;
  return vmLookUpFunction(ec, idFunction.GetName(), pdtClass, FALSE);
}

void CLocalInterface::SendRemoteCall_t(CExceptionContext &, IArgumentStack &, const IDENT &, ULONG, BOOL) {}
