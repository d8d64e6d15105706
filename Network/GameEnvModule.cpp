#include "Network/GameEnvModule.h"

// The module has no declarations of its own yet.
void GameEnv_Steam_Startup_t(CExceptionContext &, CResourceFile *) {}

CGameEnvInterface *genvCreateInterface(void) { return nullptr; }
