#include "Game/WorldObjects/Physical/DebrisEntity.h"
#include "Game/Project/ProjectGame.h"
#include "Game/Rules/DebrisSettings.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Engine/Base/Format/FormatArgs.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Effects/Instances/Effect.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Collision/Contacts.h"
#include "Engine/Physics/Hulls/Hull.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Rendering/FastLights/FastLightParams.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/World/Scripting/Thinks.h"
#include "Engine/World/Simulation/SimulationTime.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <algorithm>

IDENT dbrGetCollisionLayerName(DebrisCollision dc) {
  switch (dc) {
    case DC_COLLIDE_WITH_SOLIDS: return IDENT("debris_with_solids");
    case DC_COLLIDE_WITH_EVERYTHING: return IDENT("debris_with_all");
    case DC_IGNORE_CHARACTERS_WHEN_STOPS:
      conWarning("Debris uses obsolete collision category \"Ignore characters when stops\"\n");
      return IDENT("ignoreall");
    case DC_IGNORE_ALL: return IDENT("ignoreall");
    default: conWarning("Invalid debris collision type found\n"); return IDENT("ignoreall");
  }
}

CDebrisProperties::CDebrisProperties() = default;
CDebrisProperties::~CDebrisProperties() = default;
CDataType *CDebrisProperties::mdGetDataType(void) const { return mdTypeOf<CDebrisProperties>(); }

CDebrisEntity *CDebrisProperties::CreateEffectEntity(const CDebrisLaunchParams &dlp) {
  if (dlp.dlp_pmcDebrisModel.Get() == nullptr) return nullptr;
  ep_pmcDebrisModel = dlp.dlp_pmcDebrisModel;
  ep_vLaunchVelocity = GetAbsolutePlacement().q.Rotate(dlp.dlp_vLaunchVelocityRel);
  ep_vLaunchRotationEul = dlp.dlp_vLaunchRotationEul;
  ep_fStretch = dlp.dlp_fStretch;
  ep_fLifeTime = dlp.dlp_fLifeTime;
  ep_dcCollision = dlp.dlp_dcCollision;
  ep_dtDebrisToughness = dlp.dlp_dtDebrisToughness;
  ep_hfxTrail = dlp.dlp_hfxTrail;
  ep_bExplodeOnTimer = dlp.dlp_bExplodeOnTimer;
  ep_henOwner = dlp.dlp_henOwner;
  ep_bIgnoreCollisionWithOwner = dlp.dlp_bIgnoreCollisionWithOwner;
  ep_bEnableExplodingOnSubstitute = dlp.dlp_bEnableExplodingOnSubstitute;
  ep_pflpFastLightParams = dlp.dlp_pflpFastLightParams;
  ep_bNeverDisappears = dlp.dlp_bNeverDisappears;
  ep_bFleshDebris = dlp.dlp_bFleshDebris;
  return dynamic_cast<CDebrisEntity *>(CBaseProperties::CreateEntity());
}

CDebrisEntity::~CDebrisEntity() { DestroyMechanismAndModel(); }
CDataType *CDebrisEntity::mdGetDataType(void) const { return mdTypeOf<CDebrisEntity>(); }

// Shows the model and builds its mechanism; FALSE (logged) without a model
// or its "Default" mechanism.
static BOOL BuildModelAndMechanism(CDebrisEntity *pen) {
  CModelConfiguration *pmc = pen->en_pmcDebrisModel.Get();
  if (pmc == nullptr) {
    conInfo("Debris's model doesn't exist.\n");
    return FALSE;
  }
  static const IDENT idDefault("Default");
  if (!pmc->HasMechanism(idDefault)) {
    conInfo("Debris's model \"%1\" doesn't have required mechanism \"%2\"\n", pmc->GetFileName(), "Default");
    return FALSE;
  }
  CModelRenderable *pmr = new (mdTypeOf<CModelRenderable>()) CModelRenderable;
  pmr->SetModelConfiguration(pmc);
  pmr->SetStretch(Vector3f(pen->en_fStretch, pen->en_fStretch, pen->en_fStretch));
  pmr->as_penOwner = pen;
  pmr->SetAbsolutePlacement(pen->en_qvOriginalPlacement);
  pmr->Activate();
  pen->en_hre = pmr;
  CMechanism *pmch = new (mdTypeOf<CMechanism>()) CMechanism;
  pen->en_hmech = pmch;
  pmch->CreateFromModel(idDefault, pmr);
  pmch->SetCollisionType(dbrGetCollisionLayerName(pen->en_dcCollision));
  return TRUE;
}

