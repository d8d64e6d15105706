/*
 * Tests a connect request in turn and stops at the first test that fails. A refusal leaves
 * cd_bAccepted FALSE and carries one of the NET_REFUSE texts. An acceptance has already occupied
 * its slot in the session when it is returned, so a request must be decided only once.
 */
#include "Network/Interfaces/ConnectAcceptance.h"
#include "Network/Interfaces/BanList.h"
#include "Network/Interfaces/NetworkSession.h"
#include "Network/Messages/ConnectionMessages.h"
#include "Engine/Base/Log/Log.h"
#include <strings.h>

CString netGetCoreVersion(void) {
  // A default-constructed request carries this program's own version text, so the comparison uses
  // the same source a client fills its request from.
  const CNMConnectRequest nmcr;
  return nmcr.nmcr_strCoreVersion;
}

// The decision keeps the pointer and no copy, so the text must outlive it; the NET_REFUSE literals
// do.
static SConnectDecision Refuse(const char *strReason) {
  SConnectDecision cd;
  cd.cd_strRefusal = strReason;
  return cd;
}

SConnectDecision serDecideConnectRequest(const CString &strPeerAddress, INDEX iClient, const CNMConnectRequest &nmcr,
                                         CNetworkSession &ns) {
  const CString strBanAddress = serGetBanAddress(strPeerAddress);
  if (serIsBanned(strBanAddress)) {
    conTrace("SERVER: received connect request, refused - IP banned (%1).\n", strBanAddress);
    return Refuse(serIsTemporarilyBanned(strBanAddress) ? NET_REFUSE_TEMPORARYBAN : NET_REFUSE_PERMANENTBAN);
  }
  if (strcasecmp(nmcr.nmcr_strCoreVersion.ConstData(), netGetCoreVersion().ConstData()) != 0) {
    conTrace("SERVER: received connect request, refused - version mistmatch.\n");
    return Refuse(NET_REFUSE_VERSION);
  }
  // An empty server password admits whatever the client sent. Otherwise the match is exact, letter
  // case included, unlike the version's.
  if (net_strConnectPassword.IsEmpty() || strcmp(nmcr.nmcr_strPassword.ConstData(),
                                                 net_strConnectPassword.ConstData()) == 0) {
    SConnectDecision cd;
    // A private slot when asked and free, else a public one.
    if ((nmcr.nmcr_ulFlags & NMCR_PRIVATE) && ns.HasFreePrivateSlot()) {
      ns.OccupyPrivateSlot();
      cd.cd_bAccepted = TRUE;
      cd.cd_bPrivateSlot = TRUE;
    } else if (ns.HasFreePublicSlot()) {
      ns.OccupyPublicSlot();
      cd.cd_bAccepted = TRUE;
    }
    if (cd.cd_bAccepted) {
      conLog("Server accepted connection from IP: %1, index: %2.\n", strPeerAddress, iClient);
      return cd;
    }
    conTrace("SERVER: received connect request, refused.\n");
    return Refuse(NET_REFUSE_NOSLOTS);
  }
  // Here the server has a password and the client's differs: an empty one is asked for, a wrong
  // one rejected.
  if (nmcr.nmcr_strPassword.IsEmpty()) {
    conTrace("SERVER: received connect request, refused - password required.\n");
    return Refuse(NET_REFUSE_PASSWORDREQUIRED);
  }
  conTrace("SERVER: received connect request, refused - invalid password.\n");
  return Refuse(NET_REFUSE_INVALIDPASSWORD);
}
