/*
 * Makes a new game-data manager at each call, allocated with its metadata type; no pointer is
 * kept.
 */
#include "Network/Store/SteamGameEnvInterface.h"
#include "Network/Store/SteamGameDataManagerImp.h"
#include "Engine/Reflection/Declare/Declare.h"

CGameDataManagerImp *CSteamGameEnvInterface::CreateGameDataManager(void) {
  return new (mdTypeOf<CSteamGameDataManagerImp>()) CSteamGameDataManagerImp;
}
