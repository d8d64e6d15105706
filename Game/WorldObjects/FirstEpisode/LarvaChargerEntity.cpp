/*
 * Keeps the charge of the larva's wall batteries and answers whether a charger has any left.
 * Damage to a battery lowers its health and calls Destroy for each limit that the hit crosses. A
 * charger turns the battery links of its properties into entity handles when the properties are
 * updated, and HasCharge then reads the batteries' health through those handles on each call, so
 * no charge is stored in the charger itself. The tables at the end declare the four classes and
 * their saved members to reflection.
 */
#include "Game/WorldObjects/FirstEpisode/LarvaChargerEntity.h"
#include "Game/Puppet/Damage/Damage.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <algorithm>

CDataType *CVQ1RezorazLarvaBatteryProperties::mdGetDataType(void) const {
  return mdTypeOf<CVQ1RezorazLarvaBatteryProperties>();
}
CDataType *CVQ1RezorazLarvaBatteryEntity::mdGetDataType(void) const {
  return mdTypeOf<CVQ1RezorazLarvaBatteryEntity>();
}
CDataType *CVQ1RezorazLarvaChargerProperties::mdGetDataType(void) const {
  return mdTypeOf<CVQ1RezorazLarvaChargerProperties>();
}
CDataType *CVQ1RezorazLarvaChargerEntity::mdGetDataType(void) const {
  return mdTypeOf<CVQ1RezorazLarvaChargerEntity>();
}

// The three tests compare the charge before and after the hit, so a limit counts only on the hit
// that crosses it. A hit of 10 at 500 leaves 490 and breaks the first phase; the next hit of 10
// starts below the limit and breaks nothing.
void CVQ1RezorazLarvaBatteryEntity::OnReceiveDamage(CDamage &dmg) {
  const SLONG slBefore = en_slHealth;
  // Wide enough for any hit, healing ones too.
  const SQUAD sqAfter = std::max((SQUAD)slBefore - (SQUAD)dmg.dmg_slAmount, (SQUAD)0);
  // The charge stays between 0 and the largest SLONG: a hit larger than the charge gives 0, and a
  // negative amount, which heals, cannot overflow.
  en_slHealth = (SLONG)std::min(sqAfter, (SQUAD)0x7FFFFFFF);
  const DOUBLE dBefore = (DOUBLE)slBefore;
  const DOUBLE dAfter = (DOUBLE)en_slHealth;
  // The limits lie a fraction above whole numbers, so a charge of exactly 495 has already crossed
  // the first. The tests are not exclusive: one hit from 750 to 0 passes all three and calls
  // Destroy three times.
  if (dAfter <= LARVA_BATTERY_FIRST_PHASE && dBefore > LARVA_BATTERY_FIRST_PHASE) Destroy(FALSE);
  if (dAfter <= LARVA_BATTERY_SECOND_PHASE && dBefore > LARVA_BATTERY_SECOND_PHASE) Destroy(FALSE);
  // Needs some charge before the hit, so hits on an empty battery break nothing more.
  if (en_slHealth == 0 && slBefore > 0) Destroy(FALSE);
}

BOOL CVQ1RezorazLarvaBatteryEntity::ForcesPiercingProjectileToExplode(void) const { return TRUE; }

void CVQ1RezorazLarvaChargerEntity::OnUpdateProperties(CEntityProperties *pep) {
  CStaticModelEntity::OnUpdateProperties(pep);
  CVQ1RezorazLarvaChargerProperties *pcp = dynamic_cast<CVQ1RezorazLarvaChargerProperties *>(pep);
  // Properties of another class leave the handles as they were.
  if (pcp == nullptr) return;
  // The order here sets the order of en_ahenBatteries.
  const Handle<CEntityProperties> *ahep[LARVA_CHARGER_BATTERIES] = {
    &pcp->ep_hepBattery01, &pcp->ep_hepBattery02, &pcp->ep_hepBattery03,
    &pcp->ep_hepBattery04, &pcp->ep_hepBattery05, &pcp->ep_hepBattery06,
  };
  for (INDEX i = 0; i < LARVA_CHARGER_BATTERIES; i++) {
    CEntityProperties *pepBattery = ahep[i]->Get();
    // A link without properties clears its slot, so no battery from an earlier update stays
    // behind.
    en_ahenBatteries[i] = pepBattery != nullptr ? pepBattery->GetEntity() : nullptr;
  }
}

