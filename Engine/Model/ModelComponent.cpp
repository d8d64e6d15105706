/*
 * Builds an entity's visible model from its owner's reflected properties and afterwards passes
 * hiding, placement and model changes on to it. Initialisation runs in a fixed order: settings go
 * into the component's fields, the renderable is made from those fields, then the shader modifiers
 * are cloned into its model instance. The renderable is the condition for hiding, showing, moving
 * and changing the model, which do nothing to either object without it; the mechanism is optional
 * and checked at each use. The mechanism is not created here, only driven and deleted. The tables
 * at the end register the class and its collision enumeration with reflection.
 */
#include "Engine/Model/ModelComponent.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Graphics/Shader/Args/ShaderModifier.h"
#include "Engine/Model/FindAttribute.h"
#include "Engine/Model/Instances/ModelDecalHolder.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Model/Meshes/Mesh.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/World/Properties/EntityProperties.h"
#include "Game/WorldObjects/StaticModels/StaticModelEntity.h"

CModelComponent::~CModelComponent() {
  if (mc_pmrModel != nullptr) obDeleteObject(mc_pmrModel);
  mc_pmrModel = nullptr;
  if (mc_pmchMechanism != nullptr) {
    // The renderable is gone: the mechanism must not reach for it while it
    // is torn down.
    mc_pmchMechanism->mch_pre = nullptr;
    mc_pmchMechanism->Clear();
    memDeleteTypedObject(mc_pmchMechanism, mdTypeOf<CMechanism>());
    mc_pmchMechanism = nullptr;
  }
  mc_strRenderingGroup.Clear();
  mc_pmcModel = nullptr;
}

CDataType *CModelComponent::mdGetDataType(void) const { return mdTypeOf<CModelComponent>(); }

namespace {

// The member of that name and type in the properties, or null.
template<class T> T *FindProperty(CBaseProperties *pbp, const char *strMember, const char *strType) {
  // strType must be the reflected name of T itself, since the result is handed back as a T
  // pointer.
  return mdFindAttribute<T>(pbp, strMember, mdFindDataTypeByName(strType));
}

// Leaves tOut alone when the property is missing, so the default from the class declaration
// stands: properties without ep_fCullDistance keep the cull distance at -1.
template<class T> void ReadProperty(CBaseProperties *pbp, const char *strMember, const char *strType, T &tOut) {
  if (const T *pt = FindProperty<T>(pbp, strMember, strType)) tOut = *pt;
}

}  // namespace

void CModelComponent::InitializeFromProperties(CBaseProperties *pbpOwner) {
  ReadProperties(pbpOwner);
  // Needs the settings already read: the renderable copies the fields once, and a field changed
  // later does not reach it by itself.
  CreateRenderable();
  // Without properties the entity still has a renderable around the empty model; only the
  // modifiers need an owner.
  if (pbpOwner == nullptr) return;
  const CShaderModifierList *psml =
    FindProperty<CShaderModifierList>(pbpOwner, "ep_smlModifiers", "CShaderModifierList");
  // Leaves before ObtainModifierList, so properties that bring no modifiers also leave the
  // instance's own list untouched.
  if (psml == nullptr || psml->Count() == 0 || mc_pmrModel->GetModelInstance() == nullptr) return;
  CShaderModifierList *psmlOwn = mc_pmrModel->GetModelInstance()->ObtainModifierList();
  psmlOwn->Clear();
  for (INDEX i = 0; i < psml->Count(); i++) {
    // Clones keep the instance's modifiers separate from those in the properties. Null entries are
    // dropped, so the indices can shift: {A, null, B} becomes {A, B}.
    if ((*psml)[i] != nullptr) psmlOwn->Add((*psml)[i]->Clone());
  }
}

// Refreshes mc_qvPlacement only; the renderable and the mechanism move through SetPlacement. The
// other settings are read at initialisation alone.
void CModelComponent::UpdateFromProperties(CBaseProperties *pbpOwner) { ReadPlacement(pbpOwner); }

void CModelComponent::ReadProperties(CBaseProperties *pbp) {
  // Keeps the address of the property, not its value, so that a model made below can be written
  // back through it.
  Ptr<CModelConfiguration> *ppmc =
    pbp != nullptr ? FindProperty<Ptr<CModelConfiguration>>(pbp, "ep_pmcModel", "Ptr<CModelConfiguration>") : nullptr;
  // A property that is present but null also overwrites the field, which then leads to the empty
  // model below.
  if (ppmc != nullptr) mc_pmcModel = ppmc->Get();
  if (mc_pmcModel.Get() == nullptr) {
    // Something must be shown and collided with: an empty model of its own.
    CModelConfiguration *pmcOwn = CModelConfiguration::CreateObject();
    mc_pmcModel = pmcOwn;
    pmcOwn->AddMesh(CMesh::CreateObject());
    // The properties and the component then name the same configuration, and a later read finds it
    // instead of making another.
    if (ppmc != nullptr) *ppmc = pmcOwn;
  }
  if (pbp == nullptr) return;
  ReadProperty(pbp, "ep_vStretch", "Vector3f", mc_vStretch);
  ReadProperty(pbp, "ep_fFadeLength", "FLOAT", mc_fFadeLength);
  ReadProperty(pbp, "ep_fMinDistance", "FLOAT", mc_fMinDistance);
  ReadProperty(pbp, "ep_fCullDistance", "FLOAT", mc_fCullDistance);
  ReadProperty(pbp, "ep_idMechanism", "IDENT", mc_idMechanism);
  ReadProperty(pbp, "ep_cltCollisionType", "CollisionType", mc_cltCollisionType);
  ReadProperty(pbp, "ep_bCreateKinematicBodyForMeshMechanism", "BOOL", mc_bCreateKinematicBodyForMeshMechanism);
  ReadProperty(pbp, "ep_bOcclusionCulling", "BOOL", mc_bOcclusionCulling);
  ReadPlacement(pbp);
}