void CDebrisEntity::OnCreate(CEntityProperties *pep) {
  SBaseEntity::OnCreate(pep);
  const CDebrisProperties *pdp = dynamic_cast<CDebrisProperties *>(pep);
  if (pdp != nullptr) {
    en_pmcDebrisModel = pdp->ep_pmcDebrisModel;
    en_vLaunchVelocity = pdp->ep_vLaunchVelocity;
    en_vLaunchRotationEul = pdp->ep_vLaunchRotationEul;
    en_fStretch = pdp->ep_fStretch;
    en_fLifeTime = pdp->ep_fLifeTime;
    en_dcCollision = pdp->ep_dcCollision;
    en_dtDebrisToughness = pdp->ep_dtDebrisToughness;
    en_hfxTrail = pdp->ep_hfxTrail;
    en_bExplodeOnTimer = pdp->ep_bExplodeOnTimer;
    en_henOwner = pdp->ep_henOwner;
    en_bIgnoreCollisionWithOwner = pdp->ep_bIgnoreCollisionWithOwner;
    en_bEnableExplodingOnSubstitute = pdp->ep_bEnableExplodingOnSubstitute;
    en_bNeverDisappears = pdp->ep_bNeverDisappears;
    en_pflpFastLightParams = pdp->ep_pflpFastLightParams;
    en_bFleshDebris = pdp->ep_bFleshDebris;
    en_fMinDistanceToDisappear = pdp->ep_fMinDistanceToDisappear;
    en_fGravityMultiplier = pdp->ep_fGravityMultiplier;
    wldStorePlacement(en_qvOriginalPlacement, pdp->GetAbsolutePlacement());
  }
  en_tmSpawnTime = tim_tmCurrentTime;
  if (prjGetMaxDebris() < 1 || !BuildModelAndMechanism(this)) {
    scrScheduleEntityDeletion(this);
    return;
  }
  CMechanism *pmch = en_hmech.Get();
  CBody *pboRoot = pmch->GetRootAspect();
  en_hbo = pboRoot;
  if (pboRoot == nullptr) {
    conInfo("Debris model \"%1\" mechanism \"%2\" doesn't contain root body.\n", en_pmcDebrisModel->GetFileName(),
            "Default");
    return;
  }
  for (INDEX i = 0; i < pmch->GetPartCount(); i++) {
    if (CBody *pbo = pmch->mch_aptMechanismParts[i].mp_pboBody) pbo->bo_fGravityMultiplier = en_fGravityMultiplier;
  }
  pmch->SetLinearVelocity(en_vLaunchVelocity);
  pboRoot->SetAngularVelocity(en_vLaunchRotationEul);
  if (en_bNeverDisappears) return;
  if (CWorldInfoEntity *pwie = wldGetWorldInfo()) pwie->AddDebris(this);
}

void CDebrisEntity::DestroyMechanismAndModel(void) {
  if (CMechanism *pmch = en_hmech.Get()) {
    pmch->Clear();
    memDeleteTypedObject(pmch, mdTypeOf<CMechanism>());
  }
  en_hmech = nullptr;
  en_hbo = nullptr;
  if (CModelRenderable *pmr = en_hre.Get()) pmr->DeleteSubtree();
  en_hre = nullptr;
}

void CDebrisEntity::OnDelete(void) {
  if (CWorldInfoEntity *pwie = wldGetWorldInfo()) pwie->RemoveDebris(this);
  DestroyMechanismAndModel();
  SBaseEntity::OnDelete();
}

void CDebrisEntity::GetPlacement(QuatVect &qvPlacement) const {
  const CBody *pboRoot = en_hbo.Get();
  qvPlacement = pboRoot != nullptr ? pboRoot->GetAbsolutePlacement() : en_qvOriginalPlacement;
}

CModelRenderable *CDebrisEntity::GetModelRenderable(void) { return en_hre.Get(); }
CMechanism *CDebrisEntity::GetMechanism(void) { return en_hmech.Get(); }

// ---- to be built
void CDebrisEntity::OnBoot(void) { SBaseEntity::OnBoot(); }
void CDebrisEntity::OnShutDown(void) { SBaseEntity::OnShutDown(); }
void CDebrisEntity::OnRendered(CRenderable *) { en_bRenderedSinceLastCheck = TRUE; }
ENetBehavior CDebrisEntity::GetNetBehavior(void) const { return SBaseEntity::GetNetBehavior(); }
FLOAT CDebrisEntity::GetRelevantDistance(void) const { return SBaseEntity::GetRelevantDistance(); }
void CDebrisEntity::PrepareNetSync(void) {}
void CDebrisEntity::ApplyReceivedState(INDEX) {}
void CDebrisEntity::PreprocessDamage(CDamage &) {}

