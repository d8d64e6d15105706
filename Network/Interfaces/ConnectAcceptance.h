#pragma once
// How a server decides a client's connect request: by the ban list, the
// version, the password and a free slot, in that order.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"

class CNMConnectRequest;
class CNetworkSession;

struct SConnectDecision {
  BOOL cd_bAccepted = FALSE;
  // The slot taken for an accepted request.
  BOOL cd_bPrivateSlot = FALSE;
  // The translatable refusal of a refused one.
  const char *cd_strRefusal = "";
};

// The refusal texts a client is disconnected with.
#define NET_REFUSE_TEMPORARYBAN "RORUServer.TemporaryBan=You are temporarily banned from this server."
#define NET_REFUSE_PERMANENTBAN "RORUServer.PermanentBan=You are permanently banned from this server."
#define NET_REFUSE_VERSION "RORUServer.VersionMismatch=Version mismatch"
#define NET_REFUSE_NOSLOTS "RORUServer.NoFreeSlots=No free slots available"
#define NET_REFUSE_PASSWORDREQUIRED "RORUServer.PasswordRequired=Password required"
#define NET_REFUSE_INVALIDPASSWORD "RORUServer.InvalidPassword=Invalid pasword"
#define NET_DISCONNECT_TIMEOUT "RORUServer.ConnectionTimeout=Connection timeout."
#define NET_DISCONNECT_KICKED "RORUServer.Kicked=Kicked by the server."
#define NET_DISCONNECT_SHUTDOWN "RORUServer.ShuttingDown=Server is shutting down."
#define NET_DISCONNECT_AUTHFAILED "RORUServer.AuthFailed=Authentication failed."

// The server's version text, as a client sends it.
CString netGetCoreVersion(void);
// Decides the request of the peer (its address text, port included) and
// takes the slot of an accepted one; logs as a server does. The peer's
// index only names it in the accepted line.
SConnectDecision serDecideConnectRequest(const CString &strPeerAddress, INDEX iClient, const CNMConnectRequest &nmcr,
                                         CNetworkSession &ns);
