// How a hit changes a puppet: one order for every damage (protection,
// acceptance, scaling, the armour split, bookkeeping, the "Damaged" script
// event, the corpse blow-up and the death), and the questions it asks the
// puppet's class on the way.
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Puppet/Damage/Damage.h"
#include "Game/Puppet/Damage/DamageArithmetic.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/LevelLogic/Spawning/SpawnerEntity.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Project/Running/ProjectTimer.h"
#include "Game/Profile/ProfileOptionCvars.h"
#include "Game/Input/ProjectInputCvars.h"
#include "Game/Rules/GameInfo/Cheats.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/World/Events/EntityEventSender.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Model/Resources/Configurations/ConfigurationReferences.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include <algorithm>
#include <limits>
#include "Network/NetworkState.h"
#include "ScriptLua/Events/ScriptEvents.h"

// Looks at the amount in the hit, not at the scaled working amount, so no factor can turn a kill
// into an ordinary hit or the reverse.
static BOOL IsKill(const CDamage &dmg) { return dmg.dmg_slAmount == DMG_KILL_AMOUNT; }

void CPuppetEntity::ReceiveDamage(CDamage &dmg) { OnReceiveDamage(dmg); }

// Whether the operator's god cheat or its protection keeps positive damage off.
enum EOperatorVerdict { OV_NONE, OV_GOD, OV_PROTECTED };
// The two protections differ in strength: OV_GOD ends any positive hit at once, kills included,
// while OV_PROTECTED only joins the other protections, which most kills and DMT_ABYSS pass
// through. The god flag counts only while cheats are enabled. A puppet whose operator is no player
// brain gets OV_NONE.
static EOperatorVerdict OperatorVerdict(CPuppetEntity *pen) {
  CPlayerBrainEntity *pbrOperator = dynamic_cast<CPlayerBrainEntity *>(pen->en_henOperator.Get());
  if (pbrOperator == nullptr) return OV_NONE;
  CPlayerPuppetEntity *ppup = pbrOperator->GetPuppet();
  if (ppup != nullptr && (ppup->en_ulCheatFlags & PCF_GOD) && cht_bEnableCheats > 0) return OV_GOD;
  return IsPlayerDamageIgnored(pbrOperator) ? OV_PROTECTED : OV_NONE;
}

