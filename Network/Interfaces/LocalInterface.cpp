#include "Network/Interfaces/LocalInterface.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Reflection/Calls/FunctionCall.h"

void CLocalInterface::Start(void) {
  li_mnModules.Collect();
  ni_iState = NIS_RUNNING;
}

void CLocalInterface::Stop(void) {
  StopDemoRecording();
  CNetworkInterface::Stop();
}

// Found by its name under the class or one of its bases, as without any
// network: the relayed calls of a local game run here.
CDeclaredGlobal *CLocalInterface::FindMemberFunction(CDataType *pdtClass, const IDENT &idFunction, ULONG) {
  CExceptionContext ec;
  return vmLookUpFunction(ec, idFunction.GetName(), pdtClass, FALSE);
}
