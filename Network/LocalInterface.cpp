#include "Network/LocalInterface.h"
#include "Engine/Base/Log/Exception.h"

CDeclaredGlobal *CLocalInterface::FindMemberFunction(CDataType *, const IDENT &, ULONG) { return nullptr; }

void CLocalInterface::SendRemoteCall_t(CExceptionContext &ec, IArgumentStack &, const IDENT &idFunction, ULONG,
                                       BOOL) {
  ec.SetErrorF("A local game has no peers to call '%1' on.", idFunction.GetName());
}
