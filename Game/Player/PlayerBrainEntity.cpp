#include "Game/Player/PlayerBrainEntity.h"
#include "Game/Player/PlayerPuppetEntity.h"
#include "Game/LevelLogic/ChapterInfoEntity.h"
#include "Engine/World/Entities/BaseEntity.h"

void plrTeleportPuppet(CPlayerPuppetEntity *ppup, const QuatVect &qvPlacement) {
  CEntity *penPuppet = ppup != nullptr ? ppup->GetEntity() : nullptr;
  if (penPuppet == nullptr) return;
  penPuppet->SetPlacement(qvPlacement);
  if (CBaseEntity *pbe = dynamic_cast<CBaseEntity *>(penPuppet)) pbe->SetLinearVelocity(0.0f, 0.0f, 0.0f);
}

void CPlayerBrainEntity::BootOnChapter(CChapterInfoEntity *penChapter, INDEX iBootType) {
  (void)iBootType;
  if (penChapter != nullptr) plrTeleportPuppet(GetPuppet(), penChapter->GetPlayerStartPlacement(0));
}
