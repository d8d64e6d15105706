// The program's one game environment: its creation through the module of
// its name, the accessors of the current environment, and its end.

#include "Network/GameEnv/GameEnvInterface.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/FatalError.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Files/GameData/GameDataManager.h"
#include "Engine/Files/Modules/ModuleLoader.h"

// "*" means no override. Any other value replaces the name given to genvCreateInterface, even an
// empty one, which selects no module.
CString genv_strOverrideName = "*";

namespace {

typedef CGameEnvInterface *(*FCreateGameEnv)(void);

// The one instance, and the environment a test put in its place.
CGameEnvInterface *genv_pgeiInstance = nullptr;
// Only genvGetCurrent looks at this pointer; creation, destruction and genvGetGameDataManager work
// on the instance alone.
CGameEnvInterface *genv_pgeiTestCurrent = nullptr;

// Answers before the instance exists; never deleted, so nothing of it runs
// at the process's exit.
CGameEnvInterface *BuiltInDefault(void) {
  static CGameEnvInterface *pgei = new CGameEnvInterface;
  return pgei;
}

// The module of the environment stays loaded for the program's life.
CDynamicModule &EnvironmentModule(void) {
  static CDynamicModule dm;
  return dm;
}

// Turns a name into the module's factory: "Abc" loads "Bin/GameEnv_Abc.module" and looks up its
// exported genvCreateInterface. A failed load or lookup is logged and becomes null, so the caller
// handles both alike.
FCreateGameEnv FindFactory(const CString &strName) {
  CExceptionContext ec;
  CDynamicModule &dm = EnvironmentModule();
  dm.Load_t(ec, "Bin/GameEnv_" + strName + ".module", nullptr);
  FCreateGameEnv pfCreate = nullptr;
  // The lookup needs a loaded module, and skipping it after a failed load keeps the load's own
  // error text for the log.
  if (!ec.HasException()) pfCreate = dm.GetFunction_t<FCreateGameEnv>(ec, "genvCreateInterface");
  if (ec.HasException()) {
    conLog("%1\n", ec.GetText());
    return nullptr;
  }
  return pfCreate;
}

}  // namespace

// Picks the name, gets the factory, then creates and initializes the environment and gives it a
// game data manager. An empty name, a failed load, a null from the factory and a failed Initialize
// all end in the fatal error at the bottom. A call while an instance exists changes nothing.
void genvCreateInterface(const char *strName, const char *strSettings) {
  if (CODEGUARD_CHECK(genv_pgeiInstance != nullptr)) return;
  CString strUsed = strName != nullptr ? strName : "";
  if (genv_strOverrideName != "*") strUsed = genv_strOverrideName;

  FCreateGameEnv pfCreate = strUsed.IsEmpty() ? nullptr : FindFactory(strUsed);
  conInfo("GameEnv API: %1\n", strUsed.IsEmpty() ? CString("<none>") : strUsed);

  CGameEnvInterface *pgei = pfCreate != nullptr ? pfCreate() : nullptr;
  if (pgei != nullptr) {
    // Set before Initialize, so that code reached from it, such as the callbacks the base version
    // executes, already gets this environment from genvGetCurrent.
    genv_pgeiInstance = pgei;
    if (pgei->Initialize(strSettings != nullptr ? strSettings : "")) {
      // A manager that Initialize has already set is kept; in both cases its implementation comes
      // from the environment.
      if (pgei->gei_pgdmManager == nullptr) pgei->gei_pgdmManager = new (mdTypeOf<CGameDataManager>()) CGameDataManager;
      pgei->gei_pgdmManager->SetImplementation(pgei->CreateGameDataManager());
      return;
    }
    // Cleared before the delete, so the accessors never see a half-destroyed environment.
    genv_pgeiInstance = nullptr;
    delete pgei;
  }
  sysFatalError("  No valid interface was found. GameEnv API will not be created!\n");
}

