/*
 * Carries out what is asked of a player's brain, mostly by passing it on to the puppet. The puppet
 * is looked up through GetPuppet at each use and not kept, so these methods do nothing while there
 * is none. Look angles are the one part of the input stored here.
 */
#include "Game/Player/PlayerBrainEntity.h"
#include "Game/Player/PlayerPuppetEntity.h"
#include "Game/Player/PlayerSave.h"
#include "Game/LevelLogic/ChapterInfoEntity.h"
#include "Game/Rules/GameInfo/SpawnMarkerChoice.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Game/Profile/PlayerProfile.h"
#include "Game/Project/ProjectGame.h"
#include "Engine/World/Entities/BaseEntity.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Input/Controllers/CommandPlaceholders.h"

CDataType *CPlayerBrainProperties::mdGetDataType(void) const { return mdTypeOf<CPlayerBrainProperties>(); }
CDataType *CPlayerBrainEntity::mdGetDataType(void) const { return mdTypeOf<CPlayerBrainEntity>(); }

void plrTeleportPuppet(CPlayerPuppetEntity *ppup, const QuatVect &qvPlacement) {
  CEntity *penPuppet = ppup != nullptr ? ppup->GetEntity() : nullptr;
  if (penPuppet == nullptr) return;
  // The placement applies to any entity, but only a CBaseEntity has its velocity cleared, so that
  // it does not carry its old motion to the new place.
  penPuppet->SetPlacement(qvPlacement);
  if (CBaseEntity *pbe = dynamic_cast<CBaseEntity *>(penPuppet)) pbe->SetLinearVelocity(0.0f, 0.0f, 0.0f);
}

void CPlayerBrainEntity::StartUp(void) {
  // A network player is spared for a moment after it appears.
  en_bInvulnerablePeriodOnBootActive = prjIsNetworkGame();
}

// Needs both the puppet and the profile. If either is missing nothing is set and nothing is
// retried here, so call it once the puppet is attached.
void CPlayerBrainEntity::SetUpLocalPlayer(void) {
  CPlayerPuppetEntity *ppup = GetPuppet();
  CPlayerProfile *ppp = prjGetPlayerProfile();
  if (ppup == nullptr || ppp == nullptr) return;
  SPuppetProfileData ppd;
  ppd.ppd_strPlayerName = ppp->GetPlayerName();
  ppup->SetProfileData(ppd);
}

void CPlayerBrainEntity::ApplyActions(ULONG ulFireBits, const Vector3f &vLookAngles, const Vector3f &vMove) {
  (void)ulFireBits;
  (void)vMove;
  // GetLookAngles returns this value unchanged; the angles are neither clamped nor wrapped here.
  en_vLookAngles = vLookAngles;
}
Vector3f CPlayerBrainEntity::GetLookAngles(void) { return en_vLookAngles; }
// Weapons and usable objects come with the player character's own classes.
void CPlayerBrainEntity::NextWeapon(INDEX iStep) { (void)iStep; }
void CPlayerBrainEntity::PrevWeapon(INDEX iStep) { (void)iStep; }
void CPlayerBrainEntity::Use(void) { OnUse(); }
void CPlayerBrainEntity::OnReload(void) {
  if (CPlayerPuppetEntity *ppup = GetPuppet()) ppup->ReloadWeapon();
}
void CPlayerBrainEntity::RenderHUD(CDrawPort *pdp) {
  (void)pdp;
  // The player's view; the HUD itself comes with the player character.
  RenderPlayerView();
}
void CPlayerBrainEntity::SetAssistantRequestTime(const Time &tm) { en_tmAssistantRequest = tm; }
BOOL CPlayerBrainEntity::HasUseTarget(void) { return FALSE; }
CPlayerPuppetEntity *CPlayerBrainEntity::GetPuppet(void) {
  // The cast gives null both for an empty handle and for an entity of another class, so callers
  // need only one test.
  return dynamic_cast<CPlayerPuppetEntity *>(en_henPuppet.Get());
}
