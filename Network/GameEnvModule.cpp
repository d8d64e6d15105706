#include "Network/GameEnvModule.h"

// The module declares nothing: its start-up entry does nothing.
void GameEnv_Steam_Startup_t(CExceptionContext &, CResourceFile *) {}

CGameEnvInterface *genvCreateInterface(void) { return nullptr; }
