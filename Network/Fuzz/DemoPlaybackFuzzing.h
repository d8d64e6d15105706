#pragma once
// Any bytes as a ".dem" file: opened for playback and played frame by frame
// on a test world, for a bounded number of frames. Whatever the file holds,
// nothing crashes, the playback either ends or waits for a later time, and
// no interface or simulation is left current.

#include "Network/Demos/DemoPlaybackInterface.h"
#include "Network/Interfaces/NetworkInterface.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Engine/World/Simulation/SimulationTime.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/Files/Fuzz/FuzzFiles.h"
#include "Engine/Base/Fuzz/FuzzSupport.h"
#include "Engine/Base/Log/Exception.h"
#include <cstddef>
#include <cstdint>

// A player whose recorded world is the test world: nothing is loaded.
class CNetFuzzDemoPlayer : public CDemoPlaybackInterface {
public:
  void ChangeToServerWorld(const CString &) override {}
};

inline void netfuzzDemoPlayback(const uint8_t *pubData, size_t ctSize) {
  fuzzDeclareEngine();
  const std::string strFile = std::string(FUZZ_FOLDER) + "Played.dem";
  fuzzWriteFolderFile(strFile, pubData, ctSize);
  CNetworkInterface *pniBefore = netGetNetworkInterface();
  CSimulation *psimBefore = simGetCurrentSimulation();
  {
    CSimulation sim;
    CWorld *pwo = new (mdTypeOf<CWorld>()) CWorld;
    sim.sim_pwoWorld = pwo;
    simSetCurrentSimulation(&sim);
    CNetFuzzDemoPlayer dp;
    netSetNetworkInterface(&dp);
    dp.Start();
    CExceptionContext ec;
    demOpenPlayback_t(ec, dp, strFile.c_str());
    FUZZ_CHECK(ec.HasException() == (dp.dpi_pstrmDemo == nullptr));
    for (INDEX iFrame = 0; iFrame < 100 && dp.dpi_pstrmDemo != nullptr; iFrame++) {
      sim.sim_tmCurrent = sim.sim_tmCurrent + simSecondsToTime(0.1f);
      dp.MessageLoop();
    }
    if (dp.IsActive()) dp.Stop();
    FUZZ_CHECK(dp.dpi_pstrmDemo == nullptr);
    netSetNetworkInterface(nullptr);
    simSetCurrentSimulation(nullptr);
    wldSetCurrentWorld(nullptr, FALSE);
  }
  netSetNetworkInterface(pniBefore);
  simSetCurrentSimulation(psimBefore);
}
