/*
 * Decides for one reflected call whether it runs on this side and sends it to the other side when
 * its flags ask for that. Call_t takes the received mark, Decide finds the function through the
 * target entity's type and weighs its flags against the network role, and Send passes the call to
 * the installed interface. The received mark and the sender slot last for one decision.
 */
#include "Network/NetFunctionCaller.h"
#include "Network/Interfaces/NetworkInterface.h"
#include "Network/NetworkState.h"
#include "Engine/Reflection/Calls/FunctionCall.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Declare/DeclareGlobal.h"
#include "Engine/Reflection/Values/MetaPointer.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Exception.h"
#include "ScriptLua/ArgumentStack.h"

namespace {

// Without a network the function is found under the target's class or one of
// its bases by its name.
CDeclaredGlobal *FindFunction(CExceptionContext &ec, CDataType *pdtTarget, const IDENT &idFunction, ULONG ulKey) {
  CNetworkInterface *pni = netGetNetworkInterface();
  if (pni != nullptr) return pni->FindMemberFunction(pdtTarget, idFunction, ulKey);
  return vmLookUpFunction(ec, idFunction.GetName(), pdtTarget, FALSE);
}

// Sends the call; false when the send failed (the error stays in the context).
BOOL Send(CExceptionContext &ec, IArgumentStack &as, const IDENT &idFunction, ULONG ulKey, BOOL bReliable) {
  CNetworkInterface *pni = netGetNetworkInterface();
  // With no interface there is nobody to send to; this counts as success, so the call still runs
  // here.
  if (pni == nullptr) return TRUE;
  pni->SendRemoteCall_t(ec, as, idFunction, ulKey, bReliable);
  return !ec.HasException();
}

// Which side runs the call.
BOOL Decide(CExceptionContext &ec, IArgumentStack &as, const IDENT &idFunction, ULONG ulKey, BOOL bExecutingReceived) {
  CDataType *pdtEntity = mdFindDataTypeByName("CEntity");
  CObject *pob = static_cast<CObject *>(as.GetHandleOfType(0, pdtEntity));
  if (CODEGUARD_CHECK(pob == nullptr)) return FALSE;

  CDeclaredGlobal *pdg = FindFunction(ec, pob->mdGetDataType(), idFunction, ulKey);
  if (ec.HasException()) return FALSE;
  CDataType_Function *pdtf = vmGetFunctionType(pdg);
  if (CODEGUARD_CHECK(pdtf == nullptr)) return FALSE;

  const BOOL bRemote = (pdtf->dt_ulFlags & DTF_REMOTECALL) != 0;
  const BOOL bServerSide = (pdtf->dt_ulFlags & DTF_SERVERSIDE) != 0;
  const BOOL bReliable = (pdtf->dt_ulFlags & DTF_RELIABLE) != 0;
  // On a client, a function with neither flag runs here and a server-side one without the remote
  // flag does not. With both (0x1400) it runs only when the call being executed was received. With
  // the remote flag alone it is sent, and also runs here if the send succeeded.
  if (netIsClient()) {
    if (!bRemote && !bServerSide) return TRUE;
    if (!bRemote) return FALSE;
    if (bServerSide) return bExecutingReceived;
    return Send(ec, as, idFunction, ulKey, bReliable);
  }
  // A server or a local game.
  if (bRemote && bServerSide && netHasAuthority()) return Send(ec, as, idFunction, ulKey, bReliable);
  // Reached without a send for the other flag combinations, for instance a remote function that is
  // not server-side.
  return TRUE;
}

}  // namespace

BOOL CNetFunctionCaller::Call_t(CExceptionContext &ec, IArgumentStack &as, const IDENT &idFunction, ULONG ulKey) {
  const BOOL bExecutingReceived = nfc_bExecutingReceivedCall;
  const BOOL bResult = Decide(ec, as, idFunction, ulKey, bExecutingReceived);
  // Cleared on refusals too, so a mark left over cannot let the next local call pass as a received
  // one.
  nfc_bExecutingReceivedCall = FALSE;
  nfc_iSenderClient = -1;
  return bResult;
}