// Shutdown runs while the instance is still the current one; the pointer is cleared before the
// delete, so calls made during destruction fall back to the built-in default. Without an instance,
// as on a second call, nothing happens.
void genvDestroyInterface(void) {
  CGameEnvInterface *pgei = genv_pgeiInstance;
  if (pgei == nullptr) return;
  pgei->Shutdown();
  genv_pgeiInstance = nullptr;
  delete pgei;
}

// The test environment wins over the instance, and the built-in default answers when neither is
// set. The result is therefore never null, and the accessors below use it unchecked.
CGameEnvInterface *genvGetCurrent(void) {
  if (genv_pgeiTestCurrent != nullptr) return genv_pgeiTestCurrent;
  return genv_pgeiInstance != nullptr ? genv_pgeiInstance : BuiltInDefault();
}
// Null ends the replacement. The environment passed in stays the caller's to delete.
void genvSetCurrent(CGameEnvInterface *pgei) { genv_pgeiTestCurrent = pgei; }
ULONG genvGetFeatureFlags(void) { return genvGetCurrent()->GetFlags(); }
void genvShowAchievementsOverlay(void) { genvGetCurrent()->ShowAchievements(); }

// Unlike the other accessors this one ignores the test environment and the built-in default, so
// callers must expect null before creation and after destruction.
CGameDataManager *genvGetGameDataManager(void) {
  return genv_pgeiInstance != nullptr ? genv_pgeiInstance->gei_pgdmManager : nullptr;
}

CSmartObject *genvGetPlayerAvatar(INDEX iPlayer) { return genvGetCurrent()->GetPlayerAvatar(iPlayer); }
CString genvGetPlayerName(INDEX iPlayer) {
  CString strName;
  genvGetCurrent()->GetPlayerName(strName, iPlayer);
  return strName;
}
INDEX genvGetActiveUserIndex(void) { return genvGetCurrent()->GetActiveUserIndex(); }
CString genvGetLanguage(void) {
  CString strCode;
  genvGetCurrent()->GetLanguage(strCode);
  return strCode;
}
void genvOnApplicationInitialized(void) { genvGetCurrent()->OnApplicationInitialized(); }
void genvAwardAchievement(INDEX iUser, const char *strName) { genvGetCurrent()->AwardAchievement(iUser, strName); }
// The two leaderboard accessors log every call, so that a write can be
// followed from the request to its outcome.
INDEX genvLeaderboardWrite(INDEX iUser, const char *strBoard, const CStringMap &smRecord, INDEX iPriority) {
  // Only the first pair of the record is logged, and this flag keeps an empty record from being
  // read at index 0. The whole record still goes to the environment.
  const BOOL bAnyValue = smRecord.Count() > 0;
  conLog("genvLeaderboardWrite() - user: %1, leaderboard: %2, %3: %4, priority: %5\n", iUser,
         CString(strNonNull(strBoard)), bAnyValue ? smRecord.GetKey(0) : CString(),
         bAnyValue ? smRecord.GetValue(0) : CString(), iPriority);
  const INDEX iWrite = genvGetCurrent()->LeaderboardWrite(iUser, strBoard, smRecord, iPriority);
  conLog("  id: %1\n", iWrite);
  return iWrite;
}
// Returns the environment's status unchanged. A pending write logs nothing, so repeated polling
// does not fill the log; a value outside the three known ones gives a warning.
INDEX genvLeaderboardGetWriteStatus(INDEX iWrite) {
  const INDEX iStatus = genvGetCurrent()->LeaderboardGetWriteStatus(iWrite);
  if (iStatus == GEV_WRITE_SUCCEEDED) {
    conLog("genvLeaderboardGetWriteStatus() - write: %1 - succeeded\n", iWrite);
  } else if (iStatus == GEV_WRITE_FAILED) {
    conLog("genvLeaderboardGetWriteStatus() - write: %1 - FAILED!\n", iWrite);
  } else if (iStatus != GEV_WRITE_PENDING) {
    conWarning("genvLeaderboardGetWriteStatus() - write: %1 - STATUS UNKNOWN!\n", iWrite);
  }
  return iStatus;
}
