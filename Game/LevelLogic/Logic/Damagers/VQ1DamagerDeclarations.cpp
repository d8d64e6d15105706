// The damager and its placed record as the reflection sees them, and the
// repair of values read from world files and saved games.
#include "Game/LevelLogic/Logic/Damagers/VQ1DamagerEntity.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CVQ1DamagerProperties::mdGetDataType(void) const { return mdTypeOf<CVQ1DamagerProperties>(); }
CDataType *CVQ1DamagerEntity::mdGetDataType(void) const { return mdTypeOf<CVQ1DamagerEntity>(); }

// Half a unit along each axis and constant, since the damager has no size of its own to show.
Box3f CVQ1DamagerProperties::GetEditorBox(void) { return Box3f(-0.25f, -0.25f, -0.25f, 0.25f, 0.25f, 0.25f); }

// Damage types outside the defined ones count as none.
static EDamageType DamagerSafeDamageType(EDamageType dmt, const char *strClass, const char *strMember) {
  // A defined type returns early, so only a replaced value is reported. The fallback is DMT_NONE
  // and not the member's default, DMT_ABYSS: an unreadable type does not turn into an abyss blow.
  if (dmtIsDefined(dmt)) return dmt;
  gmReportValueRepair(strClass, strMember, "DMT_NONE");
  return DMT_NONE;
}

// The base class repairs its own members first. The class name is shared by both reports, while
// each call names its own member.
void CVQ1DamagerProperties::mdPostRead(void) {
  SBaseProperties::mdPostRead();
  const char *strClass = "CVQ1DamagerProperties";
  ep_dmtType = DamagerSafeDamageType(ep_dmtType, strClass, "ep_dmtType");
  // The 1000 repeats the header's default for the amount: an infinite value becomes 1000, and 25
  // stays 25.
  ep_fAmmount = gmSafeFloat(ep_fAmmount, 1000.0f, strClass, "ep_fAmmount");
}

// The entity's type and amount are copies of the placed ones and are read separately, so they need
// the same repair. It runs on reading only; DamageOnTrigger tests the amount again when it
// strikes.
void CVQ1DamagerEntity::mdPostRead(void) {
  SBaseEntity::mdPostRead();
  const char *strClass = "CVQ1DamagerEntity";
  en_dmtType = DamagerSafeDamageType(en_dmtType, strClass, "en_dmtType");
  en_fAmmount = gmSafeFloat(en_fAmmount, 1000.0f, strClass, "en_fAmmount");
}

namespace {
// The victim is named here by its placed properties, index 1, while the entity below holds a
// handle to the victim's entity, index 2. OnUpdateProperties leads from one to the other.
constexpr SDeclMember _admDamagerProperties[] = {
  MD_MEMBER(CVQ1DamagerProperties, ep_dmtType, "EDamageType").Display("Type"),
  MD_MEMBER(CVQ1DamagerProperties, ep_fAmmount, "FLOAT").Display("Ammount"),
  MD_MEMBER(CVQ1DamagerProperties, ep_hepToDamage, mdByIndex(1)).Display("Entity to Damage"),
  MD_MEMBER(CVQ1DamagerProperties, ep_bDamageFromTriggerer, "BOOL").Display("DamageFromTriggerer"),
};
// The marker is neither saved nor copied, but en_qvPlaced has no such flag: OnWorldStarted builds
// the marker again from it. Dropping that member from the table would lose the damager's place
// after loading.
constexpr SDeclMember _admDamager[] = {
  MD_MEMBER(CVQ1DamagerEntity, en_pre, mdByIndex(0)).Flags(MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CVQ1DamagerEntity, en_qvPlaced, "QuatVect"),
  MD_MEMBER(CVQ1DamagerEntity, en_dmtType, "EDamageType"),
  MD_MEMBER(CVQ1DamagerEntity, en_fAmmount, "FLOAT"),
  MD_MEMBER(CVQ1DamagerEntity, en_henToDamage, mdByIndex(2)),
  MD_MEMBER(CVQ1DamagerEntity, en_bDamageFromTriggerer, "BOOL"),
  MD_MEMBER(CVQ1DamagerEntity, en_henLastDamaged, mdByIndex(2)),
  MD_MEMBER(CVQ1DamagerEntity, en_tmLastDamage, "Time"),
};
// The numbers 0, 1 and 2 are the indices used by mdByIndex in the two member tables.
constexpr SDeclRecord _adrDamager[] = {
  mdHandleType(0, "Handle<CEditorPrimitiveRenderable>", "CEditorPrimitiveRenderable"),
  mdHandleType(1, "Handle<CEntityProperties>", "CEntityProperties"),
  mdHandleType(2, "Handle<SBaseEntity>", "SBaseEntity"),
  mdStruct<CVQ1DamagerProperties>("CVQ1DamagerProperties").Base("SBaseProperties").Display("VQ1 Damager")
    .Members(_admDamagerProperties),
  mdStruct<CVQ1DamagerEntity>("CVQ1DamagerEntity").Base("SBaseEntity").Members(_admDamager),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/LevelLogic/Logic/VQ1DamagerEntity", _adrDamager);
