/*
 * Answers what the rest of the game asks a player puppet: where it stands, whether this machine
 * plays it, which camera and weapon data it uses. Placement comes from the body or model once one
 * exists and from a stored copy before that. IsLocalPlayer reads the slot of the brain and decides
 * whose messages are queued and, outside demos, who hears an extra life. Several getters give
 * fixed answers.
 */
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Environment/Cameras/CameraEntity.h"
#include "Game/Weapons/BaseWeaponEntity.h"
#include "Game/Hud/Core/HudEntity.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Engine/World/Entities/BaseEntity.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Network/NetworkState.h"
#include "Engine/Core/Translation/Translation.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Rules/GameInfo/GameInfoNetCalls.h"

void CPlayerPuppetEntity::SetPlacement(const QuatVect &qvPlacement) {
  // The copy is stored first in every case, so GetPlacement can answer before there is a body or
  // model.
  en_qvPlacement = qvPlacement;
  if (en_pmch != nullptr) {
    CLeggedPuppetEntity::SetPlacement(qvPlacement);
  } else if (en_pre != nullptr) {
    // Without a body a puppet's teleport moves nothing, yet a player still
    // stands where it is put: its model holds what GetPlacement reads.
    en_pre->SetAbsolutePlacement(qvPlacement);
  }
}

void CPlayerPuppetEntity::GetPlacement(QuatVect &qvPlacement) const {
  if (en_pmch != nullptr || en_pre != nullptr) {
    CLeggedPuppetEntity::GetPlacement(qvPlacement);
  } else {
    qvPlacement = en_qvPlacement;
  }
}

BOOL CPlayerPuppetEntity::IsLocalPlayer(void) const {
  const CPlayerBrainEntity *pbr = dynamic_cast<const CPlayerBrainEntity *>(en_henBrain.Get());
  // Without a brain, or with a negative slot, the puppet does not count as local; the test also
  // keeps a negative slot from matching a negative local index.
  if (pbr == nullptr || pbr->en_iPlayer < 0) return FALSE;
  // A client controls its own slot; the server and a local game slot 16.
  const INDEX iLocal = netIsClient() ? netGetLocalClientIndex() : PLAYER_INDEX_LOCAL;
  return pbr->en_iPlayer == iLocal;
}

void CPlayerPuppetEntity::ResetFrags(void) {
  en_slFrags = 0;
  en_slDeaths = 0;
  ClearMatchNotices();
}

void CPlayerPuppetEntity::ShowMessage(const CString &strMessage) {
  // Messages for other players' puppets are dropped, not queued.
  if (IsLocalPlayer()) en_astrShownMessages.push_back(strMessage);
}

CCameraEntity *CPlayerPuppetEntity::GetCurrentCamera(void) {
  // The puppet's own camera goes first; an empty handle or one to another kind of entity falls
  // back on the world's. Null is possible, so callers must check.
  if (CCameraEntity *pcam = dynamic_cast<CCameraEntity *>(en_henCurrentCamera.Get())) return pcam;
  CWorldInfoEntity *pwie = wldGetWorldInfo();
  return pwie != nullptr ? pwie->GetCamera() : nullptr;
}

ULONG CPlayerPuppetEntity::GetPlayerFlags(void) { return en_ulPlayerPuppetFlags; }
void CPlayerPuppetEntity::SetPlayerFlags(ULONG ulFlags) { en_ulPlayerPuppetFlags = ulFlags; }
BOOL CPlayerPuppetEntity::IsAlive(void) { return TestFlag16(); }
INDEX CPlayerPuppetEntity::GetState(void) { return (en_ulBaseFlags & BEF_SHUTEDDOWN) ? PS_SHUT_DOWN : 0; }
Time CPlayerPuppetEntity::GetDeathTime(void) { return en_tmDeath; }
INDEX CPlayerPuppetEntity::GetHealth(void) { return CPuppetEntity::GetHealth(); }
BOOL CPlayerPuppetEntity::HasHud(void) { return TRUE; }
ULONG CPlayerPuppetEntity::GetPropertiesFlags(void) { return 0; }
ULONG CPlayerPuppetEntity::GetFlags(void) { return 0; }
// The player's weapons come with the player character's own classes.
INDEX CPlayerPuppetEntity::GetWeaponKind(void) { return -1; }
void CPlayerPuppetEntity::ReloadWeapon(void) {}
FLOAT CPlayerPuppetEntity::GetLookSpeedFactor(void) { return 1.0f; }
void CPlayerPuppetEntity::AdjustLookToConstraints(Vector3f &vLookAngles) { (void)vLookAngles; }
BOOL CPlayerPuppetEntity::CanSnapPitch(void) { return FALSE; }
// FALSE comes with both outputs left as the caller had them.
BOOL CPlayerPuppetEntity::GetAutoCenterParams(FLOAT &fSpeed, FLOAT &fDelay) {
  (void)fSpeed;
  (void)fDelay;
  return FALSE;
}
void CPlayerPuppetEntity::SetDisplayOrvanta(BOOL bDisplay) { en_bDisplayOrvanta = bDisplay; }
// Only the sound depends on who plays the puppet; life count, time and cause change wherever the
// authority check lets the call through. Deathmatch returns before all of it.
void CPlayerPuppetEntity::OnAddLife(BOOL bByScore) {
  CGenericArgStack as;
  as.PushHandle(CMetaHandle(this, mdGetDataType()));
  as.PushINDEX(bByScore);
  if (!gieRunsFromAuthority(as, "OnAddLife")) return;
  if (prjIsDeathmatch()) return;
  if ((IsLocalPlayer() || netIsPlayingDemo()) && bByScore) {
    CGlobalGameJorrParams *pggp = prjGetGlobalGameJorrParams();
    CSoundSource *pss = en_pssMouth.Get();
    // Any missing piece skips just the sound, and the life is still added.
    if (pggp != nullptr && pggp->ggp_pbsExtraScore.Get() != nullptr && pss != nullptr) {
      pss->Play(pggp->ggp_pbsExtraScore.Get(), 4);
    }
  }
  en_tmLifeAdded = prjGetCurrentTime();
  en_piPlayerInventory.pi_ctLives++;
  en_bLifeAddedByScore = bByScore;
}
CEntity *CPlayerPuppetEntity::GetEntity(void) { return this; }
QuatVect CPlayerPuppetEntity::GetPlacement(void) {
  QuatVect qv = QuatVect::Identity();
  GetPlacement(qv);
  return qv;
}
Vector3f CPlayerPuppetEntity::GetVelocity(void) {
  Vector3f v(0, 0, 0);
  GetLinearVelocity(v);
  return v;
}
// Null when that hand holds no weapon.
CBaseWeaponRenderingParams *CPlayerPuppetEntity::GetWeaponParams(BOOL bSecond) {
  CBaseWeaponEntity *penWeapon = GetHandWeapon(bSecond ? PH_LEFT_HAND : PH_RIGHT_HAND);
  return penWeapon != nullptr ? penWeapon->GetRenderingParams() : nullptr;
}
void CPlayerPuppetEntity::ReloadWeaponParams(void) {
  for (PlayerHand ph : {PH_RIGHT_HAND, PH_LEFT_HAND}) {
    if (CBaseWeaponEntity *penWeapon = GetHandWeapon(ph)) penWeapon->RefreshParams();
  }
}
