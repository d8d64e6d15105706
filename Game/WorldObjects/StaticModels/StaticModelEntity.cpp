#include "Game/WorldObjects/StaticModels/StaticModelEntity.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Format/FormatArgs.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Model/Animation/AnimationComponent.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/World/Aspects/Aspect.h"
#include "Engine/World/Aspects/ParentingComponent.h"

CStaticModelProperties::~CStaticModelProperties() = default;

CStaticModelEntity::~CStaticModelEntity() { OnDelete(); }

void CStaticModelEntity::OnCreate(CEntityProperties *pep) {
  SBaseEntity::OnCreate(pep);
  CStaticModelProperties *psmp = dynamic_cast<CStaticModelProperties *>(pep);
  if (psmp != nullptr) {
    en_cltCollisionType = psmp->ep_cltCollisionType;
    en_idMechanism = psmp->ep_idMechanism;
    en_bControlByMacro = psmp->ep_bControlByMacro;
  }
  en_pecoParenting = new (mdTypeOf<CParentingComponent>()) CParentingComponent;
  en_pecoParenting->SetOwner(this);
  en_pecoParenting->InitializeFromProperties(psmp);
  en_pecoModel = new (mdTypeOf<CModelComponent>()) CModelComponent;
  en_pecoModel->SetOwner(this);
  en_pecoModel->mc_bStatic = TRUE;
  if (psmp != nullptr) en_pecoModel->mc_strRenderingGroup = psmp->ep_strCustomVisSectors;
  en_pecoModel->InitializeFromProperties(psmp);
  en_pecoAnimation = new (mdTypeOf<CAnimationComponent>()) CAnimationComponent;
  en_pecoAnimation->SetOwner(this);
  en_pecoAnimation->InitializeFromProperties(psmp);
  SetupCollision(en_pecoModel, GetCollisionLayerName(en_cltCollisionType));
  CModelRenderable *pmr = GetModelRenderable();
  if (pmr != nullptr && pmr->GetModelConfiguration() != nullptr) mdlCreateModelAddonData(pmr, en_cbmadAddonData);
}

void CStaticModelEntity::OnDelete(void) {
  // The event sounds hang on the model's renderable: they go before it.
  DeleteAnimEventsData();
  // The addons' effects hang on the model's renderable too.
  mdlDestroyModelAddonData(en_cbmadAddonData);
  if (en_pecoAnimation != nullptr) {
    obDeleteObject(en_pecoAnimation);
    en_pecoAnimation = nullptr;
  }
  // The model component first: its mechanism may hang on the parent
  // through the parenting component.
  if (en_pecoModel != nullptr) {
    RemoveMechanism(en_pecoModel);
    obDeleteObject(en_pecoModel);
    en_pecoModel = nullptr;
  }
  if (en_pecoParenting != nullptr) {
    obDeleteObject(en_pecoParenting);
    en_pecoParenting = nullptr;
  }
  SBaseEntity::OnDelete();
}

void CStaticModelEntity::SetPlacement(const QuatVect &qvPlacement) {
  if (en_pecoModel != nullptr) en_pecoModel->SetPlacement(qvPlacement);
}

void CStaticModelEntity::GetPlacement(QuatVect &qvPlacement) const {
  qvPlacement = en_pecoModel != nullptr ? en_pecoModel->GetPlacement() : QuatVect::Identity();
}

void CStaticModelEntity::GetBoundingBox(Box3f &boxBounds) const {
  boxBounds = en_pecoModel != nullptr ? en_pecoModel->GetBoundingBox() : Box3f::Empty();
}

CAspect *CStaticModelEntity::GetAspect(const IDENT &idName) {
  return en_pecoModel != nullptr ? en_pecoModel->GetMechanismPartAspect(idName) : nullptr;
}

void CStaticModelEntity::CollectAspects(CDynamicContainer<CAspect> &caAspects) {
  if (en_pecoModel != nullptr) en_pecoModel->CollectAspects(caAspects);
}

