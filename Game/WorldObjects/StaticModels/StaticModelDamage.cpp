// A static model's damage: hits add up in short bursts against the health
// of the current phase.

#include "Game/WorldObjects/StaticModels/StaticModelEntity.h"
#include "Game/WorldObjects/Destruction/DestructionSteps.h"
#include "Game/Destruction/ModelDamageMultiplier.h"
#include "Game/Destruction/ModelDestructionData.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Puppet/Damage/Damage.h"
#include "Game/Puppet/Damage/DamageArithmetic.h"
#include "Game/Puppet/PuppetConstants.h"
#include "Debug/Objects/DebugViews.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "ScriptLua/Events/ScriptEvents.h"
#include <cmath>
#include <limits>

namespace {

// The flags are tested independently and the first match refuses the hit. With both
// MF_IGNORE_KICKING_DAMAGE and MF_IGNORE_NON_KICKING_DAMAGE set nothing gets through, as a kick
// fails the second test and everything else the third.
BOOL IsHitIgnored(ULONG mfFlags, EDamageType dmt) {
  if (mfFlags & MF_IGNORE_DAMAGE) return TRUE;
  if ((mfFlags & MF_IGNORE_KICKING_DAMAGE) && dmt == DMT_KICKING) return TRUE;
  if ((mfFlags & MF_IGNORE_NON_KICKING_DAMAGE) && dmt != DMT_KICKING) return TRUE;
  if ((mfFlags & MF_BLOWUP_BY_DAMAGER) && dmt != DMT_DAMAGER) return TRUE;
  return FALSE;
}

}  // namespace

// TRUE whatever the flags say; hits are turned away one by one in OnReceiveDamage.
BOOL CStaticModelEntity::IsDamageable(void) const { return TRUE; }

void CStaticModelEntity::OnReceiveDamage(CDamage &dmg) {
  const EDamageType dmt = dmg.dmg_eType;
  if (IsHitIgnored(en_mfFlags, dmt)) return;

  // Stored before the report and the destruction because both read them: the event carries them,
  // and OnDestroy names the last damager as causer.
  en_slLastDamage = dmg.dmg_slAmount;
  en_henLastDamager = dmg.dmg_henInflictor;

  if (en_mfFlags & MF_REPORT_DAMAGE) {
    // One report per ReportDamage call. The flag drops before the event is signalled, so a handler
    // can ask for the next hit, and it is used up even when no handler listens.
    en_mfFlags &= ~MF_REPORT_DAMAGE;
    const ULONG ulHandle = GetHandle().GetValue();
    if (conGetCurrentConsole() != nullptr && scrHasEventHandler(&ulHandle, IDENT("Damaged"))) {
      CDamagedScriptEvent *pse = scrNewScriptEvent<CDamagedScriptEvent>();
      if (pse != nullptr) {
        pse->se_henInflictor = Handle<CBaseEntity>(dynamic_cast<CBaseEntity *>(en_henLastDamager.Get()));
        pse->se_slDamageAmount = en_slLastDamage;
        scrSignalEvent(&ulHandle, pse);
      }
    }
  }

  BOOL bCascade = FALSE;
  // The running sum and the time of the last hit live in the entity, so they carry over from one
  // hit to the next.
  const BOOL bDestroy = dstAccumulateDamageBurst(this, GetCurrentModel(), dmg, en_slAccuDamage, en_tmLastDamage,
                                                 bCascade, "CStaticModelEntity");
  // Has to follow the accumulation, which fills in bCascade.
  if ((en_mfFlags & MF_DISABLE_KICKED_DESTRUCTION_CASCADING) && dmt == DMT_KICKING) bCascade = FALSE;
  // Stays last, since Destroy may delete this model.
  if (bDestroy) Destroy(bCascade);
}

// -1 means that there is no health to wear down: destruction is disabled or the current model has
// no destruction data.
SLONG CStaticModelEntity::GetHealth(void) const {
  if (en_mfFlags & MF_PROPERTIES_DISABLE_DESTRUCTION) return -1;
  const CModelDestructionCustomData *pmdcd = GetDestructionCustomData(GetCurrentModel());
  return pmdcd != nullptr ? pmdcd->mdcd_slHealth : -1;
}

void CStaticModelEntity::ReportDamage(void) {
  CheckMacroControl("ReportDamage");
  en_mfFlags |= MF_REPORT_DAMAGE;
}

SLONG CStaticModelEntity::GetLastDamage(void) { return en_slLastDamage; }

Handle<CEntity> CStaticModelEntity::GetLastDamager(void) { return en_henLastDamager; }

namespace {
// Touches only the bits in mfFlag and leaves the others as they were.
void SwitchDamageFlag(ULONG &mfFlags, ULONG mfFlag, BOOL bSet) {
  if (bSet) mfFlags |= mfFlag;
  else mfFlags &= ~mfFlag;
}
}  // namespace

void CStaticModelEntity::DisableKickingDamage(BOOL bTrue) {
  CheckMacroControl("macDisableKickingDamage");
  SwitchDamageFlag(en_mfFlags, MF_IGNORE_KICKING_DAMAGE, bTrue);
}

void CStaticModelEntity::DisableNonKickingDamage(BOOL bTrue) {
  CheckMacroControl("macDisableNonKickingDamage");
  SwitchDamageFlag(en_mfFlags, MF_IGNORE_NON_KICKING_DAMAGE, bTrue);
}

void CStaticModelEntity::BlowupByDamager(BOOL bTrue) {
  CheckMacroControl("macBlowupByDamager");
  SwitchDamageFlag(en_mfFlags, MF_BLOWUP_BY_DAMAGER, bTrue);
}

void CStaticModelEntity::DisableKickedDestructionCascading(BOOL bTrue) {
  CheckMacroControl("macDisableKickedDestructionCascading");
  SwitchDamageFlag(en_mfFlags, MF_DISABLE_KICKED_DESTRUCTION_CASCADING, bTrue);
}
