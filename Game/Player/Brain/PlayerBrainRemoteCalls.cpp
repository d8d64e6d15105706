// How the player brain's calls travel. A client sends its request to the
// server and goes on with its own part, predicting what the server will do.
// The server runs a call a client sent only on that client's own player.
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/Player/Brain/PlayerRemoteCalls.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Rules/GameInfo/GameInfoNetCalls.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Network/NetFunctionCaller.h"
#include "Network/NetworkState.h"
#include "Network/Interfaces/NetworkInterface.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include <algorithm>
#include <cmath>

BOOL plrReceivedCallIsOwn(const CPlayerBrainEntity *pbr, const char *strFunction) {
  INDEX iSender = -1;
  if (!gieTakeReceivedCall(&iSender) || iSender < 0) return TRUE;
  if (pbr != nullptr && pbr->en_iPlayer == iSender) return TRUE;
  conWarning("Call \"%1\" from client %2 is not for its own player; dropped.\n", strFunction, iSender);
  return FALSE;
}

void CPlayerBrainEntity::BeginCall(IArgumentStack &as) {
  as.PushHandle(CMetaHandle(this, mdTypeOf<CPlayerBrainEntity>()));
}

void CPlayerBrainEntity::SendToServer(IArgumentStack &as, const char *strFunction) {
  CNetworkInterface *pni = netGetNetworkInterface();
  if (pni == nullptr || pni->IsLocal()) return;
  CExceptionContext ec;
  netGetFunctionCaller().Call_t(ec, as, IDENT(strFunction), 0);
  if (ec.HasException()) conError("%1\n", ec.GetText());
}

BOOL CPlayerBrainEntity::AcceptsReceivedCall(const char *strFunction) { return plrReceivedCallIsOwn(this, strFunction); }

BOOL CPlayerBrainEntity::RunsFromAuthority(IArgumentStack &as, const char *strFunction) {
  // A game without peers runs everything here.
  if (!prjIsNetworkGame() && !netIsClient()) return TRUE;
  return gieRunsFromAuthority(as, strFunction);
}

namespace {
BOOL IsFinite(const Vector3f &v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

BOOL CPlayerBrainEntity::SanitizeClientAction(SClientActionArgs &caa) {
  if (!IsFinite(caa.caa_vLookDirEul) || !IsFinite(caa.caa_vRelMove) || !IsFinite(caa.caa_vClientPos)) {
    if (!en_bWarnedBadClientAction) {
      conWarning("Client action of player %1 with values that are not finite; dropped.\n", en_iPlayer);
      en_bWarnedBadClientAction = TRUE;
    }
    return FALSE;
  }
  caa.caa_vRelMove = Vector3f(std::clamp(caa.caa_vRelMove.x, -1.0f, 1.0f), std::clamp(caa.caa_vRelMove.y, -1.0f, 1.0f),
                              std::clamp(caa.caa_vRelMove.z, -1.0f, 1.0f));
  caa.caa_ubFireButtonStates &= (UBYTE)PAF_CLIENT_MASK;
  // The handle values are a peer's: each must name an entity of this world
  // before its class is asked.
  if (dynamic_cast<CBaseEntity *>(wldFindEntityByHandle(caa.caa_ulFloor)) == nullptr) caa.caa_ulFloor = 0;
  if (dynamic_cast<CPuppetEntity *>(wldFindEntityByHandle(caa.caa_ulMover)) == nullptr) caa.caa_ulMover = 0;
  return TRUE;
}
