#pragma once
// A server and its clients in one process over the test socket layer. The
// scope installs what both sides need (the test clock as real time and
// session clock, the simulation, the application state, rearmed code-guard
// sites, an empty ban list) and puts all of it back when it goes; the test
// owns the interfaces and stops them first.
//
//   CInProcessGame ipg(&sim);
//   auto psi = std::make_unique<CServerInterface>();
//   ASSERT_TRUE(ipg.StartServer(*psi, "Bin/Game.module"));
//   psi->OnWorldChanged(1);
//   auto pci = ipg.Connect<CMyClient>(*psi);
//   ipg.Frames({psi.get(), pci.get()}, 10);
//   ...
//   CInProcessGame::StopAll({pci.get(), psi.get()});

#include "Network/Interfaces/ServerInterface.h"
#include "Network/Interfaces/ClientInterface.h"
#include "Network/NetworkConstants.h"
#include "Network/NetworkState.h"
#include "Network/Tests/Transport/TestSockets.h"
#include "Game/Project/Running/NullProjectInstance.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Engine/Base/Log/CodeGuard.h"
#include <gtest/gtest.h>
#include <cmath>
#include <initializer_list>
#include <memory>

// A client that loads no file: the world it is told of is already there.
class CInProcessClient : public CClientInterface {
public:
  void ChangeToServerWorld(const CString &) override {}
};

class CInProcessGame {
public:
  // The frame the sides see each step, in seconds.
  static constexpr DOUBLE IPG_FRAME = 0.05;

  CTestSocketLayer ipg_tsl;
  CNullProjectInstance ipg_npi;

  // The simulation may be null when the test makes each side's current
  // itself; without a simulation time the sessions keep their own.
  explicit CInProcessGame(CSimulation *psim, BOOL bSimulationTime = TRUE) {
    Clock() = Time{(SQUAD)1000 << 32};
    ipg_psimBefore = simGetCurrentSimulation();
    if (psim != nullptr) simSetCurrentSimulation(psim);
    ipg_ppiBefore = appGetCurrentState();
    appSetCurrentState(&ipg_npi);
    timSetRealTimeSource(&ClockTime);
    netSetSessionClock(&FrameStep, bSimulationTime ? &ClockTime : nullptr);
    dbgRearmCodeGuardSites();
    ipg_strBans = ser_strBanList;
    ser_strBanList = "";
    ipg_pniSaved = netGetNetworkInterface();
  }
  ~CInProcessGame() {
    netSetNetworkInterface(ipg_pniSaved);
    ser_strBanList = ipg_strBans;
    netSetSessionClock(nullptr, nullptr);
    timSetRealTimeSource(nullptr);
    simSetCurrentSimulation(ipg_psimBefore);
    appSetCurrentState(ipg_ppiBefore);
  }
  CInProcessGame(const CInProcessGame &) = delete;
  CInProcessGame &operator=(const CInProcessGame &) = delete;

  // The test clock, shared by real time and the sessions.
  static Time &Clock(void) {
    static Time tm{0};
    return tm;
  }
  static Time ClockTime(void) { return Clock(); }
  static FLOAT FrameStep(void) { return (FLOAT)IPG_FRAME; }

  // Starts the server with four public slots and one private, and the
  // module as its first (none when null); whether it runs.
  BOOL StartServer(CServerInterface &si, const char *strModule) {
    si.Start();
    if (!si.IsRunning()) return FALSE;
    if (strModule != nullptr) {
      si.si_mnModules.Clear();
      si.si_mnModules.Set(0, strModule);
    }
    netInitServerSession(*si.si_pnsSession, 4, 1, FALSE);
    return TRUE;
  }
  // A new client, started and connecting to the server's port.
  template <class CClient = CInProcessClient>
  std::unique_ptr<CClient> Connect(CServerInterface &si) {
    auto pci = std::make_unique<CClient>();
    pci->Start();
    CExceptionContext ec;
    SConnectTarget ct = netMakeConnectTarget("10.0.0.1");
    ct.ct_ulAddress = TSL_IP;
    ct.ct_uwPort = si.si_ciComm.ci_uwPort;
    pci->Connect_t(ec, ct, FALSE, FALSE);
    EXPECT_FALSE(ec.HasException()) << ec.GetText();
    return pci;
  }

  // The clock moves on by the seconds.
  static void Advance(DOUBLE dSeconds = IPG_FRAME) { Clock().value += llround(dSeconds * (DOUBLE)TIM_ONESECOND); }
  // The current interface's two network steps of a frame.
  static void Step(void) {
    netUpdate(0);
    netUpdate(1);
  }
  // Frames of the interfaces in turn (the null ones skipped), each frame
  // the seconds long.
  static void Frames(std::initializer_list<CNetworkInterface *> apni, INDEX ctFrames, DOUBLE dSeconds = IPG_FRAME) {
    for (INDEX i = 0; i < ctFrames; i++) {
      Advance(dSeconds);
      for (CNetworkInterface *pni : apni) {
        if (pni == nullptr) continue;
        netSetNetworkInterface(pni);
        Step();
      }
      netSetNetworkInterface(nullptr);
    }
  }
  // Stops the interfaces that still run, none of them current.
  static void StopAll(std::initializer_list<CNetworkInterface *> apni) {
    netSetNetworkInterface(nullptr);
    for (CNetworkInterface *pni : apni) {
      if (pni != nullptr && pni->IsActive()) pni->Stop();
    }
  }

private:
  CSimulation *ipg_psimBefore = nullptr;
  IProjectInstance *ipg_ppiBefore = nullptr;
  CNetworkInterface *ipg_pniSaved = nullptr;
  CString ipg_strBans;
};
