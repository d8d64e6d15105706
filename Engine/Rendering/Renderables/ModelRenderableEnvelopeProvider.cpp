/*
 * Lets the model inside a renderable be edited and animated in world space by wrapping the
 * envelope provider of its model instance. Calls look up that inner provider through the owning
 * renderable and forward to it, so nothing about the model is stored here. The inner provider
 * works in the model's space; the owner's absolute placement is put on or taken off where target
 * placements cross between the two spaces. When there is no inner provider, calls fall back to
 * null, identity, an empty box, no action or the base class's answer.
 */
#include "Engine/Rendering/Renderables/ModelRenderableEnvelopeProvider.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Model/Instances/ModelEnvelopeProvider.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Base/Math/Algebra/Inverse.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CModelRenderableEnvelopeProvider::mdGetDataType(void) const {
  return mdTypeOf<CModelRenderableEnvelopeProvider>();
}

// Looked up anew on every call rather than kept, so a changed model instance is followed at once.
// Null is a normal result, for a missing owner or instance, and callers here test for it.
CModelEnvelopeProvider *CModelRenderableEnvelopeProvider::Target(void) const {
  if (mrep_pmrOwner == nullptr) return nullptr;
  CModelInstance *pmi = mrep_pmrOwner->GetModelInstance();
  return pmi != nullptr ? pmi->GetEnvelopeProvider() : nullptr;
}

// Without an owner the identity makes model space and absolute space coincide, so the conversions
// below still work.
Matrix34f CModelRenderableEnvelopeProvider::OwnerPlacement(void) const {
  return mrep_pmrOwner != nullptr ? mrep_pmrOwner->as_qvAbsPlacement.ToMatrix() : Matrix34f::Identity();
}

// While the flag is set, the renderable's CollectRenderCommands adds no occlusion test to its
// command.
void CModelRenderableEnvelopeProvider::SetEditMode(BOOL bOn) {
  if (mrep_pmrOwner == nullptr) return;
  if (bOn) {
    mrep_pmrOwner->as_ulFlags |= ASF_IN_EDIT_MODE;
  } else {
    // The cast comes before the complement so that the mask is formed in ULONG and the other flags
    // survive.
    mrep_pmrOwner->as_ulFlags &= ~(ULONG)ASF_IN_EDIT_MODE;
  }
}

CAnimHost *CModelRenderableEnvelopeProvider::GetAnimHost(void) {
  CEnvelopeProvider *pep = Target();
  return pep != nullptr ? pep->GetAnimHost() : nullptr;
}

CAnimQueue *CModelRenderableEnvelopeProvider::GetAnimQueue(void) {
  CEnvelopeProvider *pep = Target();
  return pep != nullptr ? pep->GetAnimQueue() : nullptr;
}

// Without a target the caller's array is left as it was, not cleared.
void CModelRenderableEnvelopeProvider::CollectEnvelopeTargets(CStaticStackArray<CEnvelopeTarget> &aetTargets) {
  if (CEnvelopeProvider *pep = Target()) pep->CollectEnvelopeTargets(aetTargets);
}

void CModelRenderableEnvelopeProvider::CollectChannelDefaults(const IDENT &idTarget,
                                                              CStaticStackArray<CChannelDefault> &acdDefaults) {
  if (CEnvelopeProvider *pep = Target()) pep->CollectChannelDefaults(idTarget, acdDefaults);
}

Matrix34f CModelRenderableEnvelopeProvider::GetTargetAbsPlacement(const IDENT &idTarget) {
  CEnvelopeProvider *pep = Target();
  // What the inner provider calls absolute is relative to the model here. With an unrotated owner
  // at x = 10 and a target at x = 2 in the model, the product gives x = 12.
  const Matrix34f mInModel = pep != nullptr ? pep->GetTargetAbsPlacement(idTarget) : Matrix34f::Identity();
  return OwnerPlacement() * mInModel;
}

Matrix34f CModelRenderableEnvelopeProvider::TargetAbsoluteToRelative(const IDENT &idTarget,
                                                                     const Matrix34f &mAbsolute) {
  // The reverse of GetTargetAbsPlacement: the owner's placement comes off first, then the inner
  // provider makes the rest relative to the target. For an unrotated owner at x = 10, an absolute
  // x = 12 is passed on as x = 2. The inverse relies on the placement being rigid; stretch is held
  // by the model instance, not by this matrix.
  const Matrix34f mInModel = mthInvertRigidMatrix(OwnerPlacement()) * mAbsolute;
  CEnvelopeProvider *pep = Target();
  return pep != nullptr ? pep->TargetAbsoluteToRelative(idTarget, mInModel) : mInModel;
}

// Answered from the owner alone; the inner provider is not asked.
Matrix34f CModelRenderableEnvelopeProvider::GetProviderAbsPlacement(void) { return OwnerPlacement(); }

