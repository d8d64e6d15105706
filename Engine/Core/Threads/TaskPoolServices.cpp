/*
 * Creates and tears down the engine's two single-thread pools. Each global pointer doubles as the
 * running flag: a start while it is set trips the code guard, and a stop while it is null does
 * nothing. It is cleared only after the pool has been deleted.
 */
#include "Engine/Core/Threads/TaskPoolServices.h"
#include "Engine/Core/Threads/TaskPool.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Files/GameData/GameDataManager.h"
#include "Engine/Files/GameData/GameDataJobs.h"
#include "Engine/Files/GameData/LevelList.h"
#include "Network/GameEnv/GameEnvInterface.h"

CTaskPool *res_ptpResourceLoader = nullptr;
CTaskPool *res_ptpGameDataJobs = nullptr;
constinit CSyncEvent res_seGameDataJobs;

static CTaskPool *CreatePool(const char *strName) {
  CTaskPool *ptp = new (nullptr) CTaskPool;
  ptp->Create();
  ptp->Configure(strName, 1, THR_PRIORITY_BELOWNORMAL, TRUE);
  return ptp;
}

void svcStartResourceLoader(void) {
  if (CODEGUARD_CHECK(res_ptpResourceLoader != nullptr)) return;
  res_ptpResourceLoader = CreatePool("ResourceLoader");
}

void svcStopResourceLoader(void) {
  CTaskPool *ptp = res_ptpResourceLoader;
  if (ptp == nullptr) return;
  // Still published while the queued tasks run: they may queue more.
  ptp->Delete();
  res_ptpResourceLoader = nullptr;
}

void svcStartGameDataJobs(void) {
  if (CODEGUARD_CHECK(res_ptpGameDataJobs != nullptr)) return;
  res_ptpGameDataJobs = CreatePool("GameDataJobs");
  res_seGameDataJobs.Create(SEF_MANUALRESET | SEF_INITIALLYSIGNALED);
  gdmCreateManager();
  // The string is dropped on return; the call is made for its side effect, which
  // svcStopGameDataJobs releases.
  CString strUserFolder;
  genvGetLocalUserFolder(strUserFolder, GENV_LOCAL_USER);
}

void svcStopGameDataJobs(void) {
  CTaskPool *ptp = res_ptpGameDataJobs;
  if (ptp == nullptr) return;
  // The thread ends first, so no job is running on it when the job list, manager and event go
  // below.
  ptp->StopThreads();
  ptp->Delete();
  res_ptpGameDataJobs = nullptr;
  // Results nobody collected go with the jobs' manager.
  gdmDeleteAllJobs();
  gdmCloseListEvents();
  genvReleaseLocalUserFolder(GENV_LOCAL_USER);
  gdmDeleteManager(genvGetCurrent()->gei_pgdmManager);
  res_seGameDataJobs.Close();
}