// On FALSE mc_qvPlacement keeps its earlier value. With a parent the stored placement is relative:
// for a parent at (10,0,0) turned 180 degrees about Y, a child offset of (2,0,0) rotates to
// (-2,0,0) and ends at (8,0,0).
BOOL CModelComponent::ReadPlacement(CBaseProperties *pbp) {
  if (pbp == nullptr) return FALSE;
  const QuatVect *pqv = FindProperty<QuatVect>(pbp, "ep_qvPlacement", "QuatVect");
  if (pqv == nullptr) return FALSE;
  if (pbp->ep_pepParent == nullptr) {
    mc_qvPlacement = *pqv;
    return TRUE;
  }
  const QuatVect qvParent = pbp->ep_pepParent->GetAbsolutePlacement();
  const Quaternion q = qvParent.q * pqv->q;
  const FLOAT fLength = Length(q);
  // The product is brought back to unit length because rounding and unnormalised input would
  // otherwise scale whatever it rotates. A zero quaternion has no direction to keep and would
  // divide by zero, so it becomes the identity.
  mc_qvPlacement.q = fLength > 0.0f ? q * (1.0f / fLength) : Quaternion::Identity();
  mc_qvPlacement.v = qvParent.v + qvParent.q.Rotate(pqv->v);
  return TRUE;
}

void CModelComponent::CreateRenderable(void) {
  CModelRenderable *pmr = new (mdTypeOf<CModelRenderable>()) CModelRenderable;
  mc_pmrModel = pmr;
  pmr->SetModelConfiguration(mc_pmcModel.Get());
  pmr->SetStretch(mc_vStretch);
  pmr->mr_fFadeLength = mc_fFadeLength;
  pmr->mr_fMinDistance = mc_fMinDistance;
  pmr->mr_fMaxDistance = mc_fCullDistance;
  // Both branches write the flag, so the setting decides whatever state the renderable was
  // constructed with.
  if (mc_bOcclusionCulling) {
    pmr->as_ulFlags |= ASF_OCCLUSION_CULLING;
  } else {
    pmr->as_ulFlags &= ~ASF_OCCLUSION_CULLING;
  }
  pmr->as_penOwner = eco_penOwner;
  pmr->SetAbsolutePlacement(mc_qvPlacement);
  pmr->SetRenderingGroup(mc_strRenderingGroup);
  CModelConfiguration *pmc = mc_pmcModel.Get();
  const CDestructionHolder *pdh = pmc != nullptr ? pmc->mc_pdhDestructions.Get() : nullptr;
  // A missing destruction holder and one without configurations count the same: both put the model
  // on the architecture mirror level.
  pmr->re_mlMirrorLevel = pdh != nullptr && pdh->dh_cdcConfigs.Count() > 0 ? ML_DESTRUCTABLES : ML_ARCHITECTURE;
  if (mc_bStatic) pmr->as_ulFlags |= ASF_DYNAMIC_DECALS;
  // Comes last, so that the renderable is activated with its model, placement, group and flags
  // already in place.
  pmr->Activate();
}

CModelConfiguration *CModelComponent::GetModelConfiguration(void) const {
  return mc_pmrModel != nullptr ? mc_pmrModel->GetModelConfiguration() : nullptr;
}

BOOL CModelComponent::HasModel(void) const { return GetModelConfiguration() != nullptr; }

BOOL CModelComponent::IsHidden(void) const { return mc_pmrModel == nullptr || mc_pmrModel->IsHidden(); }

void CModelComponent::Hide(void) {
  if (mc_pmrModel == nullptr || mc_pmrModel->IsHidden()) return;
  mc_pmrModel->Hide();
  // The present layer is not saved here; mc_idCollisionTypeToRestore has to be filled when the
  // collision is set up, or Show has nothing right to give back.
  if (mc_pmchMechanism != nullptr) mc_pmchMechanism->SetCollisionType(IDENT(MC_HIDDEN_COLLISION_TYPE));
}