// The hit itself is left unchanged; d is the working amount that the factors alter. Positive d
// harms, negative d heals, and DMG_KILL_AMOUNT in the hit selects its own branch at several steps.
// The order matters: protection and acceptance come before scaling, and the impulse before the
// point where clients leave.
void CPuppetEntity::OnReceiveDamage(CDamage &dmg) {
  CPuppetParams *ppp = en_pppPuppetParams.Get();
  if (ppp == nullptr) return;
  // Kept to tell a death from a hit that merely lands: only a step from at least 1 to below 1
  // counts as dying.
  const SLONG slHealth0 = en_slHealth.Get();
  SLONG d = dmg.dmg_slAmount;
  BOOL bProtected = FALSE;
  if (d > 0) {
    const EOperatorVerdict ov = OperatorVerdict(this);
    if (ov == OV_GOD) return;
    if (ov == OV_PROTECTED) bProtected = TRUE;
    if (IsInvulnerable()) {
      bProtected = TRUE;
    } else if (CEntity *penRide = en_henRide.Get()) {
      // Harm dealt by the ride itself is not held off by the seat.
      if (dmg.dmg_henInflictor.Get() != penRide && IsProtectedBySeat()) bProtected = TRUE;
    }
  }
  BOOL bCheckProtection = TRUE;
  if (IsKill(dmg)) {
    CWorldInfoEntity *pwie = wldGetWorldInfo();
    // The current boss cannot be killed outright; its health has to be worn down.
    if (pwie != nullptr && pwie->en_henBoss.Get() == this) return;
    // A kill normally ignores protection, but these two types respect it.
    bCheckProtection = dmg.dmg_eType == DMT_KILL_ALL_CHEAT || dmg.dmg_eType == DMT_BROVIK_BOMB;
  }
  if (bCheckProtection && bProtected && dmg.dmg_eType != DMT_ABYSS) return;
  if (AbsorbByShield(dmg)) return;

  CPuppetEntity *penSource = dynamic_cast<CPuppetEntity *>(dmg.dmg_henInflictor.Get());
  // Kills, harm a puppet does to itself and harm from its own ride skip both the acceptance test
  // and the factor for evil against evil.
  if (!IsKill(dmg) && penSource != this && (penSource == nullptr || penSource != en_henRide.Get())) {
    if (!AcceptsDamageFrom(dmg, dmg.dmg_eType)) return;
    if (dmg.dmg_slSourceAlignment == BA_EVIL && en_baAlignment == BA_EVIL) {
      const CGlobalGameJorrParams *pggp = prjGetGlobalGameJorrParams();
      d = dmgScale(pggp != nullptr ? pggp->ggp_fEnemyVSEnemyDamageMultiplier : 6.0f, d);
    }
  }
  // Scaling cuts toward zero, so a weak hit could vanish: 1 point at a factor of 0.5 gives 0. The
  // lower bound keeps each accepted hit at 1 or more.
  if (d > 0 && !IsKill(dmg)) d = std::max(dmgScale(GetReceivedDamageFactor(penSource), d), (SLONG)1);

  // Refused cold becomes a hit of 0 instead of returning: it gives no impulse but still counts as
  // the last damage further down.
  if (dmg.dmg_eType == DMT_COLD && !TakesColdDamage()) {
    d = 0;
  } else if (d > 0) {
    // PreprocessDamage gets a copy with the scaled amount, while the original amount stays in dmg
    // for the kill test and the accumulation.
    CDamage dmgImpulse = dmg;
    dmgImpulse.dmg_slAmount = d;
    PreprocessDamage(dmgImpulse);
  }
  // Clients stop after the impulse; accumulation, health and death are left to the authority.
  if (netIsClient()) return;

  // Accumulation.
  if (d > 0) {
    // Applied after the impulse, so the multiplier raises the harm of a sniper bullet but not the
    // amount passed on for its push.
    if (dmg.dmg_eType == DMT_SNIPER_BULLET) d = dmgScale(ppp->pp_mppMiscPuppetParams.mpp_fSniperDamageMultiplier, d);
    const BOOL bBulletType =
      dmg.dmg_eType == DMT_BULLET || dmg.dmg_eType == DMT_SNIPER_BULLET || dmg.dmg_eType == DMT_SLUG;
    if (!(ppp->pp_pdpDeath.pdp_bDisableBulletDamageAccumulation && bBulletType)) {
      if (IsKill(dmg)) {
        // A kill replaces the sum instead of adding to it, and leaves the gathered directions and
        // positions as they were.
        en_slAccuDamage = 1000000;
      } else {
        // The amount as it arrived is added here, before any factor.
        en_slAccuDamage = dmgSaturatedAdd(en_slAccuDamage, dmg.dmg_slAmount);
        en_vAccuDamageDir += dmg.dmg_vDirection;
        en_avAccuDamagePos.Push() = dmg.dmg_vHitPosition;
      }
    }
  } else if (d < 0) {
    // Subtracting the negative amount raises the sum: a hit of -20 adds 20.
    en_slAccuHeal = dmgSaturatedSub(en_slAccuHeal, dmg.dmg_slAmount);
  }

  // A corpse only gathers damage and may blow up.
  if (en_slHealth.Get() < 1) {
    const CPuppetDeathParams &pdp = ppp->pp_pdpDeath;
    // A negative limit means the corpse never blows up, 0 means the first hit does it, and a
    // positive one is compared with the gathered damage. PLF_EXPLODED stops a second explosion.
    if (pdp.pdp_slBlowUpDamage >= 0 && !(en_plfLocalFlags & PLF_EXPLODED)) {
      if (pdp.pdp_slBlowUpDamage == 0) {
        en_dmtDeathDamageType = DMT_EXPLOSION;
        Explode();
        return;
      }
      if (en_slAccuDamage >= pdp.pdp_slBlowUpDamage && CanBlowUp() && prj_bAllowGibs) {
        Explode();
        return;
      }
    }
    if (en_pnfNetFlags & PNF_ALIVE) {
      conInfo("CPuppetEntity::OnReceiveDamage(): Health is below 0, but puppet is not marked as dead.\n");
    }
    return;
  }

  // Bookkeeping.
  if (d >= 0) {
    en_vLastDamageDirectionAbs = dmg.dmg_vDirection;
    en_tmLastDamage = prjGetCurrentTime();
    en_slLastDamage = d;
    en_henLastDamager = dmg.dmg_henInflictor;
    // ReportDamage asks for one report only: the flag is cleared after this hit even when no
    // handler was there, so a script must ask again for the next. The event goes out before health
    // changes.
    if (en_plfLocalFlags & PLF_REPORT_DAMAGE) {
      const ULONG ulHandle = GetHandle().GetValue();
      if (conGetCurrentConsole() != nullptr && scrHasEventHandler(&ulHandle, IDENT("Damaged"))) {
        CDamagedScriptEvent *pse = scrNewScriptEvent<CDamagedScriptEvent>();
        pse->se_henInflictor = Handle<CBaseEntity>(dynamic_cast<CBaseEntity *>(en_henLastDamager.Get()));
        pse->se_slDamageAmount = en_slLastDamage;
        scrSignalEvent(&ulHandle, pse);
      }
      en_plfLocalFlags &= ~(ULONG)PLF_REPORT_DAMAGE;
    }
    OnDamaged(d);
  }

  // Health and armour.
  if (IsKill(dmg)) {
    // Asks for one point more than the present health, so 80 health gives -81 and the puppet falls
    // below 1 whatever its armour.
    ReceiveHealth(dmgSaturatedSub(dmgSaturatedSub(0, en_slHealth.Get()), 1));
  } else if (d < 0) {
    ReceiveHealth(dmgSaturatedSub(0, d));
  } else {
    // The remainder is kept in the puppet between hits, so many small hits still share out two to
    // one between armour and health.
    const SArmourSplit as = dmgSplitArmour(d, en_slHealth.Get(), en_slArmor.Get(), en_slDamageDistributionError);
    if (as.as_slHealthLoss > 0) ReceiveHealth(-as.as_slHealthLoss);
    if (as.as_slArmorLoss > 0) en_slArmor.Set(std::max(dmgSaturatedSub(en_slArmor.Get(), as.as_slArmorLoss), (SLONG)0));
  }

  CBrainEntity *pbrOwn = dynamic_cast<CBrainEntity *>(en_henBrain.Get());
  CBrainEntity *pbrSource =
    penSource != nullptr ? dynamic_cast<CBrainEntity *>(penSource->en_henBrain.Get()) : nullptr;
  // The puppet did not die by this hit, so it ends with the wound count and the notice to its
  // brain.
  if (!(slHealth0 >= 1 && en_slHealth.Get() < 1)) {
    if (pbrOwn == nullptr) return;
    const SLONG slWounded = ppp->pp_phpHealth.php_slWoundedDamage;
    if (en_slDamageUntilWound >= 0 && slWounded >= 0) {
      // With 50 points left, two hits of 30 bring the count to 20 and then -10, which starts it
      // afresh and wounds once. Healing has a negative d and so lengthens the count. A negative
      // count or setting turns wounds off.
      en_slDamageUntilWound = dmgSaturatedSub(en_slDamageUntilWound, d);
      if (en_slDamageUntilWound <= 0) {
        en_slDamageUntilWound = slWounded;
        OnWound();
      }
    }
    OnDamageReceived(Handle<CEntity>(pbrSource), d);
    return;
  }

  // The death.
  const Handle<CEntity> henThis(this);
  SendEntityEvent(this, dynamic_cast<SBaseEntity *>(en_henDeathTarget.Get()), en_eetDeathType,
                  dynamic_cast<SBaseEntity *>(dmg.dmg_henInflictor.Get()));
  if (henThis.Get() == nullptr) return;
  // CanBlowUp reads this type, so it has to be stored before the brain or OnDeath takes over.
  en_dmtDeathDamageType = dmg.dmg_eType;
  GetPlacement(en_qvDeathPlacement);
  en_henKiller = dmg.dmg_henInflictor;
  gamAddScore(GetKillScore());
  if (penSource != nullptr) {
    if (pbrSource != nullptr && pbrOwn != nullptr) pbrSource->OnKilledPuppetOf(pbrOwn);
    CGameInfoEntity *pgie = wldGetGameInfo();
    // Kills enter the game's records only when the killing puppet has an operator.
    if (pgie != nullptr && penSource->en_henOperator.Get() != nullptr) {
      pgie->RecordKill(penSource, this, dmg.dmg_idWeapon, dmg.dmg_eType);
    }
  }
  // A brain receives the whole hit and takes charge of the death; OnDeath is called directly only
  // when there is none.
  if (pbrOwn != nullptr) {
    pbrOwn->OnPuppetDeath(dmg);
  } else {
    OnDeath();
  }
}

