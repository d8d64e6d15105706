/*
 * Declares a console function that passes a client index to the current interface's KickClient,
 * provided that interface is a server.
 */
#include "Network/Interfaces/ServerCommands.h"
#include "Network/Interfaces/NetworkInterface.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Reflection/Declare/Declare.h"

void jorrKickClient(INDEX iClient) {
  CNetworkInterface *pni = netGetNetworkInterface();
  // Comes before the index test: elsewhere even a bad index logs nothing.
  if (pni == nullptr || !pni->IsServer()) return;
  if (iClient < 0 || iClient > 15) {
    conLog("Invalid client index.\n");
    return;
  }
  pni->KickClient(iClient);
}

static constexpr SDeclArgument _adaClient[] = {{"INDEX", "iClient"}};
static constexpr SDeclRecord _adrServerCommands[] = {
  MD_FUNCTION(0, jorrKickClient, "void", _adaClient),
};
MD_DECLARE_BLOCK("Engine", "Network/Interfaces/ServerCommands", _adrServerCommands);
