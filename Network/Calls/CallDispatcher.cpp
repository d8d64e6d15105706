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
#include <unordered_map>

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

// The lookup itself, without the memo.
CDeclaredGlobal *LookUpFunction(CDataType *pdtClass, INDEX iFunction) {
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

}  // namespace

CDeclaredGlobal *CCallDispatcher::FindFunction(CExceptionContext &ec, BOOL bScriptCall, CDataType *pdtClass,
                                               INDEX iFunction) {
  (void)ec;
  // Script classes have no table of their own functions in this program.
  if (bScriptCall || iFunction < 0 || pdtClass == nullptr) return nullptr;
  // The program's own classes and their functions stay for the whole run:
  // what was found once is kept (types read from files may go).
  if ((pdtClass->dt_ulFlags & DTF_FROMFILE) != 0) return LookUpFunction(pdtClass, iFunction);
  struct SKeyHash {
    size_t operator()(const std::pair<const CDataType *, INDEX> &key) const {
      return std::hash<const void *>()(key.first) ^ ((size_t)key.second * 0x9E3779B97F4A7C15ull);
    }
  };
  static std::unordered_map<std::pair<const CDataType *, INDEX>, CDeclaredGlobal *, SKeyHash> _mapFound;
  const std::pair<const CDataType *, INDEX> key(pdtClass, iFunction);
  auto it = _mapFound.find(key);
  if (it != _mapFound.end()) return it->second;
  CDeclaredGlobal *pdg = LookUpFunction(pdtClass, iFunction);
  // Declared globals stay for the whole run.
  if (pdg != nullptr) _mapFound.emplace(key, pdg);
  return pdg;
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

namespace {

template<class T>
void FillAndQueue_t(CExceptionContext &ec, T &nm, CDataType_Function *pdtf, const char *strFunction, BOOL bScriptCall,
                    ULONG ulTarget, INDEX iFunction, IArgumentStack &as) {
  CCallDispatcher::EncodeArguments_t(ec, pdtf, strFunction, as, nm.nmrc_aubArguments);
  if (ec.HasException()) return;
  nm.nmrc_bScriptCall = bScriptCall;
  nm.nmrc_ulTarget = ulTarget;
  nm.nmrc_iFunction = iFunction;
  netQueueMessage(nm);
}

}  // namespace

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

  // The flag picks the kind that travels reliably; both share their layout.
  if ((pdtf->dt_ulFlags & DTF_RELIABLE) != 0) {
    CNMReliableRPC nm;
    FillAndQueue_t(ec, nm, pdtf, pdg->dg_idName.GetName(), bScriptCall, ulTarget, iFunction, as);
  } else {
    CNMUnreliableRPC nm;
    FillAndQueue_t(ec, nm, pdtf, pdg->dg_idName.GetName(), bScriptCall, ulTarget, iFunction, as);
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