BOOL CPuppetEntity::IsInvulnerable(void) {
  if (en_pnfNetFlags & PNF_INVULNERABILITY) return TRUE;
  // Besides the flag, a puppet from a death spawner is invulnerable at the very time it was born,
  // so what happens in that moment cannot kill it. Without a running simulation that time has no
  // meaning and is not compared.
  if (prjGetRunningSimulation() == nullptr || en_tmBorn != prjGetCurrentTime()) return FALSE;
  const CSpawnerEntity *pspn = dynamic_cast<const CSpawnerEntity *>(en_henSpawnerWhoSpawnedMe.Get());
  return pspn != nullptr && pspn->en_bDeathSpawner;
}

// Seats come with rides; a puppet on no known seat is not protected by one.
BOOL CPuppetEntity::IsProtectedBySeat(void) { return FALSE; }

void CPuppetEntity::OnDamaged(SLONG) {}

void CPuppetEntity::OnDamageReceived(const Handle<CEntity> &henSourceBrain, SLONG slDamage) {
  if (CBrainEntity *pbr = GetBrain()) pbr->OnPuppetDamaged(henSourceBrain, slDamage);
}

// The tests run from the most specific to the general: a source without a character is accepted,
// then operator against operator follows the game type and friendly fire, then the character class
// decides, and last the alignments.
BOOL CPuppetEntity::AcceptsDamageFrom(const CDamage &dmg, EDamageType) {
  if (dmg.dmg_idSourceCharacter.IsEmpty()) return TRUE;
  EBrainAligment baAlignment = en_baAlignment;
  if (en_henOperator.Get() != nullptr) {
    CPuppetEntity *penSource = dynamic_cast<CPuppetEntity *>(dmg.dmg_henInflictor.Get());
    if (penSource != nullptr && penSource->en_henOperator.Get() != nullptr) {
      CGameInfoEntity *pgie = wldGetGameInfo();
      if (pgie != nullptr && pgie->GetGameType() == GT_DEATHMATCH) return TRUE;
      // Without game information nobody forbids friendly fire.
      return pgie == nullptr || pgie->en_gamGameParams.sgp_doDifficulty.do_bFriendlyFire;
    }
    // A puppet with an operator counts as good here, whatever its own alignment says.
    baAlignment = BA_GOOD;
  }
  CPuppetParams *ppp = en_pppPuppetParams.Get();
  // Members of one class do not hurt each other. "Husk" is the exception, and even there the
  // characters "Firecracker" and "Blastman" are refused.
  if (ppp != nullptr && !ppp->pp_idCharacterClass.IsEmpty() && ppp->pp_idCharacterClass == dmg.dmg_idSourceCharacterClass) {
    return ppp->pp_idCharacterClass == IDENT("Husk") && dmg.dmg_idSourceCharacter != IDENT("Firecracker") &&
           dmg.dmg_idSourceCharacter != IDENT("Blastman");
  }
  // These three alignments take harm from anyone; the rest take it only from evil or from those
  // who hate all.
  if (baAlignment == BA_EVIL || baAlignment == BA_NEUTRAL || baAlignment == BA_HATE_ALL) return TRUE;
  return dmg.dmg_slSourceAlignment == BA_EVIL || dmg.dmg_slSourceAlignment == BA_HATE_ALL;
}