void CModelComponent::Show(void) {
  if (mc_pmrModel == nullptr || !mc_pmrModel->IsHidden()) return;
  mc_pmrModel->Show();
  if (mc_pmchMechanism != nullptr) mc_pmchMechanism->SetCollisionType(mc_idCollisionTypeToRestore);
}

void CModelComponent::SetStretch(const Vector3f &vStretch) {
  // Stored even without a renderable, so that CreateRenderable can use it, though an ep_vStretch
  // property read at initialisation replaces it. The mechanism is not told of the new stretch.
  mc_vStretch = vStretch;
  if (mc_pmrModel != nullptr) mc_pmrModel->SetStretch(vStretch);
}

QuatVect CModelComponent::GetPlacement(void) const {
  return mc_pmrModel != nullptr ? mc_pmrModel->GetAbsolutePlacement() : QuatVect::Identity();
}

void CModelComponent::SetPlacement(const QuatVect &qvPlacement) {
  if (mc_pmrModel == nullptr) return;
  if (mc_pmchMechanism != nullptr) mc_pmchMechanism->SetPlacement(qvPlacement, 0);
  mc_pmrModel->SetAbsolutePlacement(qvPlacement);
}

Box3f CModelComponent::GetBoundingBox(void) const {
  // With a mechanism its answer is final: a box it leaves empty does not fall back to the
  // renderable's.
  if (mc_pmchMechanism != nullptr) {
    Box3f box = Box3f::Empty();
    mc_pmchMechanism->GetBoundingBox(box);
    return box;
  }
  if (mc_pmrModel != nullptr) return mc_pmrModel->GetBoundingBox();
  return Box3f::Empty();
}

CAspect *CModelComponent::GetMechanismPartAspect(const IDENT &idPart) const {
  if (mc_pmchMechanism != nullptr && mc_pmchMechanism->GetPartCount() > 0) {
    // The empty name takes part 0 without a lookup. A negative index means an unknown name and
    // falls through to the renderable, which may itself be null.
    const INDEX iPart = idPart.IsEmpty() ? 0 : mc_pmchMechanism->GetPartIndex(idPart);
    if (iPart >= 0) {
      CAspect *pas = mc_pmchMechanism->GetPartAspect(iPart);
      if (pas != nullptr) return pas;
    }
  }
  return mc_pmrModel;
}

void CModelComponent::CollectAspects(CDynamicContainer<CAspect> &caAspects) const {
  if (mc_pmrModel != nullptr) caAspects.Add(mc_pmrModel);
  if (mc_pmchMechanism != nullptr) mc_pmchMechanism->CollectPartAspects(caAspects);
}

void CModelComponent::ChangeToModel(CModelConfiguration *pmc) {
  if (mc_pmrModel == nullptr) {
    conInfo("CModelComponent::ChangeToModel() Can't change to the given model because renderable doesn't exist.\n");
    return;
  }
  // mc_pmcModel keeps the configured model, so it and GetModelConfiguration may differ from here
  // on. That difference is how the decal test below recognises a return to the component's own
  // model.
  mc_pmrModel->SetModelConfiguration(pmc);
  CModelConfiguration *pmcOwn = mc_pmcModel.Get();
  if (pmcOwn != nullptr && pmcOwn != pmc) {
    CModelInstance *pmi = mc_pmrModel->GetModelInstance();
    // The guard is given the bad case and answers whether it holds, so the negation means that an
    // instance exists.
    if (!CODEGUARD_CHECK(pmi == nullptr)) mdlClearModelDecals(pmi);
  }
  CStaticModelEntity::OnModelChanged(this);
}

// A value added to CollisionType needs a row here too, or reflection has no name for it.
static constexpr SDeclEnumEntry _adeeCollisionType[] = {
  {CT_NO_COLLISION, "CT_NO_COLLISION", "No collision"},
  {CT_NORMAL_COLLISION, "CT_NORMAL_COLLISION", "Normal collision"},
  {CT_SHOOTABLE_GHOST, "CT_SHOOTABLE_GHOST", "Shootable ghost"},
  {CT_SHOOT_TROUGH_SOLID, "CT_SHOOT_TROUGH_SOLID", "Shoot trough solid"},
  {CT_BLOCK_CHARACTERS, "CT_BLOCK_CHARACTERS", "Block characters"},
  {CT_BLOCK_PLAYER, "CT_BLOCK_PLAYER", "Block player"},
  {CT_BREAK_ON_TOUCH, "CT_BREAK_ON_TOUCH", "Break on touch"},
  {CT_GHOST_EFFECTOR, "CT_GHOST_EFFECTOR", "Ghost effector"},
};
// ReadProperties looks up "CollisionType" by this very string, so the two spellings have to stay
// equal.
static constexpr SDeclRecord _adrModelComponent[] = {
  mdEnum<CollisionType>("CollisionType", _adeeCollisionType),
  mdStruct<CModelComponent>("CModelComponent").Base("CEntityComponent"),
};
MD_DECLARE_BLOCK("Engine", "Model/ModelComponent", _adrModelComponent);
