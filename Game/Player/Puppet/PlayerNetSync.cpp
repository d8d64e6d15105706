// What the server publishes before it sends a player, what a client does
// with a received update, and showing and hiding the player at once (the
// network's and the level change's way, with no checks and no brain told).

#include "Game/Player/PlayerPuppetEntity.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Game/Project/ProjectGame.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Rendering/Renderables/Effects/EffectRenderable.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/World/Entities/BaseEntity.h"

namespace {

void StopSourceChannel(const Handle<CSoundSource> &hss) {
  if (CSoundSource *pss = hss.Get()) pss->ss_pscChannel->Stop();
}

}  // namespace

void CPlayerPuppetEntity::PrepareNetSync(void) {
  CWorldInfoEntity *pwie = wldGetWorldInfo();
  en_henCurrentChapter = pwie != nullptr ? pwie->en_henCurrentChapter : Handle<CChapterInfoEntity>();
  en_bNetDisappeared = en_pre != nullptr && en_pre->IsHidden();
}

void CPlayerPuppetEntity::OnNetUpdateReceived(void) {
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

void CPlayerPuppetEntity::ShowImmediately(void) {
  RegisterWithWorldInfo();
  if (en_pre != nullptr) en_pre->Show();
  ReSetMechanism();
  StartSteppingUnlessTemplate();
  StartAliveEffects();
}

void CPlayerPuppetEntity::HideImmediately(void) {
  SetDefaultState();
  CancelThinks();
  UnregisterFromWorldInfo();
  if (en_pre != nullptr) en_pre->Hide();
  DeleteCurrentMechanism(FALSE);
  StopParticleEffect(en_hfxAlive);
  StopSourceChannel(en_pssAlive);
  StopSourceChannel(en_pssMoving);
  StopStepping();
}

void CPlayerPuppetEntity::ReleaseBothFireButtons(void) {}