FLOAT CPuppetEntity::GetReceivedDamageFactor(CPuppetEntity *) {
  CGameInfoEntity *pgie = wldGetGameInfo();
  if (pgie == nullptr) return 1.0f;
  const INDEX iGameType = pgie->GetGameType();
  if ((iGameType != GT_SINGLEPLAYER && iGameType != GT_COOPERATIVE) || en_baAlignment != BA_EVIL) return 1.0f;
  const CDifficultyOptions &dop = pgie->en_gamGameParams.sgp_doDifficulty;
  // Extra enemy strength is had by shrinking the damage, not by raising health. Strength 100 gives
  // 1 / 2; with 50 for each further player and three players another 1 / 2 follows, so 40 damage
  // becomes 10.
  FLOAT f = 1.0f / ((FLOAT)dop.do_iExtraEnemyStrength / 100.0f + 1.0f);
  CWorldInfoEntity *pwie = wldGetWorldInfo();
  if (pwie != nullptr && pwie->en_ctPlayers >= 2) {
    f *= 1.0f / ((FLOAT)(pwie->en_ctPlayers - 1) * (FLOAT)dop.do_iExtraEnemyStrengthPerPlayer / 100.0f + 1.0f);
  }
  return f;
}

// Shields are attached character tools; the base puppet attaches none.
BOOL CPuppetEntity::AbsorbByShield(const CDamage &) { return FALSE; }

void CPuppetEntity::OnWound(void) {
  if (CBrainEntity *pbr = dynamic_cast<CBrainEntity *>(en_henBrain.Get())) pbr->OnPuppetWounded();
}

// An empty name stands for a missing animation, which lets callers try one name after another.
IDENT CPuppetEntity::GetAnimIfPresent(const IDENT &idAnim) {
  CModelRenderable *pmr = GetModelRenderable();
  CModelConfiguration *pmc = pmr != nullptr ? pmr->GetModelConfiguration() : nullptr;
  if (pmc == nullptr || !CModelConfiguration::HasAnimation(pmc, idAnim)) return IDENT();
  return idAnim;
}

