#include "Engine/Rendering/Renderables/ModelRenderableEnvelopeProvider.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CModelRenderableEnvelopeProvider::mdGetDataType(void) const {
  return mdTypeOf<CModelRenderableEnvelopeProvider>();
}

CEnvelopeProvider *CModelRenderableEnvelopeProvider::Target(void) const {
  if (mrep_pmrRenderable == nullptr) return nullptr;
  CModelInstance *pmi = mrep_pmrRenderable->GetModelInstance();
  return pmi != nullptr ? pmi->mi_pmepEnvProvider : nullptr;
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

static constexpr SDeclRecord _adrModelRenderableEnvelopeProvider[] = {
  mdStruct<CModelRenderableEnvelopeProvider>("CModelRenderableEnvelopeProvider").Base("CEnvelopeProvider"),
};
MD_DECLARE_BLOCK("Engine", "Rendering/ModelRenderableEnvelopeProvider", _adrModelRenderableEnvelopeProvider);
