#include "Game/Rules/GameInfo/GameInfoNetCalls.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Network/NetFunctionCaller.h"
#include "Network/Interfaces/NetworkInterface.h"
#include "Network/NetworkState.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"

void gieBeginCall(CGenericArgStack &as, CEntity *pen) {
  as.PushHandle(CMetaHandle(pen, pen->mdGetDataType()));
}

// Sends the call where its flags say; a failed send is logged.
static void SendCall(IArgumentStack &as, const char *strFunction) {
  CNetworkInterface *pni = netGetNetworkInterface();
  // A local game has no other side to send to.
  if (pni == nullptr || pni->IsLocal()) return;
  CExceptionContext ec;
  netGetFunctionCaller().Call_t(ec, as, IDENT(strFunction), 0);
  if (ec.HasException()) conError("%1\n", ec.GetText());
}

BOOL gieTakeReceivedCall(INDEX *piSender) {
  CNetFunctionCaller &nfc = netGetFunctionCaller();
  const BOOL bReceived = nfc.nfc_bExecutingReceivedCall;
  if (piSender != nullptr) *piSender = bReceived ? nfc.nfc_iSenderClient : -1;
  nfc.nfc_bExecutingReceivedCall = FALSE;
  nfc.nfc_iSenderClient = -1;
  return bReceived;
}

BOOL gieRunsFromAuthority(IArgumentStack &as, const char *strFunction) {
  if (netHasAuthority()) {
    SendCall(as, strFunction);
    return TRUE;
  }
  // A client runs only what the server sent.
  return gieTakeReceivedCall();
}

BOOL gieRequestRunsHere(IArgumentStack &as, const char *strFunction) {
  if (!netIsClient()) return TRUE;
  SendCall(as, strFunction);
  return FALSE;
}

BOOL gieIsServer(void) {
  if (const CNetworkInterface *pni = netGetNetworkInterface()) return pni->IsServer();
  return netIsServer();
}
