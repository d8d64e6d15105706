#include "Network/Messages/RemoteCallMessages.h"
#include "Network/Messages/EntityMessages.h"
#include "Network/Interfaces/NetworkInterface.h"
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
  // function by its index among the class's member functions.
  CNetworkInterface *pni = netGetNetworkInterface();
  CEntity *pen = pni != nullptr ? pni->FindLocalEntity(netRemapServerHandle(ulTarget)) : nullptr;
  CDataType *pdt = pen != nullptr ? pen->mdGetDataType() : nullptr;
  const CDataType_Struct *pdts = dynamic_cast<const CDataType_Struct *>(pdt);
  if (pdts == nullptr || bScriptCall || iFunction < 0 || iFunction >= pdts->dtst_ctMethods) return CString("Unknown");
  const CString strName = pdts->dtst_adtlMethods[iFunction].GetName();
  return strName.IsEmpty() ? CString("Unknown") : strName;
}

void CNMReliableRPC::DumpFields(void) const {
  DumpCall(netGetRemoteCallFunctionName(nmrc_bScriptCall, nmrc_iFunction, nmrc_ulTarget));
}

void CNMUnreliableRPC::DumpFields(void) const { DumpCall("Unknown"); }

template class CNMRemoteCallOf<CNMReliableRPC, NMT_RELIABLE_RPC, TRUE>;
template class CNMRemoteCallOf<CNMUnreliableRPC, NMT_UNRELIABLE_RPC, FALSE>;
