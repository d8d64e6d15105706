#include "Network/Calls/CallDispatcher.h"
#include "Network/Interfaces/NetworkInterface.h"
#include "Network/Messages/RemoteCallMessages.h"
#include "Network/NetworkState.h"
#include "Engine/World/Entities/Entity.h"
#include "Engine/Reflection/Calls/FunctionCall.h"
#include "Engine/Reflection/Declare/DeclareGlobal.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Exception.h"
#include "ScriptLua/GenericArgStack.h"
#include <cstring>

namespace {

// The class chain of a type, the root first; empty for a type that is no
// class. The bound guards against a cycle of bases.
INDEX GetClassChain(CDataType *pdtClass, CDataType_Struct *apdts[], INDEX ctMax) {
  INDEX ct = 0;
  for (CDataType *pdt = pdtClass; pdt != nullptr && pdt->dt_slKind == DTK_STRUCT && ct < ctMax;) {
    CDataType_Struct *pdts = static_cast<CDataType_Struct *>(pdt);
    apdts[ct++] = pdts;
    pdt = pdts->dtst_dtlBase.GetDataType();
  }
  for (INDEX i = 0; i < ct / 2; i++) std::swap(apdts[i], apdts[ct - 1 - i]);
  return ct;
}
constexpr INDEX ctMaxChain = 64;

}  // namespace

CDeclaredGlobal *CCallDispatcher::FindFunction(CExceptionContext &ec, BOOL bScriptCall, CDataType *pdtClass,
                                               INDEX iFunction) {
  (void)ec;
  // Script classes have no table of their own functions in this program.
  if (bScriptCall || iFunction < 0) return nullptr;
  CDataType_Struct *apdts[ctMaxChain];
  const INDEX ct = GetClassChain(pdtClass, apdts, ctMaxChain);
  for (INDEX i = 0; i < ct; i++) {
    CDataType_Struct *pdts = apdts[i];
    if (iFunction >= pdts->dtst_ctMethods) {
      iFunction -= pdts->dtst_ctMethods;
      continue;
    }
    CDataType *pdtMethod = pdts->dtst_adtlMethods[iFunction].GetDataType();
    if (pdtMethod == nullptr) return nullptr;
    CDeclaredGlobal *pdg = mdFindGlobal(CString::PrintF("%1::%2", pdts->GetName(), pdtMethod->GetName()));
    return vmGetFunctionType(pdg) != nullptr ? pdg : nullptr;
  }
  return nullptr;
}

INDEX CCallDispatcher::FindFunctionIndex(CDataType *pdtClass, const IDENT &idFunction) {
  CDataType_Struct *apdts[ctMaxChain];
  const INDEX ct = GetClassChain(pdtClass, apdts, ctMaxChain);
  // The most derived declaration is the one a call by name runs.
  for (INDEX i = ct - 1; i >= 0; i--) {
    const CDataType_Struct *pdts = apdts[i];
    for (INDEX iMethod = 0; iMethod < pdts->dtst_ctMethods; iMethod++) {
      CDataType *pdtMethod = pdts->dtst_adtlMethods[iMethod].GetDataType();
      if (pdtMethod == nullptr || pdtMethod->GetName() != idFunction) continue;
      INDEX iIndex = iMethod;
      for (INDEX iBase = 0; iBase < i; iBase++) iIndex += apdts[iBase]->dtst_ctMethods;
      return iIndex;
    }
  }
  return -1;
}

