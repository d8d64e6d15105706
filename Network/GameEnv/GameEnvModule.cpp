#include "Network/GameEnv/GameEnvModule.h"
#include "Network/GameEnv/GameEnvInterface.h"
#include "Network/Store/SteamGameEnvInterface.h"
#include "Engine/Core/Cvars/CvarAssignment.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareModules.h"

#define GENV_STEAM_MODULE "GameEnv_Steam"

BOOL genv_bAutoLogin = FALSE;
FLOAT genv_fVoiceThroughSpeakersVolume = 0.9f;

static constexpr ULONG ulCvar = MDGF_CONSOLEVAR | MDGF_CONSOLEMARK;
static constexpr SDeclRecord _adrGameEnv[] = {
  MD_GLOBAL(genv_bAutoLogin, "BOOL").Flags(ulCvar),
  MD_GLOBAL(genv_fVoiceThroughSpeakersVolume, "FLOAT").Flags(ulCvar),
  MD_GLOBAL(genv_bLoopbackStore, "BOOL").Flags(ulCvar),
  MD_GLOBAL(genv_iLoopbackStorePort, "INDEX").Flags(ulCvar),
  MD_GLOBAL(steam_strConnectToLobby, "CString").Alias("connect_lobby").Flags(ulCvar),
  mdStruct<CGameEnv_ChangedDLCEvent>("CGameEnv_ChangedDLCEvent").Base("CGenericCallbackEvent"),
};
MD_DECLARE_BLOCK(GENV_STEAM_MODULE, "Network/GameEnv", _adrGameEnv);

void GameEnv_Steam_Startup_t(CExceptionContext &, CResourceFile *) {
  // Declared once per process; a later load only applies what was assigned
  // since.
  if (modFindModule(GENV_STEAM_MODULE) == nullptr) {
    mdDeclareModule(GENV_STEAM_MODULE);
  } else {
    cvarApplyPendingAssignments();
  }
}

CGameEnvInterface *genvSteamCreateInterface(void) {
  // The loopback store reaches only this machine: without the start
  // variable the default environment keeps play on the local network.
  if (genv_bLoopbackStore) return new CSteamGameEnvInterface;
  return new CGameEnvInterface;
}
