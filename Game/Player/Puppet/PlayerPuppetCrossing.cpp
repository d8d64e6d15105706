// The player across a level change, its network behaviour and its order
// among the world's entities.
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/LevelLogic/Progress/ChapterInfoEntity.h"
#include "Game/Instance/ProjectInstance.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Game/Weapons/BaseWeaponEntity.h"
#include "Game/Player/PowerUps/PowerUpManager.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Rendering/Text/TextQueue.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"

// First half of a level change; PostWorldChange is the second. The ride and the hand weapons are
// let go, and health and armor are noted for the crossing.
BOOL CPlayerPuppetEntity::PrepareForWorldChange(void) {
  if (en_rsRidingState != RS_NOT_RIDING) UnregisterFromRide();
  DeleteHandWeapons();
  if (prjIsSinglePlayer()) StoreOrvantaMessagesInProject();
  en_slCrossingHealth = GetHealth();
  // The qualified call reads the base class's armor, whatever an override here would answer.
  en_slCrossingArmor = CPuppetEntity::GetArmor();
  en_ubDamageCountNet = 0;
  en_slLastAppliedDamage = 0;
  return TRUE;
}

void CPlayerPuppetEntity::PostWorldChange(void) {
  en_slCrossingHealth = -1;
  en_slCrossingArmor = -1;
  // The carried copy has none of the set-up's own objects that are not reflected.
  if (en_htqTextQueue == nullptr) en_htqTextQueue = new CTextQueue;
  CreateHud();
  // PrepareForWorldChange deleted the hand weapons, so a hand may be empty here.
  for (const PlayerHand ph : {PH_RIGHT_HAND, PH_LEFT_HAND}) {
    if (CBaseWeaponEntity *penWeapon = GetHandWeapon(ph)) penWeapon->GoIdle();
  }
  if (prjIsCooperative()) {
    CPuppetEntity::ReceiveHealth(50, FALSE);
    // The brain's initial appearance shows the player again.
    HideImmediately();
  } else if (prjIsSinglePlayer()) {
    // FALSE leaves the project's copy in place after it is read.
    TakeOrvantaMessagesFromProject(FALSE);
  }
}

void CPlayerPuppetEntity::OnAfterRestore(void) {
  CLeggedPuppetEntity::OnAfterRestore();
  // The power-up manager is not reflected, so its target handle is set again once the base class
  // has restored the entity.
  if (en_ppumPowerUpManager != nullptr) en_ppumPowerUpManager->pur_henTarget = this;
  if (en_htqTextQueue == nullptr) en_htqTextQueue = new CTextQueue;
}

void CPlayerPuppetEntity::StoreOrvantaMessagesInProject(void) {
  CProjectInstance *ppi = prjGetProjectInstance();
  if (CODEGUARD_CHECK(ppi == nullptr)) return;
  ppi->pi_nmhOrvantaMessages = en_piPlayerInventory.pi_nmh;
}

void CPlayerPuppetEntity::TakeOrvantaMessagesFromProject(BOOL bRelease) {
  CProjectInstance *ppi = prjGetProjectInstance();
  if (CODEGUARD_CHECK(ppi == nullptr)) return;
  en_piPlayerInventory.pi_nmh = ppi->pi_nmhOrvantaMessages;
  if (bRelease) ppi->pi_nmhOrvantaMessages.Clear();
}

// Chapter infos take their turn first, then the player, whose en_henCurrentChapter may point at
// one of them.
void CPlayerPuppetEntity::OrderForIteration(void) {
  if (CWorld *pwo = wldGetCurrentWorld()) {
    for (INDEX i = 0; i < pwo->wo_cenEntities.Count(); i++) {
      CEntity *pen = pwo->wo_cenEntities[i];
      if (dynamic_cast<CChapterInfoEntity *>(pen) != nullptr) pen->OrderForIteration();
    }
  }
  CLeggedPuppetEntity::OrderForIteration();
}

ENetBehavior CPlayerPuppetEntity::GetNetBehavior(void) const { return NEB_PREDICTED; }
// Close to the largest FLOAT, so in practice no distance makes a player irrelevant.
FLOAT CPlayerPuppetEntity::GetRelevantDistance(void) const { return 3e38f; }

// Runs when PostWorldChange hides a cooperative player and when a client sees en_bNetDisappeared
// turn on. The hidden state of en_pre is what PrepareNetSync publishes and what clients compare,
// so a repeated update finds nothing to do.
void CPlayerPuppetEntity::HideImmediately(void) {
  SetDefaultState();
  CancelThinks();
  UnregisterFromWorldInfo();
  if (en_pre != nullptr) en_pre->Hide();
  DeleteCurrentMechanism(FALSE);
  CBaseEntity::StopParticleEffect(en_hfxAlive);
  for (CSoundSource *pss : {en_pssAlive.Get(), en_pssMoving.Get()}) {
    if (pss != nullptr) pss->ss_pscChannel->Stop();
  }
  StopStepping();
}

// Undoes HideImmediately. The mechanism was deleted there, so it is built again before stepping
// starts.
void CPlayerPuppetEntity::ShowImmediately(void) {
  RegisterWithWorldInfo();
  if (en_pre != nullptr) en_pre->Show();
  ReSetMechanism();
  StartSteppingUnlessTemplate();
  StartAliveEffects();
}
