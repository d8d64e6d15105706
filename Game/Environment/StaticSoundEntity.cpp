/*
 * Carries the settings of a placed sound from its properties into the entity that plays it. Both
 * classes repair their floats after reading, driven by one shared table, and OnCreate then copies
 * the settings across. The entity declares its copies to reflection too, which is why it has a
 * repair of its own. The declaration tables at the end tie member names to types, and their index
 * numbers must agree with the type records.
 */
#include "Game/Environment/StaticSoundEntity.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Sound/Resources/BaseSound.h"

CDataType *CStaticSoundProperties::mdGetDataType(void) const { return mdTypeOf<CStaticSoundProperties>(); }
CDataType *CStaticSoundEntity::mdGetDataType(void) const { return mdTypeOf<CStaticSoundEntity>(); }

namespace {
// The values a damaged file may hold unusable, with their defaults.
struct SStaticSoundFloat {
  // A row holds a member pointer into either class, so the same setting is repaired with the same
  // default on both sides; the two names are handed to gmSafeFloat with the value.
  FLOAT CStaticSoundProperties::*ssf_pfProperty;
  FLOAT CStaticSoundEntity::*ssf_pfEntity;
  const char *ssf_strProperty;
  const char *ssf_strEntity;
  FLOAT ssf_fDefault;
};
// Builds a row from the common part of the names: SSF(Volume, 1.0f) gives ep_fVolume, en_fVolume,
// both names as text, and 1.0. The member must exist in both classes or the row does not compile.
#define SSF(Name, fDefault) \
  {&CStaticSoundProperties::ep_f##Name, &CStaticSoundEntity::en_f##Name, "ep_f" #Name, "en_f" #Name, fDefault}
// The defaults repeat the initialisers in the header, such as 10 for the hot spot and 50 for the
// fall-off, and have to change together with them. A new float setting needs a row here to be
// repaired.
constexpr SStaticSoundFloat _assfFloats[] = {
  SSF(Volume, 1.0f), SSF(Pitch, 1.0f), SSF(PitchRnd, 0.0f),
  SSF(HotSpot, 10.0f), SSF(FallOff, 50.0f), SSF(ConeVolume, 1.0f),
};
#undef SSF
}  // namespace

void CStaticSoundProperties::mdPostRead(void) {
  SBaseProperties::mdPostRead();
  for (const SStaticSoundFloat &ssf : _assfFloats) {
    this->*ssf.ssf_pfProperty =
      gmSafeFloat(this->*ssf.ssf_pfProperty, ssf.ssf_fDefault, "CStaticSoundProperties", ssf.ssf_strProperty);
  }
}

void CStaticSoundEntity::mdPostRead(void) {
  SBaseEntity::mdPostRead();
  for (const SStaticSoundFloat &ssf : _assfFloats) {
    this->*ssf.ssf_pfEntity =
      gmSafeFloat(this->*ssf.ssf_pfEntity, ssf.ssf_fDefault, "CStaticSoundEntity", ssf.ssf_strEntity);
  }
}

void CStaticSoundEntity::OnCreate(CEntityProperties *pep) {
  SBaseEntity::OnCreate(pep);
  CStaticSoundProperties *pssp = dynamic_cast<CStaticSoundProperties *>(pep);
  // Null properties, or those of another kind, leave the entity with its header defaults, where
  // en_ulSoundFlags is 0 and not the 2 of the properties.
  if (pssp == nullptr) return;
  en_pbs = pssp->ep_pbsSound;
  en_ulSoundFlags = pssp->ep_ulSoundFlags;
  en_fVolume = pssp->ep_fVolume;
  en_fPitch = pssp->ep_fPitch;
  en_fPitchRnd = pssp->ep_fPitchRnd;
  en_fHotSpot = pssp->ep_fHotSpot;
  en_fFallOff = pssp->ep_fFallOff;
  en_fConeVolume = pssp->ep_fConeVolume;
  en_iConeAngle = pssp->ep_iConeAngle;
  en_iSoftAngle = pssp->ep_iSoftAngle;
}

namespace {
constexpr SDeclMember _admStaticSoundProperties[] = {
  MD_MEMBER(CStaticSoundProperties, ep_pbsSound, mdByIndex(0)).Display("Sound"),
  MD_MEMBER(CStaticSoundProperties, ep_ulSoundFlags, "SndFlags").Display("Flags"),
  MD_MEMBER(CStaticSoundProperties, ep_fVolume, "FLOAT").Display("Volume"),
  MD_MEMBER(CStaticSoundProperties, ep_fPitch, "FLOAT").Display("Pitch"),
  MD_MEMBER(CStaticSoundProperties, ep_fPitchRnd, "FLOAT").Display("Random pitch"),
  MD_MEMBER(CStaticSoundProperties, ep_fHotSpot, "FLOAT").Display("Hot Spot"),
  MD_MEMBER(CStaticSoundProperties, ep_fFallOff, "FLOAT").Display("Fall Off"),
  MD_MEMBER(CStaticSoundProperties, ep_fConeVolume, "FLOAT").Display("Outside cone volume"),
  MD_MEMBER(CStaticSoundProperties, ep_iConeAngle, "INDEX").Display("Cone angle"),
  MD_MEMBER(CStaticSoundProperties, ep_iSoftAngle, "INDEX").Display("Soft angle"),
};
constexpr SDeclMember _admStaticSoundEntity[] = {
  MD_MEMBER(CStaticSoundEntity, en_pbs, mdByIndex(0)),
  MD_MEMBER(CStaticSoundEntity, en_ulSoundFlags, "SndFlags"),
  MD_MEMBER(CStaticSoundEntity, en_fVolume, "FLOAT"),
  MD_MEMBER(CStaticSoundEntity, en_fPitch, "FLOAT"),
  MD_MEMBER(CStaticSoundEntity, en_fPitchRnd, "FLOAT"),
  MD_MEMBER(CStaticSoundEntity, en_fHotSpot, "FLOAT"),
  MD_MEMBER(CStaticSoundEntity, en_fFallOff, "FLOAT"),
  MD_MEMBER(CStaticSoundEntity, en_fConeVolume, "FLOAT"),
  MD_MEMBER(CStaticSoundEntity, en_iConeAngle, "INDEX"),
  MD_MEMBER(CStaticSoundEntity, en_iSoftAngle, "INDEX"),
};
// The number 0 given to the smart pointer type is what mdByIndex(0) means in both member tables
// above; renumbering it means changing them as well.
constexpr SDeclRecord _adrStaticSoundEntity[] = {
  mdSmartPointerType(0, "Ptr<CBaseSound>", "CBaseSound"),
  mdStruct<CStaticSoundProperties>("CStaticSoundProperties").Base("SBaseProperties").Display("Static sound")
    .Members(_admStaticSoundProperties),
  mdStruct<CStaticSoundEntity>("CStaticSoundEntity").Base("SBaseEntity").Members(_admStaticSoundEntity),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Environment/StaticSoundEntity", _adrStaticSoundEntity);
