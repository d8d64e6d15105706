/*
 * Hands the puppet's entity, placement and velocity to the current world's sound sync list, once
 * the camera, the puppet and the list have each been checked.
 */
#include "Game/Player/ViewListeners.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Engine/Sound/Sources/SoundSyncList.h"
#include "Engine/World/SyncLists.h"

void plrAddViewListener(CPlayerPuppetEntity *ppup, CCameraEntity *pcam) {
  // A camera's render made it the listening point already.
  if (pcam != nullptr || ppup == nullptr) return;
  CSoundSyncList *pssl = wldGetSoundSyncList();
  if (pssl == nullptr) return;
  pssl->AddListener(ppup->GetEntity(), 1.0f, 1.0f, ppup->GetPlacement(), ppup->GetVelocity());
}
