/*
 * Carries out kicks, bans, map changes and votes against the clients of a server. A ban, timed ban
 * or unban first turns the slot into an address through GetClientAddress and works on that
 * address, while a kick passes the slot itself to the network interface. Votes go to the world's
 * voting entity together with the slot of the machine that starts them. A bad slot ends a kick,
 * ban or vote with a log line.
 */
#include "Game/Admin/ServerAdmin.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Game/Rules/Voting/VotingInfoEntity.h"
#include "Game/Instance/ProjectInstance.h"
#include "Network/Interfaces/BanList.h"
#include "Network/Interfaces/NetworkInterface.h"
#include "Network/NetworkState.h"
#include "Game/Rules/GameInfo/GameInfoNetCalls.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Log.h"
#include <cstring>

// Client slots of a server: 0..15 (16 is the server's own player).
static BOOL IsClientSlot(INDEX iClient, BOOL bLog = TRUE) {
  // The unsigned cast covers both ends of the range in one comparison: -1 wraps to a huge value
  // and fails like 16 does, while 15 passes.
  if ((ULONG)iClient < (ULONG)PLAYER_INDEX_LOCAL) return TRUE;
  if (bLog) conInfo("Invalid client index.\n");
  return FALSE;
}

void KickClient(INDEX iClient) {
  if (!IsClientSlot(iClient)) return;
  if (CNetworkInterface *pni = netGetNetworkInterface()) pni->KickClient(iClient);
}

CString GetClientAddress(INDEX iClient) {
  CNetworkInterface *pni = netGetNetworkInterface();
  // The slot check stays quiet here because the ban functions have already logged a bad slot
  // before they ask for the address.
  if (pni == nullptr || !IsClientSlot(iClient, FALSE)) return CString();
  return serGetBanAddress(pni->GetClientAddress(iClient));
}

void BanClient(INDEX iClient) {
  if (!gieIsServer()) return;
  if (!IsClientSlot(iClient)) return;
  jorrBanIP(GetClientAddress(iClient));
}

void UnBanClient(INDEX iClient) {
  if (!gieIsServer()) return;
  if (!IsClientSlot(iClient)) return;
  jorrUnBanIP(GetClientAddress(iClient));
}

void TimeBanClient(INDEX iClient, INDEX ctMinutes) {
  if (!gieIsServer()) return;
  if (!IsClientSlot(iClient)) return;
  jorrTimeBanIP(GetClientAddress(iClient), ctMinutes);
}

// The server test comes first, so a machine that is a server answers 16 without being asked
// whether it is a client; one that is neither gets -1.
INDEX GetVoteStarterSlot(void) { return gieIsServer() ? PLAYER_INDEX_LOCAL : netIsClient() ? netGetLocalClientIndex() : -1; }

static void StartVoteAgainst(INDEX iType, INDEX iClient) {
  if (!IsClientSlot(iClient)) return;
  if (CVotingInfoEntity *pvie = wldGetVotingInfo()) pvie->StartVote(iType, GetVoteStarterSlot(), iClient);
}

void VoteKickClient(INDEX iClient) { StartVoteAgainst(VT_KICK_PLAYER, iClient); }
void VoteTimeBanClient(INDEX iClient) { StartVoteAgainst(VT_TIMEBAN_PLAYER, iClient); }

void ChangeMap(const CString &strWorld) {
  // A name from a console or a vote opens only content files.
  if (strWorld.IsEmpty() || !prjIsSafeContentPath(strWorld) || !filFileExists(strWorld.ConstData())) {
    conInfo("Error changing to map %1! Map file not found.\n", strWorld);
    return;
  }
  CSimulation *psim = prjGetRunningSimulation();
  if (CODEGUARD_CHECK(psim == nullptr)) return;
  psim->RequestWorld(strWorld, nullptr);
}
