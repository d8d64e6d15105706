#include "Game/Weapons/ToolEntityCreators.h"
#include "Game/Weapons/ShooterProperties.h"
#include "Game/Weapons/DamageInfo.h"
#include "Engine/World/Properties/EntityProperties.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CShooterProperties::mdGetDataType(void) const { return mdTypeOf<CShooterProperties>(); }
CDataType *CToolEntityCreator::mdGetDataType(void) const { return mdTypeOf<CToolEntityCreator>(); }
CDataType *CBaseItemToolEntityCreator::mdGetDataType(void) const { return mdTypeOf<CBaseItemToolEntityCreator>(); }
CDataType *CGenericProjectileToolEntityCreator::mdGetDataType(void) const {
  return mdTypeOf<CGenericProjectileToolEntityCreator>();
}
CDataType *CPropItemToolEntityCreator::mdGetDataType(void) const { return mdTypeOf<CPropItemToolEntityCreator>(); }
CDataType *CDebrisToolEntityCreator::mdGetDataType(void) const { return mdTypeOf<CDebrisToolEntityCreator>(); }

Handle<CEntity> CToolEntityCreator::CreateEntity(CPuppetEntity *, const Ptr<CModelConfiguration> &, const QuatVect &,
                                                 const Vector3f &, const Vector3f &, const Vector3f &) {
  return Handle<CEntity>();
}

CBaseItemToolEntityCreator::~CBaseItemToolEntityCreator() { delete bitec_pepBaseItemProperties; }
CPropItemToolEntityCreator::~CPropItemToolEntityCreator() { delete pitec_pepPropProperties; }

namespace {
constexpr SDeclMember _admBaseItemCreator[] = {
  MD_MEMBER(CBaseItemToolEntityCreator, bitec_pepBaseItemProperties, mdByIndex(0)).Display("Item properties")
    .Flags(MDF_OWNS),
};
constexpr SDeclMember _admProjectileCreator[] = {
  MD_MEMBER(CGenericProjectileToolEntityCreator, gptec_pgppProjectileParams, mdByIndex(1)).Display("Projectile params"),
};
constexpr SDeclMember _admPropCreator[] = {
  MD_MEMBER(CPropItemToolEntityCreator, pitec_pepPropProperties, mdByIndex(0)).Display("Prop properties")
    .Flags(MDF_OWNS),
};
constexpr SDeclMember _admDebrisCreator[] = {
  MD_MEMBER(CDebrisToolEntityCreator, dtec_idDebrisName, "IDENT").Display("Debris"),
};
constexpr SDeclMember _admDamageInfo[] = {
  MD_MEMBER(SDamageInfo, dmi_henInflictor, mdByIndex(3)),
  MD_MEMBER(SDamageInfo, dmi_idSourceCharacter, "IDENT"),
  MD_MEMBER(SDamageInfo, dmi_idSourceCharacterClass, "IDENT"),
  MD_MEMBER(SDamageInfo, dmi_slSourceAlignment, "SLONG"),
  MD_MEMBER(SDamageInfo, dmi_fDamageFactor, "FLOAT"),
};
constexpr SDeclRecord _adrToolCreators[] = {
  mdPointerType(0, "CEntityProperties*", "CEntityProperties"),
  mdSmartPointerType(1, "Ptr<CEntityParams>", "CEntityParams"),
  mdHandleType(3, "Handle<CEntity>", "CEntity"),
  mdStruct<SDamageInfo>("SDamageInfo").Members(_admDamageInfo),
  mdStruct<CShooterProperties>("CShooterProperties").Base("SBaseProperties").Display("Shooter"),
  mdStruct<CToolEntityCreator>("CToolEntityCreator").Base("CObject"),
  mdStruct<CBaseItemToolEntityCreator>("CBaseItemToolEntityCreator").Base("CToolEntityCreator")
    .Members(_admBaseItemCreator),
  mdStruct<CGenericProjectileToolEntityCreator>("CGenericProjectileToolEntityCreator").Base("CToolEntityCreator")
    .Members(_admProjectileCreator),
  mdStruct<CPropItemToolEntityCreator>("CPropItemToolEntityCreator").Base("CToolEntityCreator")
    .Members(_admPropCreator),
  mdStruct<CDebrisToolEntityCreator>("CDebrisToolEntityCreator").Base("CToolEntityCreator")
    .Members(_admDebrisCreator),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Weapons/ToolEntityCreators", _adrToolCreators);
