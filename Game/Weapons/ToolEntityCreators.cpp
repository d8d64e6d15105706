#include "Game/Weapons/ToolEntityCreators.h"
#include "Game/LevelLogic/Spawning/Shooter/ShooterProperties.h"
#include "Game/Projectiles/Bullets/DamageInfo.h"
#include "Engine/World/Properties/EntityProperties.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/WorldObjects/Physical/DebrisEntity.h"
#include "Game/WorldObjects/Physical/PropEntity.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/World/Entities/BaseEntity.h"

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

namespace {
// Spawns the entity from the template properties at the placement and sets
// it moving; the template keeps its own placement.
Handle<CEntity> SpawnFromTemplate(CEntityProperties *pep, const QuatVect &qvPlacement, const Vector3f &vLinear,
                                  const Vector3f &vAngular, const Vector3f &vStretch) {
  CBaseProperties *pbp = dynamic_cast<CBaseProperties *>(pep);
  if (pbp == nullptr) return Handle<CEntity>();
  const QuatVect qvTemplate = pbp->ep_qvPlacement;
  pbp->SetPlacement(qvPlacement);
  CEntity *pen = pbp->CreateEntity();
  pbp->ep_qvPlacement = qvTemplate;
  CBaseEntity *penBase = dynamic_cast<CBaseEntity *>(pen);
  if (penBase == nullptr) return Handle<CEntity>(pen);
  penBase->SetLinearVelocity(vLinear.x, vLinear.y, vLinear.z);
  penBase->SetAngularVelocity(vAngular.x, vAngular.y, vAngular.z);
  if (CModelRenderable *pmr = penBase->GetModelRenderable()) pmr->SetStretch(vStretch);
  return Handle<CEntity>(pen);
}
}  // namespace

Handle<CEntity> CPropItemToolEntityCreator::CreateEntity(CPuppetEntity *, const Ptr<CModelConfiguration> &,
                                                         const QuatVect &qvPlacement, const Vector3f &vLinear,
                                                         const Vector3f &vAngular, const Vector3f &vStretch) {
  const Handle<CEntity> hen = SpawnFromTemplate(pitec_pepPropProperties, qvPlacement, vLinear, vAngular, vStretch);
  // A thrown tool's prop is made during play: the world's shut-down takes it.
  if (CPropEntity *penProp = dynamic_cast<CPropEntity *>(hen.Get())) penProp->en_bDynamicallyCreated = TRUE;
  return hen;
}

Handle<CEntity> CDebrisToolEntityCreator::CreateEntity(CPuppetEntity *penOwner, const Ptr<CModelConfiguration> &pmcModel,
                                                       const QuatVect &qvPlacement, const Vector3f &vLinear,
                                                       const Vector3f &vAngular, const Vector3f &vStretch) {
  CDebrisLaunchParams dlp;
  dlp.dlp_pmcDebrisModel = pmcModel;
  // The debris turns its launch by its own rotation: hand it over in that frame.
  dlp.dlp_vLaunchVelocityRel = mthQuaternionToMatrix(qvPlacement.q).Transposed() * vLinear;
  dlp.dlp_vLaunchRotationEul = vAngular;
  // Debris stretches alike on every axis.
  dlp.dlp_fStretch = vStretch.x;
  dlp.dlp_bExplodeOnTimer = FALSE;
  dlp.dlp_henOwner = Handle<CEntity>(penOwner);
  dlp.dlp_bIgnoreCollisionWithOwner = TRUE;
  CDebrisProperties *pdp = new (mdTypeOf<CDebrisProperties>()) CDebrisProperties;
  pdp->SetPlacement(qvPlacement);
  CDebrisEntity *pen = pdp->CreateEffectEntity(dlp);
  obDeleteObject(pdp);
  return Handle<CEntity>(pen);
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
constexpr SDeclRecord _adrToolCreators[] = {
  mdPointerType(0, "CEntityProperties*", "CEntityProperties"),
  mdSmartPointerType(1, "Ptr<CEntityParams>", "CEntityParams"),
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
