#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Declare/Declare.h"

BOOL CModelRenderable::GetAttachmentPlacement(const IDENT &idAttachment, Matrix34f &mPlacement, BOOL bAbsolute) const {
  QuatVect qvRelative;
  if (mr_pmiModel == nullptr || !mr_pmiModel->GetAttachmentPlacement(idAttachment, qvRelative)) return FALSE;
  mPlacement = (bAbsolute ? as_qvAbsPlacement * qvRelative : qvRelative).ToMatrix();
  return TRUE;
}

CDataType *CModelRenderable::mdGetDataType(void) const { return mdTypeOf<CModelRenderable>(); }

CModelRenderable::~CModelRenderable() {
  if (mr_pmiModel == mr_pmiOwnModel) mr_pmiModel = nullptr;
  memDeleteTypedObject(mr_pmiOwnModel, mdTypeOf<CModelInstance>());
}

void CModelRenderable::SetModelConfiguration(CModelConfiguration *pmc) {
  if (mr_pmiOwnModel == nullptr) mr_pmiOwnModel = new (mdTypeOf<CModelInstance>()) CModelInstance;
  mr_pmiOwnModel->mi_pmcConfiguration = pmc;
  mr_pmiModel = mr_pmiOwnModel;
}

static constexpr SDeclRecord _adrModelRenderable[] = {
  mdStruct<CModelRenderable>("CModelRenderable").Base("CAspect"),
};
MD_DECLARE_BLOCK("Engine", "Rendering/ModelRenderable", _adrModelRenderable);
