/*
 * Logs remote calls and finds a readable name for the function they carry. A call holds only a
 * target handle and a function index, so the name is looked up through the local entity's
 * reflected type. Reliable calls do this lookup when dumped; unreliable ones print a fixed text.
 */
#include "Network/Messages/RemoteCallMessages.h"
#include "Network/Messages/EntityMessages.h"
#include "Network/Interfaces/NetworkInterface.h"
#include "Network/Calls/CallDispatcher.h"
#include "Engine/Reflection/Declare/DeclareGlobal.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Types/DataTypeLink.h"
#include "Engine/World/Entities/Entity.h"

template<class T, ULONG TYPE, BOOL RELIABLE>
void CNMRemoteCallOf<T, TYPE, RELIABLE>::DumpCall(const char *strFunction) const {
  conLog(nmrc_bScriptCall ? "  Script RPC\n" : "  C++ RPC\n");
  conLog("  Handle: %1,  Instance index: %2\n", fmtOption(nmrc_ulTarget, "#X"), nmrc_iFunction);
  conLog("  Function:   %1\n", strFunction);
  conLog("  Stack size: %1\n", (INDEX)nmrc_aubArguments.size());
}

CString netGetRemoteCallFunctionName(BOOL bScriptCall, INDEX iFunction, ULONG ulTarget) {
  // The target is looked up only among the interface's own entities; the
  // function as the call dispatcher finds it.
  CNetworkInterface *pni = netGetNetworkInterface();
  // The handle is the server's, so it is remapped before the local search.
  CEntity *pen = pni != nullptr ? pni->FindLocalEntity(netRemapServerHandle(ulTarget)) : nullptr;
  if (pen == nullptr) return CString("Unknown");
  // A context of its own: a failed lookup is logged here and does not reach the caller, who still
  // gets a name.
  CExceptionContext ec;
  const CDeclaredGlobal *pdg = CCallDispatcher::FindFunction(ec, bScriptCall, pen->mdGetDataType(), iFunction);
  if (ec.HasException()) conLog("%1\n", ec.GetText());
  return pdg != nullptr ? CString(pdg->dg_idName.GetName()) : CString("Unknown");
}

void CNMReliableRPC::DumpFields(void) const {
  DumpCall(netGetRemoteCallFunctionName(nmrc_bScriptCall, nmrc_iFunction, nmrc_ulTarget));
}

void CNMUnreliableRPC::DumpFields(void) const { DumpCall("Unknown"); }

// DumpCall has its body in this file only, so both instantiations are emitted here for other files
// to link against.
template class CNMRemoteCallOf<CNMReliableRPC, NMT_RELIABLE_RPC, TRUE>;
template class CNMRemoteCallOf<CNMUnreliableRPC, NMT_UNRELIABLE_RPC, FALSE>;