// Tries the water animation when the medium is 2, then the hard one if the gathered damage reaches
// the wound limit, then the plain one. The result is empty if the model has none of them.
IDENT CPuppetEntity::GetWoundAnimation(void) {
  IDENT idAnim;
  if (GetMedium() == 2) idAnim = GetAnimIfPresent(IDENT("WoundWater"));
  if (idAnim.IsEmpty()) {
    CPuppetParams *ppp = en_pppPuppetParams.Get();
    if (ppp != nullptr && en_slAccuDamage >= ppp->pp_phpHealth.php_slWoundedDamage) idAnim = GetAnimIfPresent(IDENT("WoundHard"));
    if (idAnim.IsEmpty()) idAnim = GetAnimIfPresent(IDENT("Wound"));
  }
  return idAnim;
}

SLONG CPuppetEntity::GetKillScore(void) {
  CPuppetParams *ppp = en_pppPuppetParams.Get();
  return ppp != nullptr ? ppp->pp_mppMiscPuppetParams.mpp_slScore : 0;
}

void CPuppetEntity::KillWithDirection(FLOAT fX, FLOAT fY, FLOAT fZ, EDamageType dmt, const IDENT &idWeapon,
                                      CEntity *penSource) {
  QuatVect qv;
  GetPlacement(qv);
  CDamage dmg;
  dmg.dmg_slAmount = DMG_KILL_AMOUNT;
  dmg.dmg_eType = dmt;
  dmg.dmg_idWeapon = idWeapon;
  dmg.dmg_vDirection = Vector3f(fX, fY, fZ);
  dmg.dmg_vHitPosition = qv.v;
  // Without a source the puppet counts as its own inflictor, and so is recorded as its own killer.
  dmg.dmg_henInflictor = penSource != nullptr ? penSource : static_cast<CEntity *>(this);
  OnReceiveDamage(dmg);
}

// Needs both destruction configurations in the model and a death type with a category: after
// DMT_CUT, whose category is empty, the corpse stays whole.
BOOL CPuppetEntity::CanBlowUp(void) {
  CModelRenderable *pmr = GetModelRenderable();
  CModelConfiguration *pmc = pmr != nullptr ? pmr->GetModelConfiguration() : nullptr;
  if (pmc == nullptr) return FALSE;
  CDestructionHolder *pdh = pmc->mc_pdhDestructions.Get();
  if (pdh == nullptr || pdh->dh_cdcConfigs.Count() < 1) return FALSE;
  return !dmtGetDestructionCategory(en_dmtDeathDamageType).IsEmpty();
}

void CPuppetEntity::ReportDamage(void) { en_plfLocalFlags |= PLF_REPORT_DAMAGE; }
SLONG CPuppetEntity::GetLastDamage(void) { return en_slLastDamage; }
Handle<CEntity> CPuppetEntity::GetLastDamager(void) { return en_henLastDamager; }

FLOAT CPuppetEntity::GetTimeFromLastDamage(void) {
  // The subtraction is unsigned because a signed one could overflow when the last damage time lies
  // far off.
  return (FLOAT)dmgSeconds(Time{(SQUAD)((UQUAD)prjGetCurrentTime().value - (UQUAD)en_tmLastDamage.value)});
}

void CPuppetEntity::DropDead(FLOAT fImpactRelX, FLOAT fImpactRelY, FLOAT fImpactRelZ) {
  if (IsBeingDeleted() || !(en_pnfNetFlags & PNF_ALIVE)) return;
  QuatVect qv;
  GetPlacement(qv);
  // The impact is given relative to the puppet, so it is turned by its rotation into world space
  // first.
  const Vector3f vImpact = qv.q.Rotate(Vector3f(fImpactRelX, fImpactRelY, fImpactRelZ));
  en_vAccuDamageDir = vImpact;
  // The kill can delete the puppet, so the handle is tested before its mechanism is used.
  const Handle<CEntity> henThis(this);
  KillWithDirection(vImpact.x, vImpact.y, vImpact.z, DMT_NONE, IDENT(), nullptr);
  if (henThis.Get() == nullptr) return;
  CMechanism *pmch = GetMechanism();
  // DMT_NONE has an impulse factor of 0, so the push is given here, as the impact times the
  // mechanism's mass. A puppet without a mechanism or root body gets none.
  if (CBody *pbd = pmch != nullptr ? pmch->GetRootAspect() : nullptr) ApplyDamageImpulse(pbd, qv.v, vImpact * GetMechanismMass());
}
