#pragma once
// Entry points of the module "GameEnv_Steam", the game environment of the
// platform services, as the static module registry knows them.

class CExceptionContext;
class CGameEnvInterface;
class CResourceFile;

// Declares the module (its settings and event type), or applies the
// console assignments that waited for them when it already is.
void GameEnv_Steam_Startup_t(CExceptionContext &ec, CResourceFile *prfModule);
// The module's "genvCreateInterface": a new environment, owned by the
// caller: the store environment while genv_bLoopbackStore is 1, else the
// default environment.
CGameEnvInterface *genvSteamCreateInterface(void);
