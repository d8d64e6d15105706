// The player's own answers to the damage path: who may hurt it and how
// much, what its hits are worth, and what a dying player leaves behind.

#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Environment/Cameras/CameraEntity.h"
#include "Game/Puppet/Damage/Damage.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Game/Rules/WorldInfo/WorldInfoEntity.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Game/Puppet/Sounds/PuppetSoundSources.h"
#include <algorithm>

namespace {

// Seconds after leaving a ride during which nothing hurts the player.
constexpr FLOAT _fInvulnerableAfterRide = 1.0f;

// Without a game info the answer is FALSE, so callers take their branch for other game types.
BOOL IsDeathmatch(void) {
  CGameInfoEntity *pgie = wldGetGameInfo();
  return pgie != nullptr && pgie->GetGameType() == GT_DEATHMATCH;
}

BOOL IsCasualOrEasy(void) {
  CGameInfoEntity *pgie = wldGetGameInfo();
  if (pgie == nullptr) return FALSE;
  const EGameDifficulty gd = pgie->GetDifficulty();
  return gd == GD_CASUAL || gd == GD_EASY;
}

}  // namespace

void CPlayerPuppetEntity::OnReceiveDamage(CDamage &dmg) {
  // On the two lowest difficulties a player's own explosion is dropped entirely: no camera
  // reaction and no base handling.
  if (dmg.dmg_eType == DMT_EXPLOSION && dmg.dmg_henInflictor.Get() == this && IsCasualOrEasy()) return;
  if (dmg.dmg_slAmount > 0) {
    if (CCameraEntity *pcam = GetCurrentCamera()) pcam->OnDamage();
  }
  CLeggedPuppetEntity::OnReceiveDamage(dmg);
}

// Only explosions get the inherited preprocessing; damage of other types passes on unchanged.
void CPlayerPuppetEntity::PreprocessDamage(CDamage &dmg) {
  if (dmg.dmg_eType == DMT_EXPLOSION) CLeggedPuppetEntity::PreprocessDamage(dmg);
}

// Any one reason is enough: a ride left less than a second ago, the power-up, a camera held by the
// world info, or the inherited rule.
BOOL CPlayerPuppetEntity::IsInvulnerable(void) {
  if (timToSeconds(prjGetCurrentTime() - en_tmLastRiding) < _fInvulnerableAfterRide) return TRUE;
  if (IsPowerUpActive(PUI_INVULNERABILITY)) return TRUE;
  CWorldInfoEntity *pwie = wldGetWorldInfo();
  if (pwie != nullptr && pwie->GetCamera() != nullptr) return TRUE;
  return CLeggedPuppetEntity::IsInvulnerable();
}

// A seat protects unless its flags say the player can be damaged. Without a ride or seat data
// there is no protection.
BOOL CPlayerPuppetEntity::IsProtectedBySeat(void) {
  CPuppetEntity *penRide = dynamic_cast<CPuppetEntity *>(en_henRide.Get());
  if (penRide == nullptr) return FALSE;
  const CPuppetSeatData *psd = penRide->GetSeatData(en_idSeat);
  return psd != nullptr && !(psd->psd_sfSeatFlags & SF_PLAYER_CAN_BE_DAMAGED);
}

FLOAT CPlayerPuppetEntity::GetReceivedDamageFactor(CPuppetEntity *penSource) {
  CGameInfoEntity *pgie = wldGetGameInfo();
  if (pgie == nullptr || pgie->GetGameType() == GT_DEATHMATCH) return 1.0f;
  const FLOAT fFactor = pgie->en_dpDifficulty.dif_fPlayerDamageMultiplier;
  // The difficulty may soften the player's own hits but never strengthen them: a multiplier of 1.5
  // counts as 1.0 for them, while 0.5 stays 0.5.
  return penSource == this ? std::min(fFactor, 1.0f) : fFactor;
}

FLOAT CPlayerPuppetEntity::GetDamageFactor(void) {
  if (!IsPowerUpActive(PUI_BROVIK_DAMAGE)) return 1.0f;
  return IsDeathmatch() ? 2.5f : 4.0f;
}

BOOL CPlayerPuppetEntity::HasFallingDamage(void) { return !IsPowerUpActive(PUI_BROVIK_JUMP); }

BOOL CPlayerPuppetEntity::AcceptsSurfaceDamage(CJorrMaterial *) { return TRUE; }

SLONG CPlayerPuppetEntity::GetKillScore(void) {
  return IsDeathmatch() ? 100000 : CLeggedPuppetEntity::GetKillScore();
}

void CPlayerPuppetEntity::OnDeath(void) {
  if (IsDeathmatch()) {
    // IsDeathmatch is TRUE only when there is a game info, so the pointer is not tested again.
    // Deaths after a winner is declared are not counted, though weapons and power-ups still drop.
    if (!wldGetGameInfo()->IsWinnerDeclared()) en_slDeaths++;
    DropWeaponsAtDeath();
    DropPowerUpsAtDeath();
  }
  pupStopSoundSource(en_hssPlayerQuotes);
  pupStopSoundSource(en_hssBulletFlyBy1);
  pupStopSoundSource(en_hssBulletFlyBy2);
  // Done before the inherited death handling, so that it starts with both buttons released.
  ReleaseBothFireButtons();
  CLeggedPuppetEntity::OnDeath();
}
