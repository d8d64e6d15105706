#include "Game/Environment/SimpleEffectEntity.h"
#include "Engine/Effects/Instances/Effect.h"
#include "Engine/Sound/Resources/BaseSound.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CSimpleEffectProperties::mdGetDataType(void) const { return mdTypeOf<CSimpleEffectProperties>(); }
CDataType *CSimpleEffectEntity::mdGetDataType(void) const { return mdTypeOf<CSimpleEffectEntity>(); }

void CSimpleEffectEntity::OnCreate(CEntityProperties *pep) {
  SBaseEntity::OnCreate(pep);
  const CSimpleEffectProperties *psep = dynamic_cast<CSimpleEffectProperties *>(pep);
  if (psep == nullptr) return;
  en_pfxEffect = psep->ep_pfxEffect;
  en_fEffectStretch = psep->ep_fEffectStretch;
  en_fEffectPower = psep->ep_fEffectPower;
  en_pbsSound = psep->ep_pbsSound;
  en_ulSoundFlags = psep->ep_ulSoundFlags;
  en_fVolume = psep->ep_fVolume;
  en_fPitch = psep->ep_fPitch;
  en_fPitchRnd = psep->ep_fPitchRnd;
  en_fHotSpot = psep->ep_fHotSpot;
  en_fFallOff = psep->ep_fFallOff;
  en_qvPlacement = psep->GetAbsolutePlacement();
}

void CSimpleEffectEntity::GetPlacement(QuatVect &qvPlacement) const { qvPlacement = en_qvPlacement; }
void CSimpleEffectEntity::SetPlacement(const QuatVect &qvPlacement) { en_qvPlacement = qvPlacement; }

namespace {
constexpr SDeclMember _admSimpleEffectProperties[] = {
  MD_MEMBER(CSimpleEffectProperties, ep_pfxEffect, mdByIndex(0)),
  MD_MEMBER(CSimpleEffectProperties, ep_fEffectStretch, "FLOAT"),
  MD_MEMBER(CSimpleEffectProperties, ep_fEffectPower, "FLOAT"),
  MD_MEMBER(CSimpleEffectProperties, ep_pbsSound, mdByIndex(1)),
  MD_MEMBER(CSimpleEffectProperties, ep_ulSoundFlags, "SndFlags"),
  MD_MEMBER(CSimpleEffectProperties, ep_fVolume, "FLOAT"),
  MD_MEMBER(CSimpleEffectProperties, ep_fPitch, "FLOAT"),
  MD_MEMBER(CSimpleEffectProperties, ep_fPitchRnd, "FLOAT"),
  MD_MEMBER(CSimpleEffectProperties, ep_fHotSpot, "FLOAT"),
  MD_MEMBER(CSimpleEffectProperties, ep_fFallOff, "FLOAT"),
  MD_MEMBER(CSimpleEffectProperties, ep_iConeAngle, "INDEX"),
  MD_MEMBER(CSimpleEffectProperties, ep_iSoftAngle, "INDEX"),
  MD_MEMBER(CSimpleEffectProperties, ep_fConeVolume, "FLOAT"),
  MD_MEMBER(CSimpleEffectProperties, ep_vCollisionPenetration, "Vector3f"),
  MD_MEMBER(CSimpleEffectProperties, ep_vCollisionNormal, "Vector3f"),
  MD_MEMBER(CSimpleEffectProperties, ep_nebNetBehavior, "SLONG"),
  MD_MEMBER(CSimpleEffectProperties, ep_idEmmiterAspect, "IDENT"),
};
constexpr SDeclRecord _adrSimpleEffectEntity[] = {
  mdSmartPointerType(0, "Ptr<CEffect>", "CEffect"),
  mdSmartPointerType(1, "Ptr<CBaseSound>", "CBaseSound"),
  mdStruct<CSimpleEffectProperties>("CSimpleEffectProperties").Base("SBaseProperties")
    .Members(_admSimpleEffectProperties),
  mdStruct<CSimpleEffectEntity>("CSimpleEffectEntity").Base("SBaseEntity"),
};
}  // namespace

MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Environment/SimpleEffectEntity", _adrSimpleEffectEntity);
