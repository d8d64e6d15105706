#pragma once
// Entry points of the module "GameEnv_Steam", the game environment of the
// platform services, as the static module registry knows them.

class CExceptionContext;
class CGameEnvInterface;
class CResourceFile;

// Declares the module.
void GameEnv_Steam_Startup_t(CExceptionContext &ec, CResourceFile *prfModule);
// A new game-environment interface, owned by the caller. The program has no
// platform-service environment of its own, so this is null and the default
// environment serves.
CGameEnvInterface *genvCreateInterface(void);