BOOL CVQ1RezorazLarvaChargerEntity::HasCharge(void) const {
  for (const Handle<CEntity> &hen : en_ahenBatteries) {
    // The cast yields null for an empty handle as well as for an entity that is no battery, so
    // both are passed over.
    const CVQ1RezorazLarvaBatteryEntity *penBattery = dynamic_cast<CVQ1RezorazLarvaBatteryEntity *>(hen.Get());
    if (penBattery != nullptr && penBattery->en_slHealth > 0) return TRUE;
  }
  return FALSE;
}

namespace {
constexpr SLONG _aslLarvaChargerBatteries[] = {LARVA_CHARGER_BATTERIES};
using CChargerProps = CVQ1RezorazLarvaChargerProperties;
#define LCP(Member, strDisplay) MD_MEMBER(CChargerProps, Member, mdByIndex(0)).Display(strDisplay).Flags(MDF_KEEPNULLS)
constexpr SDeclMember _admLarvaChargerProperties[] = {
  LCP(ep_hepBattery01, "Wall Battery 01"), LCP(ep_hepBattery02, "Wall Battery 02"),
  LCP(ep_hepBattery03, "Wall Battery 03"), LCP(ep_hepBattery04, "Wall Battery 04"),
  LCP(ep_hepBattery05, "Wall Battery 05"), LCP(ep_hepBattery06, "Wall Battery 06"),
};
#undef LCP
constexpr SDeclMember _admLarvaCharger[] = {
  MD_MEMBER(CVQ1RezorazLarvaChargerEntity, en_ahenBatteries, mdByIndex(2)),
};
constexpr SDeclMember _admLarvaBattery[] = {
  MD_MEMBER(CVQ1RezorazLarvaBatteryEntity, en_slHealth, "SLONG"),
};
// The number given to a handle or array type is what mdByIndex refers to: the links use 0, and the
// array 2 is built from handle 1. The array's name spells out its 6, so a change of
// LARVA_CHARGER_BATTERIES must also reach that text, the six link members and their list in
// OnUpdateProperties.
constexpr SDeclRecord _adrLarvaCharger[] = {
  mdHandleType(0, "Handle<CEntityProperties>", "CEntityProperties"),
  mdHandleType(1, "Handle<CEntity>", "CEntity"),
  mdArrayType(2, "Handle<CEntity>[6]", mdByIndex(1), MD_POINTER_SIZE, _aslLarvaChargerBatteries),
  mdStruct<CVQ1RezorazLarvaBatteryProperties>("CVQ1RezorazLarvaBatteryProperties").Base("CStaticModelProperties")
    .Display("VQ1 Rezoraz larva battery"),
  mdStruct<CVQ1RezorazLarvaBatteryEntity>("CVQ1RezorazLarvaBatteryEntity").Base("CStaticModelEntity")
    .Members(_admLarvaBattery),
  mdStruct<CVQ1RezorazLarvaChargerProperties>("CVQ1RezorazLarvaChargerProperties").Base("CStaticModelProperties")
    .Display("VQ1 Rezoraz larva charger").Members(_admLarvaChargerProperties),
  mdStruct<CVQ1RezorazLarvaChargerEntity>("CVQ1RezorazLarvaChargerEntity").Base("CStaticModelEntity")
    .Members(_admLarvaCharger),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/WorldObjects/FirstEpisode/LarvaChargerEntity", _adrLarvaCharger);
