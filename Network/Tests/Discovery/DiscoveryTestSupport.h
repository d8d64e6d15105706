#pragma once
// What the tests of session discovery share: a game environment with the
// port, the platform-session answer and the session properties a test
// gives it, a sockets API whose broadcasts reach 127.0.0.1 (the machines
// that run the tests have no broadcast route), and a scope that installs
// the environment and an application state and puts both back.
//
//   CLoopbackBroadcastSockets lbs;
//   CDiscoveryTestEnv dte(&lbs);
//   CDiscoveryScope ds(&dte);
//   dte.StartSessionEnumeration(CStringMap());

#include "Network/GameEnv/GameEnvInterface.h"
#include "Network/Sockets/UdpSockets.h"
#include "Network/Transport/CommInterface.h"
#include "Game/Project/Running/NullProjectInstance.h"

#define DTS_LOOPBACK_IP 0x7F000001UL

// The UDP sockets, with broadcasts sent to 127.0.0.1. With a server's port
// to keep to, a broadcast to any other game port (25600 to 25604) goes to
// port 0, where the system sends nothing: a server of another run on this
// machine, which answers through the real broadcast address (off the
// machine), never hears the test.
class CLoopbackBroadcastSockets : public CSocketsAPI {
public:
  UWORD lbs_uwOnlyServerPort = 0;

  SNetworkAddress MakeBroadcastAddress(UWORD uwPort) override {
    SNetworkAddress na;
    na.na_ulIP = DTS_LOOPBACK_IP;
    na.na_uwPort = uwPort;
    const BOOL bGamePort = uwPort >= NET_FIRST_GAME_PORT && uwPort < NET_FIRST_GAME_PORT + NET_GAME_PORT_COUNT;
    if (lbs_uwOnlyServerPort != 0 && bGamePort && uwPort != lbs_uwOnlyServerPort) na.na_uwPort = 0;
    return na;
  }
};

class CDiscoveryTestEnv : public CGameEnvInterface {
public:
  ISocketsAPI *dte_psa;
  UWORD dte_uwGamePort = GENV_GAME_PORT;
  BOOL dte_bPlatformSessions = FALSE;
  // Bytes GenerateRandomBytes hands out next, one more each byte.
  UBYTE dte_ubNextRandom = 1;

  explicit CDiscoveryTestEnv(ISocketsAPI *psa) : dte_psa(psa) {}
  ISocketsAPI *GetSocketsAPI(void) override { return dte_psa; }
  UWORD GetGamePort(void) override { return dte_uwGamePort; }
  BOOL UsesPlatformSessions(void) override { return dte_bPlatformSessions; }
  void GenerateRandomBytes(void *pvBuffer, INDEX ctBytes) override {
    for (INDEX i = 0; i < ctBytes; i++) static_cast<UBYTE *>(pvBuffer)[i] = dte_ubNextRandom++;
  }
};

// The environment current and a project instance running while it lives;
// the UDP sockets are started for it when they were not, and stopped again.
class CDiscoveryScope {
public:
  CNullProjectInstance ds_npi;
  CGameEnvInterface *ds_pgeiBefore;
  IProjectInstance *ds_ppiBefore;
  BOOL ds_bSocketsStarted;

  explicit CDiscoveryScope(CGameEnvInterface *pgei)
      : ds_pgeiBefore(genvGetCurrent()), ds_ppiBefore(appGetCurrentState()), ds_bSocketsStarted(netAreSocketsStarted()) {
    genvSetCurrent(pgei);
    appSetCurrentState(&ds_npi);
  }
  ~CDiscoveryScope() {
    appSetCurrentState(ds_ppiBefore);
    // A search or server that the test left is closed with the environment
    // that made it.
    genvGetCurrent()->StopSessionEnumeration();
    if (!ds_bSocketsStarted && netAreSocketsStarted()) CSocketsAPI().Shutdown();
    genvSetCurrent(nullptr);
    if (genvGetCurrent() != ds_pgeiBefore) genvSetCurrent(ds_pgeiBefore);
  }
  CDiscoveryScope(const CDiscoveryScope &) = delete;
  CDiscoveryScope &operator=(const CDiscoveryScope &) = delete;
};
