#pragma once
// Saved-game tests: "save:/" mapped into a fresh folder, the installation's
// signing key, and a project instance whose simulation runs a world and
// writes a known state.

#include "Engine/Core/Tests/Signing/SigningTestUtil.h"
#include "Engine/Core/Signing/Signing.h"
#include "Engine/Files/GameData/SavedGameJobs.h"
#include "Engine/Files/Streams/StreamStack.h"
#include "Engine/Files/FileSystems/FilePaths.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Engine/Base/Tests/TempFolder.h"
#include "Game/Instance/ProjectInstance.h"
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>
#include <csignal>
#include <fstream>
#include <sstream>
#include <string>

namespace savtest {

// Takes the job's result once it is the current finished one; between looks
// runs pfWait when given (a caller may step its simulation there).
template<class T>
void CollectJob(CGameDataJobID &jid, const std::function<void(T &)> &pfTake, const std::function<void()> &pfWait = {}) {
  for (INDEX i = 0; i < 3000; i++) {
    {
      CGameDataJobResult<T> res(jid);
      if (res.Get() != nullptr) {
        pfTake(*res.Get());
        return;
      }
    }
    if (pfWait) pfWait();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ADD_FAILURE() << "the job did not finish";
}

// The identifiers of the saved games the enumerate job lists, in its order.
inline std::vector<std::string> ListSavedGameIdentifiers(const std::function<void()> &pfWait = {}) {
  std::vector<std::string> astr;
  CGameDataJobID jid;
  gdjStartEnumerateSavedGames(jid);
  CollectJob<CEnumerateSavedGamesJob>(
      jid,
      [&](CEnumerateSavedGamesJob &job) {
        for (INDEX i = 0; i < job.esgj_apsg.Count(); i++) astr.push_back(job.esgj_apsg[i]->sg_strIdentifier.ConstData());
      },
      pfWait);
  return astr;
}

// The state inside a ".sav", read as a loader reads it (level 2 required);
// strError gets the failure's text, empty when it was read.
inline std::string ReadSavedState(const char *strFile, std::string &strError) {
  CStreamStack ss;
  CExceptionContext ec;
  ss.SetMode("r");
  ss.SetCredentials(STRM_CREDENTIALS_LOCAL, FALSE, TRUE);
  ss.OpenFile(ec, strFile);
  if (!ec.HasException()) sgnCheckStreamSignature(ec, ss);
  std::string strState;
  if (!ec.HasException()) {
    CStream &strm = ss.Build();
    strState.resize((size_t)strm.GetSize());
    if (!strState.empty()) strm.Read_t(ec, strState.data(), (SLONG)strState.size());
  }
  strError = ec.GetText();
  return strState;
}

class CTestSimulation : public CSimulation {
public:
  CString ts_strWorld = "Content/Levels/Test.wld";
  std::string ts_strState = std::string(5000, 'S');
  BOOL ts_bRunning = TRUE;

  BOOL IsRunning(void) override { return ts_bRunning; }
  BOOL HasWorld(void) override { return ts_bRunning; }
  CString GetWorldFileName(void) override { return ts_bRunning ? ts_strWorld : CString(); }
  void Save_t(CExceptionContext &ec, CStream &strm) override {
    if (!ts_bRunning) {
      CSimulation::Save_t(ec, strm);
      return;
    }
    strm.Write_t(ec, ts_strState.data(), (SLONG)ts_strState.size());
  }
};

class CTestInstance : public CProjectInstance {
public:
  CTestSimulation ti_sim;
  BOOL SimulationStep(void) override { return FALSE; }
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
