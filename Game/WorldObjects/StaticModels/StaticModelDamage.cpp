// A static model's damage: hits add up in short bursts against the health
// of the current phase.

#include "Game/WorldObjects/StaticModels/StaticModelEntity.h"
#include "Game/Destruction/ModelDamageMultiplier.h"
#include "Game/Destruction/ModelDestructionData.h"
#include "Game/Project/ProjectGame.h"
#include "Game/Puppet/Damage/Damage.h"
#include "Game/Puppet/Damage/DamageArithmetic.h"
#include "Game/Puppet/PuppetConstants.h"
#include "Debug/DebugViews.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "ScriptLua/Events/ScriptEvents.h"
#include <cmath>
#include <limits>

namespace {

// Hits closer than this to the previous one belong to the same burst.
const FLOAT SM_DAMAGE_BURST_SECONDS = 0.15f;

// Types whose hit, when it breaks the model, breaks the following phases too.
BOOL CascadesOnBreak(EDamageType dmt) {
  return dmt == DMT_SAWING || dmt == DMT_CRUSHING || dmt == DMT_KICKING || dmt == DMT_SHOCKWAVE || dmt == DMT_ABYSS;
}

BOOL IsHitIgnored(ULONG mfFlags, EDamageType dmt) {
  if (mfFlags & MF_IGNORE_DAMAGE) return TRUE;
  if ((mfFlags & MF_IGNORE_KICKING_DAMAGE) && dmt == DMT_KICKING) return TRUE;
  if ((mfFlags & MF_IGNORE_NON_KICKING_DAMAGE) && dmt != DMT_KICKING) return TRUE;
  if ((mfFlags & MF_BLOWUP_BY_DAMAGER) && dmt != DMT_DAMAGER) return TRUE;
  return FALSE;
}

// The amount times the multiplier, truncated toward zero; what does not fit
// saturates, and a product that is no number counts as nothing.
SLONG MultipliedDamage(SLONG slAmount, FLOAT fMultiplier) {
  const DOUBLE d = std::trunc((DOUBLE)slAmount * (DOUBLE)fMultiplier);
  if (std::isnan(d)) return 0;
  if (d >= (DOUBLE)std::numeric_limits<SLONG>::max()) return std::numeric_limits<SLONG>::max();
  if (d <= (DOUBLE)std::numeric_limits<SLONG>::min()) return std::numeric_limits<SLONG>::min();
  return (SLONG)d;
}

BOOL IsKnownBodyType(ModelBodyType mbt) { return mbt >= MBT_FLESH && mbt <= MBT_HARD_WOOD; }

}  // namespace

BOOL CStaticModelEntity::IsDamageable(void) const { return TRUE; }

void CStaticModelEntity::OnReceiveDamage(CDamage &dmg) {
  const EDamageType dmt = dmg.dmg_eType;
  if (IsHitIgnored(en_mfFlags, dmt)) return;

  en_slLastDamage = dmg.dmg_slAmount;
  en_henLastDamager = dmg.dmg_henInflictor;

  if (en_mfFlags & MF_REPORT_DAMAGE) {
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

  CModelConfiguration *pmc = GetCurrentModel();
  CModelDestructionCustomData *pmdcd = GetDestructionCustomData(pmc);
  if (pmdcd == nullptr || pmdcd->mdcd_slHealth < 0) return;

  FLOAT fMultiplier = 1.0f;
  if (IsKnownBodyType(pmdcd->mdcd_mbtBodyType)) {
    fMultiplier = GetModelDamageMultiplier(pmdcd->mdcd_mbtBodyType, dmt, dmg.dmg_henInflictor.Get());
  } else if (!pmdcd->mdcd_bBodyTypeReported) {
    pmdcd->mdcd_bBodyTypeReported = TRUE;
    conWarning("CStaticModelEntity::OnReceiveDamage(): Model \"%1\" has unknown body type %2; its damage is not "
               "multiplied.\n",
               pmc->GetFileName(), (INDEX)pmdcd->mdcd_mbtBodyType);
  }
  const SLONG slApplied = MultipliedDamage(dmg.dmg_slAmount, fMultiplier);

  const Time tmNow = prjGetCurrentTime();
  if (tmNow - en_tmLastDamage > timFromSeconds(SM_DAMAGE_BURST_SECONDS)) en_slAccuDamage = 0;
  en_tmLastDamage = tmNow;
  en_slAccuDamage = dmgSaturatedAdd(en_slAccuDamage, slApplied);

  if (dbgIsDebuggingAllowed() && dbgIsCategoryActive(dbg_idModelDamage)) {
    QuatVect qvPlacement;
    GetPlacement(qvPlacement);
    const Vector3f vAbove = qvPlacement.v + Vector3f(0, 1, 0) * 2.0f;
    CDebugViewPoint *pdvp =
      dbgGetDebugViewPoint(CMetaHandle(this, mdGetDataType()), IDENT("Text"), dbg_idModelDamage, "Model damage", vAbove);
    pdvp->do_strText = CString::PrintF("Model health: %1\n", (INDEX)pmdcd->mdcd_slHealth) +
                       CString::PrintF("Recived damage: %1\n", (INDEX)dmg.dmg_slAmount) +
                       CString::PrintF("Damage multiplier (%1 onto %2): %3\n",
                                       mdGetEnumValueName(IDENT("EDamageType"), dmt),
                                       mdGetEnumValueName(IDENT("ModelBodyType"), pmdcd->mdcd_mbtBodyType),
                                       fMultiplier) +
                       CString::PrintF("Applied damage: %1\n", (INDEX)slApplied) +
                       CString::PrintF("Accumulated damage: %1\n", (INDEX)en_slAccuDamage);
    pdvp->do_bDrawLabel = TRUE;
    pdvp->dvp_fRadius = 0.0f;
  }

  BOOL bDestroy = FALSE;
  BOOL bCascade = FALSE;
  if (pmdcd->mdcd_slHealth < en_slAccuDamage) {
    en_slAccuDamage = 0;
    bDestroy = TRUE;
    bCascade = CascadesOnBreak(dmt);
  }
  if ((en_mfFlags & MF_DISABLE_KICKED_DESTRUCTION_CASCADING) && dmt == DMT_KICKING) bCascade = FALSE;
  if (bDestroy) Destroy(bCascade);
}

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