namespace {
constexpr SDeclMember _admDebrisProperties[] = {
  MD_MEMBER(CDebrisProperties, ep_pmcDebrisModel, mdByIndex(0)),
  MD_MEMBER(CDebrisProperties, ep_vLaunchVelocity, "Vector3f"),
  MD_MEMBER(CDebrisProperties, ep_vLaunchRotationEul, "Vector3f"),
  MD_MEMBER(CDebrisProperties, ep_fStretch, "FLOAT"),
  MD_MEMBER(CDebrisProperties, ep_fLifeTime, "FLOAT"),
  MD_MEMBER(CDebrisProperties, ep_dcCollision, "DebrisCollision"),
  MD_MEMBER(CDebrisProperties, ep_dtDebrisToughness, "DebrisToughness"),
  MD_MEMBER(CDebrisProperties, ep_hfxTrail, mdByIndex(1)),
  MD_MEMBER(CDebrisProperties, ep_bExplodeOnTimer, "BOOL"),
  MD_MEMBER(CDebrisProperties, ep_bIgnoreCollisionWithOwner, "BOOL"),
  MD_MEMBER(CDebrisProperties, ep_bEnableExplodingOnSubstitute, "BOOL"),
  MD_MEMBER(CDebrisProperties, ep_henOwner, mdByIndex(3)),
  MD_MEMBER(CDebrisProperties, ep_fMinDistanceToDisappear, "FLOAT"),
  MD_MEMBER(CDebrisProperties, ep_fGravityMultiplier, "FLOAT"),
  MD_MEMBER(CDebrisProperties, ep_pflpFastLightParams, mdByIndex(2)),
  MD_MEMBER(CDebrisProperties, ep_bNeverDisappears, "BOOL"),
  MD_MEMBER(CDebrisProperties, ep_bFleshDebris, "BOOL"),
};
constexpr SDeclMember _admDebrisEntity[] = {
  MD_MEMBER(CDebrisEntity, en_pmcDebrisModel, mdByIndex(0)),
  MD_MEMBER(CDebrisEntity, en_vLaunchVelocity, "Vector3f"),
  MD_MEMBER(CDebrisEntity, en_vLaunchRotationEul, "Vector3f"),
  MD_MEMBER(CDebrisEntity, en_fStretch, "FLOAT"),
  MD_MEMBER(CDebrisEntity, en_fLifeTime, "FLOAT"),
  MD_MEMBER(CDebrisEntity, en_dcCollision, "DebrisCollision"),
  MD_MEMBER(CDebrisEntity, en_dtDebrisToughness, "DebrisToughness"),
  MD_MEMBER(CDebrisEntity, en_hfxTrail, mdByIndex(1)),
  MD_MEMBER(CDebrisEntity, en_bExplodeOnTimer, "BOOL"),
  MD_MEMBER(CDebrisEntity, en_henOwner, mdByIndex(3)),
  MD_MEMBER(CDebrisEntity, en_bIgnoreCollisionWithOwner, "BOOL"),
  MD_MEMBER(CDebrisEntity, en_bEnableExplodingOnSubstitute, "BOOL"),
  MD_MEMBER(CDebrisEntity, en_bNeverDisappears, "BOOL"),
  MD_MEMBER(CDebrisEntity, en_pflpFastLightParams, mdByIndex(2)),
  MD_MEMBER(CDebrisEntity, en_bFleshDebris, "BOOL"),
  MD_MEMBER(CDebrisEntity, en_fMinDistanceToDisappear, "FLOAT"),
  MD_MEMBER(CDebrisEntity, en_fGravityMultiplier, "FLOAT"),
  MD_MEMBER(CDebrisEntity, en_qvOriginalPlacement, "QuatVect"),
  MD_MEMBER(CDebrisEntity, en_semStainEffectManager, "CStainEffectManager"),
};
constexpr SDeclRecord _adrDebrisEntity[] = {
  mdSmartPointerType(0, "Ptr<CModelConfiguration>", "CModelConfiguration"),
  mdSmartPointerType(1, "Ptr<CEffect>", "CEffect"),
  mdSmartPointerType(2, "Ptr<CFastLightParams>", "CFastLightParams"),
  mdHandleType(3, "Handle<CEntity>", "CEntity"),
  mdStruct<CDebrisProperties>("CDebrisProperties").Base("SBaseProperties").Members(_admDebrisProperties),
  mdStruct<CDebrisEntity>("CDebrisEntity").Base("SBaseEntity").Members(_admDebrisEntity),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/WorldObjects/DebrisEntity", _adrDebrisEntity);
