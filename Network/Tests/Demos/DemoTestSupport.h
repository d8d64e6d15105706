#pragma once
// What the demo tests share: a file root of their own, no network
// interface, no recording and a current simulation at a known time while
// a test runs; the bytes of demo files made by hand; and a recorded file
// read back into its chunks.

#include "Network/Demos/DemoRecorder.h"
#include "Network/Interfaces/NetworkInterface.h"
#include "Network/Messages/MessageFactory.h"
#include "Network/Messages/NetworkMessage.h"
#include "Network/Transport/Packets.h"
#include "Network/Transport/SessionSocket.h"
#include "Game/Project/Running/ProjectInstance.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Engine/Files/Tests/FileTestRoot.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Base/Log/CodeGuard.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

// Little-endian bytes of a number.
inline std::string dtsNumber(UQUAD uq, INDEX ctBytes) {
  std::string str;
  for (INDEX i = 0; i < ctBytes; i++) str += (char)(UBYTE)(uq >> (8 * i));
  return str;
}
inline std::string dtsTime(const Time &tm) { return dtsNumber((UQUAD)tm.value, 8); }
// "DMST", "AVTR" and the index, "TIME" and the start.
inline std::string dtsHeader(INDEX iClient, const Time &tmStart) {
  return std::string("DMST") + "AVTR" + dtsNumber((UQUAD)(ULONG)iClient, 4) + "TIME" + dtsTime(tmStart);
}
// The stream form of a message.
inline std::string dtsMessage(const CNetworkMessage &nm) {
  CStream strm;
  strm.CreateMemoryStream();
  CExceptionContext ec;
  nm.Write_t(ec, strm);
  const SLONG slSize = strm.GetPos();
  std::string str((size_t)slSize, 0);
  strm.SetPos_t(ec, 0);
  strm.Read_t(ec, str.data(), slSize);
  return str;
}

// One "TIME"/"MSGS" pair of a recorded file: its time and the messages.
struct SDemoRun {
  Time dr_tm{0};
  std::vector<std::unique_ptr<CNetworkMessage>> dr_apnm;
};
struct SDemoFile {
  std::string df_strError;  // empty when the file is well formed
  INDEX df_iClient = -1;
  Time df_tmStart{0};
  std::vector<SDemoRun> df_adr;
  BOOL df_bEnded = FALSE;
};
SDemoFile dtsReadDemo(const std::string &strBytes);

class DemoTest : public ::testing::Test {
protected:
  CFileTestRoot dt_ftr;
  CSimulation dt_sim;
  CSimulation *dt_psimBefore = nullptr;
  CNetworkInterface *dt_pniBefore = nullptr;
  IProjectInstance *dt_ppiBefore = nullptr;

  void SetUp() override {
    dbgRearmCodeGuardSites();
    dt_psimBefore = simGetCurrentSimulation();
    dt_pniBefore = netGetNetworkInterface();
    dt_ppiBefore = appGetCurrentState();
    netSetNetworkInterface(nullptr);
    dt_sim.sim_tmCurrent = Time{(SQUAD)7 << 32};
    simSetCurrentSimulation(&dt_sim);
  }
  void TearDown() override {
    demStopRecording();
    netSetDemoMode(NDM_NONE);
    demSetStepTime(Time{0});
    netSetNetworkInterface(dt_pniBefore);
    appSetCurrentState(dt_ppiBefore);
    simSetCurrentSimulation(dt_psimBefore);
  }
};
