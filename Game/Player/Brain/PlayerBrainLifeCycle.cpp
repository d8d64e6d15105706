// The player's start in a slot, and how its requests travel.
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Player/PlayerSave.h"
#include "Game/LevelLogic/Progress/ChapterInfoEntity.h"
#include "Game/Rules/GameInfo/SpawnMarkerChoice.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/World/Entities/BaseEntity.h"
#include "ScriptLua/GenericArgStack.h"
#include "Network/NetworkState.h"

void plrTeleportPuppet(CPlayerPuppetEntity *ppup, const QuatVect &qvPlacement) {
  CEntity *penPuppet = ppup != nullptr ? ppup->GetEntity() : nullptr;
  if (penPuppet == nullptr) return;
  penPuppet->SetPlacement(qvPlacement);
  if (CBaseEntity *pbe = dynamic_cast<CBaseEntity *>(penPuppet)) pbe->SetLinearVelocity(0.0f, 0.0f, 0.0f);
}

void CPlayerBrainEntity::StartUp(void) {
  // A network player is spared for a moment after it appears.
  en_bInvulnerablePeriodOnBootActive = prjIsNetworkGame();
}

BOOL CPlayerBrainEntity::RequestRunsHere(const char *strFunction) {
  if (netIsClient()) {
    CGenericArgStack as;
    BeginCall(as);
    SendToServer(as, strFunction);
    return TRUE;
  }
  return AcceptsReceivedCall(strFunction);
}
