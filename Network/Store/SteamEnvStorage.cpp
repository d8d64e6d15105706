#include "Network/Store/SteamGameEnvInterface.h"

CGameDataManagerImp *CSteamGameEnvInterface::CreateGameDataManager(void) {
  return CGameEnvInterface::CreateGameDataManager();
}
