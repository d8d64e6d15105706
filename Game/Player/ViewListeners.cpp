#include "Game/Player/ViewListeners.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Engine/Sound/Sources/SoundSyncList.h"
#include "Engine/World/SyncLists.h"

void plrAddViewListener(CPlayerPuppetEntity *ppup, CCameraEntity *pcam) {
  CSoundSyncList *pssl = wldGetSoundSyncList();
  if (pssl == nullptr) return;
  if (pcam != nullptr && pcam->IsRunning()) {
    pssl->AddListener(pcam->GetEntity(), 1.0f, 1.0f, pcam->GetPlacement(), pcam->GetVelocity());
    return;
  }
  if (ppup == nullptr) return;
  pssl->AddListener(ppup->GetEntity(), 1.0f, 1.0f, ppup->GetPlacement(), ppup->GetVelocity());
}