CModelRenderable *CStaticModelEntity::GetModelRenderable(void) {
  return en_pecoModel != nullptr ? en_pecoModel->mc_pmrModel : nullptr;
}

CMechanism *CStaticModelEntity::GetMechanism(void) {
  return en_pecoModel != nullptr ? en_pecoModel->mc_pmchMechanism : nullptr;
}

IDENT CStaticModelEntity::GetCollisionLayerName(CollisionType clt) {
  static const char *const astrLayers[] = {"",           "solid",          "shootable_ghost", "shoot_trough_solid",
                                           "block_characters", "block_player", "break_on_touch", "ghost_effector"};
  if (clt <= CT_NO_COLLISION || clt > CT_GHOST_EFFECTOR) return IDENT();
  return IDENT(astrLayers[clt]);
}

namespace {

// The owner's parenting component, or null.
CParentingComponent *FindParenting(CModelComponent *pmc) {
  CEntity *pen = pmc->eco_penOwner;
  if (pen == nullptr) return nullptr;
  return static_cast<CParentingComponent *>(pen->FindComponent(mdTypeOf<CParentingComponent>()));
}

BOOL HasLiveParent(const CParentingComponent *ppc) { return ppc != nullptr && ppc->eco_henParent.Get() != nullptr; }

}  // namespace

void CStaticModelEntity::SetupCollision(CModelComponent *pmc, const IDENT &idCollisionType) {
  if (pmc == nullptr || pmc->mc_cltCollisionType == CT_NO_COLLISION) return;
  CModelRenderable *pmr = pmc->mc_pmrModel;
  CModelConfiguration *pmcShown = pmr != nullptr ? pmr->GetModelConfiguration() : nullptr;
  if (pmcShown == nullptr) return;
  pmc->mc_idCollisionTypeToRestore = idCollisionType;
  RemoveMechanism(pmc);

  const IDENT &idMechanism = pmc->mc_idMechanism;
  const BOOL bShownHasIt = !idMechanism.IsEmpty() && pmcShown->HasMechanism(idMechanism);
  CModelConfiguration *pmcOwn = pmc->mc_pmcModel.Get();
  if (!idMechanism.IsEmpty() && !bShownHasIt && pmcOwn != nullptr && pmcOwn->HasMechanism(idMechanism)) {
    conInfo("StaticModelEntity::SetupCollision(): Model %1 doesn't have required mechanism: %2.\n",
            fmtOption(pmcShown->GetFileName(), "q"), fmtOption(CString(idMechanism.GetName()), "q"));
    return;
  }

  CMechanism *pmch = new (mdTypeOf<CMechanism>()) CMechanism;
  if (bShownHasIt) {
    pmch->CreateFromModel(idMechanism, pmr);
  } else {
    pmch->CreateFromModelHull(pmr, pmc->mc_bCreateKinematicBodyForMeshMechanism);
  }
  pmc->mc_pmchMechanism = pmch;

  CParentingComponent *ppc = FindParenting(pmc);
  if (HasLiveParent(ppc) && pmch->GetPartCount() > 0) {
    ppc->eco_pasAttachedAspect = pmch->GetPartAspect(0);
    ppc->Attach();
  }
  pmch->SetCollisionType(pmc->mc_idCollisionTypeToRestore);
  pmch->SetPlacement(pmc->GetPlacement(), 0);
}

void CStaticModelEntity::RemoveMechanism(CModelComponent *pmc) {
  if (pmc == nullptr) return;
  CParentingComponent *ppc = FindParenting(pmc);
  if (ppc != nullptr && ppc->eco_pasAttachedAspect != nullptr) {
    if (HasLiveParent(ppc)) ppc->eco_pasAttachedAspect->SetParent(nullptr);
    ppc->eco_pasAttachedAspect = nullptr;
  }
  CMechanism *pmch = pmc->mc_pmchMechanism;
  if (pmch == nullptr) return;
  pmc->mc_pmchMechanism = nullptr;
  pmch->Clear();
  memDeleteTypedObject(pmch, mdTypeOf<CMechanism>());
}

