/*
 * Compares the puppet's health, or its change through the last damage, with a set value. Evaluate
 * rebuilds the health before that damage from the two numbers the puppet holds, then lets the
 * observation pick the comparison. mdPostRead brings an unknown observation back into range after
 * reading.
 */
#include "Game/AI/Behaviors/Terms/HealthTerm.h"
#include "Game/AI/Behaviors/Terms/TermSupport.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Values/ValueOperations.h"

CDataType *CBAVTHealth::mdGetDataType(void) const { return mdTypeOf<CBAVTHealth>(); }

BOOL CBAVTHealth::Evaluate(const CActionSelectionData &asd) {
  CPuppetEntity *pen = aiTermPuppet(asd);
  if (pen == nullptr) return FALSE;
  const SQUAD sqHealth = pen->GetHealth();
  const SQUAD sqBefore = sqHealth + (SQUAD)pen->en_slLastDamage;
  const SQUAD sqValue = vth_slValue;
  switch (vth_hoObservation) {
    case HO_BELOW: return sqHealth < sqValue;
    case HO_ABOVE: return sqHealth > sqValue;
    case HO_DROPPED_BELOW:
      // The time test confines TRUE to the step of the damage; without it the stored numbers could
      // go on giving TRUE in later steps. Health 40 after a damage of 20 against the value 50
      // gives 40 < 50 < 60 and holds; a drop from exactly 50 does not.
      return pen->en_tmLastDamage == prjGetCurrentTime() && sqHealth < sqValue && sqValue < sqBefore;
    case HO_HEALED_ABOVE: return sqHealth > sqValue && sqBefore > sqValue;
    case HO_DROPPED_EVERY: {
      // Comes before the test for 0 because it divides by nothing: with a value of 0 it holds once
      // the accumulated damage is above 0.
      if (vth_bAccumulative) return (SQUAD)pen->en_slAccuDamage > sqValue;
      if (sqValue == 0) return FALSE;
      const SQUAD sqMax = pen->GetMaxHealth();
      if (sqBefore == sqMax) return FALSE;
      // Whole division counts the multiples lost below the maximum. With a maximum of 100 and a
      // value of 30, a fall from 75 to 65 goes from 25 / 30 = 0 to 35 / 30 = 1 and is TRUE; from
      // 65 to 60 both sides are 1.
      return (sqMax - sqHealth) / sqValue > (sqMax - sqBefore) / sqValue;
    }
    case HO_HEALED_EVERY:
      if (sqValue == 0) return FALSE;
      return sqHealth % sqValue > sqBefore % sqValue;
    default: return FALSE;
  }
}

CString CBAVTHealth::mdGetName(void) {
  // The enumeration is looked up by name, so this string has to stay equal to the one in the
  // mdEnum record below.
  return mdGetEnumValueName(IDENT("HealthObservation"), vth_hoObservation) + CString::PrintF(" %1", vth_slValue);
}

void CBAVTHealth::mdPostRead(void) {
  // Relies on HO_BELOW being the lowest value and HO_HEALED_EVERY the highest: an observation
  // added after the latter would be reset here until this bound moves.
  if (vth_hoObservation < HO_BELOW || vth_hoObservation > HO_HEALED_EVERY) vth_hoObservation = HO_BELOW;
}

namespace {
constexpr SDeclEnumEntry _adeeHealthObservation[] = {
  {HO_BELOW, "HO_BELOW", "Is below"},
  {HO_ABOVE, "HO_ABOVE", "Is above"},
  {HO_DROPPED_BELOW, "HO_DROPPED_BELOW", "Dropped below"},
  {HO_HEALED_ABOVE, "HO_HEALED_ABOVE", "Healed above"},
  {HO_DROPPED_EVERY, "HO_DROPPED_EVERY", "Every N damage"},
  {HO_HEALED_EVERY, "HO_HEALED_EVERY", "Every N healed"},
};
constexpr SDeclMember _admHealth[] = {
  MD_MEMBER(CBAVTHealth, vth_hoObservation, "HealthObservation").Display("Observation"),
  MD_MEMBER(CBAVTHealth, vth_slValue, "SLONG").Display("Value"),
  MD_MEMBER(CBAVTHealth, vth_bAccumulative, "BOOL").Display("Accumulative"),
};
constexpr SDeclRecord _adrHealth[] = {
  mdEnum<HealthObservation>("HealthObservation", _adeeHealthObservation),
  mdStruct<CBAVTHealth>("CBAVTHealth").Base("CBAValidityTerm").Display("Health").FormerName("SBAVTHealth")
    .Members(_admHealth),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/AI/Terms/Health", _adrHealth);
