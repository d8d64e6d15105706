#pragma once
// Saved-game tests: "save:/" mapped into a fresh folder, the installation's
// signing key, and a project instance whose simulation runs a world and
// writes a known state.

#include "Engine/Core/Tests/SigningTestUtil.h"
#include "Engine/Files/FileSystems/FilePaths.h"
#include "Engine/Files/Stream.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Engine/Base/Tests/TempFolder.h"
#include "Game/ProjectInstance.h"
#include <sys/resource.h>
#include <csignal>
#include <fstream>
#include <sstream>
#include <string>

namespace savtest {

class CTestSimulation : public CSimulation {
public:
  CString ts_strWorld = "Content/Levels/Test.wld";
  std::string ts_strState = std::string(5000, 'S');
  BOOL ts_bRunning = TRUE;

  BOOL IsRunning(void) override { return ts_bRunning; }
  BOOL HasWorld(void) override { return ts_bRunning; }
  CString GetWorldFileName(void) override { return ts_bRunning ? ts_strWorld : CString(); }
  void SaveState_t(CExceptionContext &ec, CStream &strm) override {
    if (!ts_bRunning) {
      CSimulation::SaveState_t(ec, strm);
      return;
    }
    strm.Write_t(ec, ts_strState.data(), (SLONG)ts_strState.size());
  }
};

class CTestInstance : public CProjectInstance {
public:
  CTestSimulation ti_sim;
  void RequestQuit(void) override {}
  BOOL SimulationStep(void) override { return FALSE; }
  void RenderStep(CDrawPort *) override {}
  CSimulation *GetSimulation(void) override { return &ti_sim; }
};

// "save:/" in a folder of its own while the object lives.
class CSaveFolder {
public:
  CTempFolder sf_tf{"VimoSave."};
  CSaveFolder() {
    sgntestPrepareKeys();
    filAddPathAlias("save:/", ("$" + sf_tf.tf_strPath + "/").c_str());
  }
  ~CSaveFolder() { filRemovePathAlias("save:/"); }
  std::string Path(const std::string &strRelative) const { return sf_tf.tf_strPath + "/" + strRelative; }
  std::string Read(const std::string &strRelative) const {
    std::ifstream is(Path(strRelative), std::ios::binary);
    std::ostringstream os;
    os << is.rdbuf();
    return os.str();
  }
  void Write(const std::string &strRelative, const std::string &strBytes) const {
    std::filesystem::create_directories(std::filesystem::path(Path(strRelative)).parent_path());
    std::ofstream(Path(strRelative), std::ios::binary) << strBytes;
  }
  bool Exists(const std::string &strRelative) const { return std::filesystem::exists(Path(strRelative)); }
  // Whether any temporary file of a replacing write was left in the folder.
  bool HasTemporaryFiles(const std::string &strRelativeFolder) const {
    if (!std::filesystem::exists(Path(strRelativeFolder))) return false;
    for (const auto &de : std::filesystem::directory_iterator(Path(strRelativeFolder))) {
      if (de.path().extension() == ".tmp") return true;
    }
    return false;
  }
};

// While it lives, writes of files beyond the size fail half-way (EFBIG).
class CFileSizeLimit {
public:
  struct rlimit fsl_rlOld {};
  void (*fsl_pfOldHandler)(int) = nullptr;
  explicit CFileSizeLimit(rlim_t ctBytes) {
    fsl_pfOldHandler = signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &fsl_rlOld);
    struct rlimit rl = fsl_rlOld;
    rl.rlim_cur = ctBytes;
    setrlimit(RLIMIT_FSIZE, &rl);
  }
  ~CFileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &fsl_rlOld);
    signal(SIGXFSZ, fsl_pfOldHandler);
  }
};

}  // namespace savtest
