// What hurts the boss and what its wounds start: the damage types it
// ignores, the cannon's reduced damage, the growth stages with the health
// held while it grows, and the level entities at its health thresholds.
#include "Game/PuppetKinds/FirstEpisode/Rezaradu/RezaraduPuppetEntity.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Puppet/Damage/Damage.h"
#include "Game/Puppet/Damage/DamageArithmetic.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Engine/World/Events/EntityEventSender.h"
#include "Network/NetworkState.h"

namespace {

BOOL IsIgnoredType(EDamageType dmt) {
  switch (dmt) {
    case DMT_CUT:
    case DMT_SAWING:
    case DMT_BULLET:
    case DMT_SNIPER_BULLET:
    case DMT_SLUG:
    case DMT_BURNING: return TRUE;
    default: return FALSE;
  }
}

}  // namespace

void CVQ1RezaraduPuppetEntity::OnReceiveDamage(CDamage &dmg) {
  if (netIsClient() || IsIgnoredType(dmg.dmg_eType)) return;
  static const IDENT idCannon("Cannon");
  // A kill stays a kill.
  if (dmg.dmg_idWeapon == idCannon && dmg.dmg_slAmount != DMG_KILL_AMOUNT) {
    dmg.dmg_slAmount = dmgScale(0.6f, dmg.dmg_slAmount);
  }
  const SLONG slBefore = GetHealth();
  const Handle<CEntity> henThis(this);
  CPuppetEntity::OnReceiveDamage(dmg);
  if (henThis.Get() == nullptr || IsBeingDeleted()) return;

  const SLONG slMax = GetMaxHealth();
  const SRezaraduStage rs = rzdStageForHealth(GetHealth(), slMax, en_fCurrentSize);
  // A dead boss grows no more: a growth would cancel its death sequence.
  if (TestFlag16() && rs.rs_fSize != en_fCurrentSize) {
    if (en_tmGrowthStart == REZARADU_NO_TIME) {
      en_fGrowthStartSize = en_fCurrentSize;
      en_fGrowthEndSize = rs.rs_fSize;
      en_tmGrowthStart = prjGetCurrentTime();
      PlayGrowthEffects();
      CancelThinks();
    } else if (en_fGrowthEndSize != rs.rs_fSize) {
      // While it grows it loses no more than the band it is in.
      en_slHealth.Set(rzdHealthAtRatio(slMax, rs.rs_fRatio));
    }
  }

  const SLONG slAfter = GetHealth();
  CPuppetEntity *penFoe = GetCurrentFoePuppet();
  for (INDEX i = 0; i < REZARADU_TRIGGERS; i++) {
    if (!rzdThresholdCrossed(i, slBefore, slAfter, slMax)) continue;
    SBaseEntity *penTarget = dynamic_cast<SBaseEntity *>(en_ahenHealthTriggers[i].Get());
    if (penTarget == nullptr) continue;
    CEntity *penNear = penFoe != nullptr ? static_cast<CEntity *>(penFoe) : static_cast<CEntity *>(this);
    SendEntityEvent(this, penTarget, EET_TRIGGER, GetPlayerOrClosestPlayer(penNear, penFoe));
    if (henThis.Get() == nullptr || IsBeingDeleted()) return;
  }
}
