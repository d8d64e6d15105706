#include "Game/Player/PlayerBrainEntity.h"
#include "Game/Player/PlayerPuppetEntity.h"
#include "Game/LevelLogic/ChapterInfoEntity.h"
#include "Engine/World/Entities/BaseEntity.h"

void CPlayerBrainEntity::BootOnChapter(CChapterInfoEntity *penChapter, INDEX iBootType) {
  (void)iBootType;
  CPlayerPuppetEntity *ppup = GetPuppet();
  CEntity *penPuppet = ppup != nullptr ? ppup->GetEntity() : nullptr;
  if (penChapter == nullptr || penPuppet == nullptr) return;
  penPuppet->SetPlacement(penChapter->GetPlayerStartPlacement(0));
  if (CBaseEntity *pbe = dynamic_cast<CBaseEntity *>(penPuppet)) pbe->SetLinearVelocity(0.0f, 0.0f, 0.0f);
}
