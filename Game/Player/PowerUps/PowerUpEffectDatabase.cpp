/*
 * Holds the records that tell how each power-up looks, and the one database currently installed.
 * Each record owns its material, so assignment, SetMaterial and the destructor together keep one
 * material from ever belonging to two records. FindEffect searches the records by power-up index,
 * and the tables at the end describe both classes to the reflection system.
 */
#include "Game/Player/PowerUps/PowerUpEffectDatabase.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Declare/Declare.h"

CPowerUpEffect &CPowerUpEffect::operator=(const CPowerUpEffect &other) {
  // Without this check, assigning a record to itself would delete the material it is about to
  // copy.
  if (this == &other) return *this;
  pue_puiPowerUp = other.pue_puiPowerUp;
  pue_pefEffect = other.pue_pefEffect;
  pue_bDynamicShadow = other.pue_bDynamicShadow;
  memDeleteTypedObject(pue_pmcMaterial, mdTypeOf<CMaterialComponent>());
  // The pointer must be null before SetMaterial, which would otherwise write into the deleted
  // material. It also stays null when the other record has none.
  pue_pmcMaterial = nullptr;
  if (other.pue_pmcMaterial != nullptr) SetMaterial(*other.pue_pmcMaterial);
  return *this;
}

CPowerUpEffect::~CPowerUpEffect() {
  memDeleteTypedObject(pue_pmcMaterial, mdTypeOf<CMaterialComponent>());
  pue_pmcMaterial = nullptr;
}

void CPowerUpEffect::SetMaterial(const CMaterialComponent &mc) {
  // A second call overwrites the material already owned, so its address stays the same.
  if (pue_pmcMaterial == nullptr) {
    pue_pmcMaterial = memNewTypedObject<CMaterialComponent>(mdTypeOf<CMaterialComponent>());
  }
  *pue_pmcMaterial = mc;
}

const CPowerUpEffect *CPowerUpEffectDatabase::FindEffect(INDEX iPowerUp) const {
  if (iPowerUp < 0 || iPowerUp >= POWER_UP_COUNT) return nullptr;
  for (INDEX i = 0; i < pued_cpueEffects.Count(); i++) {
    // The result points into the array, so it is good only while the records stay in place.
    if (pued_cpueEffects[i].pue_puiPowerUp == iPowerUp) return &pued_cpueEffects[i];
  }
  return nullptr;
}

CDataType *CPowerUpEffectDatabase::mdGetDataType(void) const { return mdTypeOf<CPowerUpEffectDatabase>(); }

// This Ptr is the holder of the installed database; the getter hands out a plain pointer that
// doesn't keep it.
static Ptr<CPowerUpEffectDatabase> _puedHeld;

CPowerUpEffectDatabase *gamGetPowerUpEffectDatabase(void) { return _puedHeld.Get(); }
void gamSetPowerUpEffectDatabase(CPowerUpEffectDatabase *pued) { _puedHeld = pued; }

namespace {

// The mdByIndex numbers match the first argument of the type entries in _adrPowerUpEffects.
constexpr SDeclMember _admPowerUpEffect[] = {
  MD_MEMBER(CPowerUpEffect, pue_puiPowerUp, "PowerUpIndex").Display("Power up"),
  MD_MEMBER(CPowerUpEffect, pue_pmcMaterial, mdByIndex(0)).Display("Material").Flags(MDF_OWNS),
  MD_MEMBER(CPowerUpEffect, pue_pefEffect, mdByIndex(1)).Display("Effect"),
  MD_MEMBER(CPowerUpEffect, pue_bDynamicShadow, "BOOL").Display("Dynamic shadow"),
};
constexpr SDeclMember _admPowerUpEffectDatabase[] = {
  MD_MEMBER(CPowerUpEffectDatabase, pued_cpueEffects, mdByIndex(2)).Display("Effects"),
};
constexpr SDeclRecord _adrPowerUpEffects[] = {
  mdPointerType(0, "CMaterialComponent*", "CMaterialComponent"),
  mdSmartPointerType(1, "Ptr<CEffect>", "CEffect"),
  mdStaticStackArrayType(2, "CStaticStackArray<CPowerUpEffect>", "CPowerUpEffect"),
  mdStruct<CPowerUpEffect>("CPowerUpEffect").Members(_admPowerUpEffect),
  mdStruct<CPowerUpEffectDatabase>("CPowerUpEffectDatabase").Base("CResource").Members(_admPowerUpEffectDatabase),
};

}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Player/PowerUps/PowerUpEffectDatabase", _adrPowerUpEffects);
