// What the server publishes before it sends a player, and what a client
// does with a received update.

#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Game/LevelLogic/Progress/ChapterInfoEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"

void CPlayerPuppetEntity::PrepareNetSync(void) {
  CWorldInfoEntity *pwie = wldGetWorldInfo();
  en_henCurrentChapter = pwie != nullptr ? (CEntity *)pwie->en_henCurrentChapter.Get() : nullptr;
  en_bNetDisappeared = en_pre != nullptr && en_pre->IsHidden();
  CLeggedPuppetEntity::PrepareNetSync();
}

void CPlayerPuppetEntity::ApplyReceivedState(INDEX iArgument) {
  OnNetUpdateReceived();
  CLeggedPuppetEntity::ApplyReceivedState(iArgument);
}

void CPlayerPuppetEntity::OnNetUpdateReceived(void) {
  // The server may be anyone: only an inventory that makes sense is kept.
  en_piPlayerInventory.KeepValid();
  if (en_ubDamageCountNet != en_ubDamageCountLocal) {
    en_ubDamageCountLocal = en_ubDamageCountNet;
    en_tmLastDamage = prjGetCurrentTime();
    OnDamaged(en_slLastAppliedDamage);
  }
  if (en_strMultiPlayerCharacterModel != en_strCurrentCharacterModel) ChangeModel();
  if (en_strCurrentPlayerName != en_strPlayerName) en_strCurrentPlayerName = en_strPlayerName;
  if (en_pre != nullptr) {
    if (en_pre->IsHidden() && !en_bNetDisappeared) {
      ShowImmediately();
    } else if (!en_pre->IsHidden() && en_bNetDisappeared) {
      HideImmediately();
    }
  }
  // The player died on the server: its fingers leave the triggers here too.
  if ((en_pnfLastStepNetFlags & PNF_ALIVE) && !(en_pnfNetFlags & PNF_ALIVE)) ReleaseBothFireButtons();
}