void CCallDispatcher::SendRemoteCall_t(CExceptionContext &ec, CObject *pobTarget, BOOL bScriptCall, INDEX iFunction,
                                       IArgumentStack &as) {
  if (netIsPlayingDemo()) return;
  CEntity *pen = dynamic_cast<CEntity *>(pobTarget);
  if (CODEGUARD_CHECK(pen == nullptr)) return;
  if (CODEGUARD_CHECK(pen->GetNetBehavior() == NEB_NONE)) return;
  CDeclaredGlobal *pdg = FindFunction(ec, bScriptCall, pen->mdGetDataType(), iFunction);
  if (ec.HasException()) return;
  if (CODEGUARD_CHECK(pdg == nullptr)) return;
  CDataType_Function *pdtf = vmGetFunctionType(pdg);

  ULONG ulTarget = Handle<CEntity>(pen).GetValue();
  CNetworkInterface *pni = netGetNetworkInterface();
  if (netIsConnectedClient() && pni != nullptr) {
    ulTarget = pni->GetServerHandleOf(ulTarget);
    if (ulTarget == 0) {
      ec.SetErrorF("RPC call on client only entity.");
      return;
    }
  }

  // Both message kinds share their layout; the flag picks the one that
  // travels reliably.
  const BOOL bReliable = (pdtf->dt_ulFlags & DTF_RELIABLE) != 0;
  CNMReliableRPC nmReliable;
  CNMUnreliableRPC nmUnreliable;
  std::vector<UBYTE> &aubArguments = bReliable ? nmReliable.nmrc_aubArguments : nmUnreliable.nmrc_aubArguments;
  EncodeArguments_t(ec, pdtf, pdg->dg_idName.GetName(), as, aubArguments);
  if (ec.HasException()) return;
  if (bReliable) {
    nmReliable.nmrc_bScriptCall = bScriptCall;
    nmReliable.nmrc_ulTarget = ulTarget;
    nmReliable.nmrc_iFunction = iFunction;
    netQueueMessage(nmReliable);
  } else {
    nmUnreliable.nmrc_bScriptCall = bScriptCall;
    nmUnreliable.nmrc_ulTarget = ulTarget;
    nmUnreliable.nmrc_iFunction = iFunction;
    netQueueMessage(nmUnreliable);
  }
}

void CCallDispatcher::SendNamedCall_t(CExceptionContext &ec, IArgumentStack &as, const IDENT &idFunction) {
  CObject *pob = static_cast<CObject *>(as.GetHandleOfType(0, mdFindDataTypeByName("CEntity")));
  if (CODEGUARD_CHECK(pob == nullptr)) return;
  const INDEX iFunction = FindFunctionIndex(pob->mdGetDataType(), idFunction);
  if (CODEGUARD_CHECK(iFunction < 0)) return;
  SendRemoteCall_t(ec, pob, FALSE, iFunction, as);
}

void CCallDispatcher::InvokeRemoteCall_t(CExceptionContext &ec, BOOL bScriptCall, ULONG ulTarget, INDEX iFunction,
                                         const UBYTE *pubArguments, const UBYTE *pubEnd) {
  // Only the interface tells which handles are entities of this machine: a
  // peer's handle may name any object, or none.
  CNetworkInterface *pni = netGetNetworkInterface();
  CEntity *pen = pni != nullptr && ulTarget != 0 ? pni->FindLocalEntity(ulTarget) : nullptr;
  if (pen == nullptr) return;
  CDeclaredGlobal *pdg = FindFunction(ec, bScriptCall, pen->mdGetDataType(), iFunction);
  if (ec.HasException()) return;
  if (CODEGUARD_CHECK(pdg == nullptr)) return;
  CDataType_Function *pdtf = vmGetFunctionType(pdg);
  const char *strFunction = pdg->dg_idName.GetName();
  // Only a forged message names a call from the server to the clients on the
  // server: run, it would let a client speak for the server to everyone.
  const BOOL bRemote = (pdtf->dt_ulFlags & DTF_REMOTECALL) != 0;
  const BOOL bToClients = (pdtf->dt_ulFlags & DTF_SERVERSIDE) != 0;
  if (!bRemote || (bToClients && pni->IsServer())) {
    ec.SetErrorF("RPC call attempted on a non-RPC function %1.", strFunction);
    return;
  }

  CGenericArgStack as;
  as.PushPointer(CMetaPointer(pen->mdGetDataType(), pen));
  const SLONG slBytes = pubArguments != nullptr && pubEnd > pubArguments ? (SLONG)(pubEnd - pubArguments) : 0;
  DecodeArguments_t(ec, pdtf, strFunction, as, slBytes, pubArguments);
  if (ec.HasException()) return;
  pdg->GetThunk()(as);
}

CNetFunctionCaller &netGetFunctionCaller(void) {
  static CCallDispatcher cd;
  return cd;
}