// The box is returned as the inner provider gives it, without the owner's placement.
Box3f CModelRenderableEnvelopeProvider::GetTargetBBox(const IDENT &idTarget) {
  CEnvelopeProvider *pep = Target();
  return pep != nullptr ? pep->GetTargetBBox(idTarget) : Box3f::Empty();
}

// The placement is handed on unchanged, so the owner's placement is not applied here.
void CModelRenderableEnvelopeProvider::RenderTarget(const Matrix34f &mPlacement, const IDENT &idTarget,
                                                    BOOL bSelected, BOOL bActive) {
  if (CEnvelopeProvider *pep = Target()) pep->RenderTarget(mPlacement, idTarget, bSelected, bActive);
}

CObject *CModelRenderableEnvelopeProvider::GetProvidedObject(void) {
  CEnvelopeProvider *pep = Target();
  return pep != nullptr ? pep->GetProvidedObject() : nullptr;
}

CDataType *CModelRenderableEnvelopeProvider::GetProvidedObjectType(void) {
  CEnvelopeProvider *pep = Target();
  return pep != nullptr ? pep->GetProvidedObjectType() : nullptr;
}

void CModelRenderableEnvelopeProvider::CollectChannels(CStaticStackArray<SEnvelopeChannel> &aecChannels) {
  if (CEnvelopeProvider *pep = Target()) pep->CollectChannels(aecChannels);
}

void CModelRenderableEnvelopeProvider::CollectSubChannels(ULONG ulChannelKey,
                                                          CStaticStackArray<SEnvelopeChannel> &aecSubChannels) {
  if (CEnvelopeProvider *pep = Target()) pep->CollectSubChannels(ulChannelKey, aecSubChannels);
}

// From here on the fallback is the base class. The qualified name is needed, since a plain call
// would enter this same method again without end.
Matrix34f CModelRenderableEnvelopeProvider::GetCurrentPlacement(void) {
  CEnvelopeProvider *pep = Target();
  return pep != nullptr ? pep->GetCurrentPlacement() : CEnvelopeProvider::GetCurrentPlacement();
}

Matrix34f CModelRenderableEnvelopeProvider::GetPlacementFor(const Matrix34f &mPlacement) {
  CEnvelopeProvider *pep = Target();
  return pep != nullptr ? pep->GetPlacementFor(mPlacement) : CEnvelopeProvider::GetPlacementFor(mPlacement);
}

Matrix34f CModelRenderableEnvelopeProvider::GetStoredPlacement(void) {
  CEnvelopeProvider *pep = Target();
  return pep != nullptr ? pep->GetStoredPlacement() : CEnvelopeProvider::GetStoredPlacement();
}

Box3f CModelRenderableEnvelopeProvider::GetBoundingBox(void) {
  CEnvelopeProvider *pep = Target();
  return pep != nullptr ? pep->GetBoundingBox() : CEnvelopeProvider::GetBoundingBox();
}

IDENT CModelRenderableEnvelopeProvider::GetChannelName(ULONG ulChannelKey) {
  CEnvelopeProvider *pep = Target();
  return pep != nullptr ? pep->GetChannelName(ulChannelKey) : CEnvelopeProvider::GetChannelName(ulChannelKey);
}

void CModelRenderableEnvelopeProvider::RenderBox(const Matrix34f &mPlacement, BOOL bRender) {
  CEnvelopeProvider *pep = Target();
  if (pep != nullptr) {
    pep->RenderBox(mPlacement, bRender);
  } else {
    CEnvelopeProvider::RenderBox(mPlacement, bRender);
  }
}

BOOL CModelRenderableEnvelopeProvider::RayHitsBox(const Matrix34f &mPlacement, const Ray3f &ray) {
  CEnvelopeProvider *pep = Target();
  return pep != nullptr ? pep->RayHitsBox(mPlacement, ray) : CEnvelopeProvider::RayHitsBox(mPlacement, ray);
}

// The owner is a back pointer: the renderable owns this provider, not the other way round, so the
// pointer is flagged to stay out of saving and copying.
static constexpr SDeclMember _admModelRenderableEnvelopeProvider[] = {
  MD_MEMBER(CModelRenderableEnvelopeProvider, mrep_pmrOwner, mdByIndex(0)).Alias("1").Flags(MDF_NOTSAVEDORCOPIED),
};
// The member table refers to its type by index 0, the pointer record here; a record inserted
// before it would shift that reference.
static constexpr SDeclRecord _adrModelRenderableEnvelopeProvider[] = {
  mdPointerType(0, "CModelRenderable*", "CModelRenderable"),
  mdStruct<CModelRenderableEnvelopeProvider>("CModelRenderableEnvelopeProvider").Base("CEnvelopeProvider")
    .Members(_admModelRenderableEnvelopeProvider),
};
MD_DECLARE_BLOCK("Engine", "Rendering/ModelRenderableEnvelopeProvider", _adrModelRenderableEnvelopeProvider);
