#pragma once
// The instance's side of the rendezvous: its peer socket on 127.0.0.1 (a
// port the system chooses), its registration with the directory, the
// requests that wait for an answer (resent until answered, given up after
// STO_REQUEST_TIMEOUT), the cache of other users' peer ports and names, and
// the directory itself while this instance holds the rendezvous port. When
// the directory stops answering, an instance binds the port and takes over;
// users then register again with it. The directory runs on a thread of its
// own (it shares nothing with the rest of the instance but its start and
// end), so that it answers while its instance's frames stall, in a level's
// loading for one.

#include "Engine/Base/Types.h"
#include "Platform/Store/Rendezvous/StoreDirectory.h"
#include "Platform/Store/Rendezvous/StoreWire.h"
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#define STO_REQUEST_TIMEOUT 5.0
#define STO_REQUEST_RESEND 0.2
// Unanswered this long, a request lets the instance try to take over.
#define STO_TAKEOVER_AFTER 0.5
#define STO_KEEPALIVE_EVERY 1.0
#define STO_REGISTER_AGAIN_AFTER 1.0
#define STO_PEER_CACHE_MAX 4096
// Lookups under way at once, datagrams waiting for one, and how long a
// user the directory does not know stays unknown before it is asked again.
#define STO_LOOKUPS_MAX 256
#define STO_LOOKUP_WAITING_MAX 16
#define STO_UNKNOWN_FOR 1.0

class CStoreService;

// Seconds of a monotonic clock: the system's, or the one a test sets (null
// gives the system's back).
DOUBLE stoNow(void);
typedef DOUBLE (*FStoreClock)(void);
void stoSetClock(FStoreClock fClock);

class CStoreRendezvous {
public:
  // The answer to a request: its status and a reader over what follows it.
  typedef std::function<void(UBYTE ubStatus, CStoreReader &sr)> FAnswer;
  // A request given up.
  typedef std::function<void(void)> FGiveUp;

  explicit CStoreRendezvous(CStoreService &ss);
  ~CStoreRendezvous();

  BOOL Open(UWORD uwRendezvousPort, std::string &strError);
  // Unregisters (when registered) and closes both sockets.
  void Close(void);
  BOOL IsOpen(void) const { return sr_iPeerSocket >= 0; }
  BOOL IsDirectory(void) const { return sr_pDirectory != nullptr; }
  BOOL IsRegistered(void) const { return sr_bRegistered; }
  UWORD GetPeerPort(void) const { return sr_uwPeerPort; }
  // The sequence of the request sent last (0 before the first).
  ULONG GetLastSequence(void) const { return sr_ulNextSequence - 1; }

  // Sends a request (the user's identifier goes first in its payload).
  void Request(UBYTE ubKind, const std::string &strPayload, FAnswer fAnswer, FGiveUp fGiveUp);
  // Takes every waiting datagram of both sockets.
  void Pump(void);
  // Resends, gives up, keeps the registration alive, takes over.
  void Step(void);
  // One datagram as it reached the peer socket.
  void OnPeerDatagram(const UBYTE *pub, size_t ct, UWORD uwFromPort);

  // Other users: learnt from the directory's answers and notices.
  void Learn(const SStoreMember &sm);
  BOOL FindUser(UQUAD uqUser, SStoreMember &sm) const;
  // Asks the directory for a user's port (once at a time per user).
  void LookUp(UQUAD uqUser);
  // A datagram to a user's peer port. A user not yet known is looked up and
  // the datagram waits for the answer (a few of them a user); FALSE when the
  // directory has just said that it does not know the user, or too much
  // waits already.
  BOOL SendToUser(UQUAD uqUser, const std::string &strDatagram);

  // Called after every (re)registration (an owner restores its lobbies).
  std::function<void(void)> sr_fOnRegistered;

private:
  struct SRequest {
    UBYTE r_ubKind = 0;
    std::string r_strDatagram;
    DOUBLE r_tmFirst = 0;
    DOUBLE r_tmLast = 0;
    FAnswer r_fAnswer;
    FGiveUp r_fGiveUp;
  };
  CStoreService &sr_ss;
  int sr_iPeerSocket = -1;
  UWORD sr_uwPeerPort = 0;
  UWORD sr_uwRendezvousPort = 0;
  // The directory with its socket and thread, while this instance keeps it.
  struct SDirectoryHost;
  std::unique_ptr<SDirectoryHost> sr_pDirectory;
  std::map<ULONG, SRequest> sr_mapRequests;
  ULONG sr_ulNextSequence = 1;
  BOOL sr_bRegistered = FALSE;
  BOOL sr_bRegistering = FALSE;
  DOUBLE sr_tmRefused = 0;  // when the directory last refused the registration
  DOUBLE sr_tmLastKeepalive = 0;
  std::map<UQUAD, SStoreMember> sr_mapPeers;
  std::map<UQUAD, DOUBLE> sr_mapLookups;  // users being looked up, since
  std::map<UQUAD, std::vector<std::string>> sr_mapWaiting;  // datagrams for them
  std::map<UQUAD, DOUBLE> sr_mapUnknown;  // users the directory did not know, when

  void Register(void);
  BOOL TryTakeOver(void);
  void SendRaw(int iSocket, UWORD uwPort, const std::string &strDatagram);
};
