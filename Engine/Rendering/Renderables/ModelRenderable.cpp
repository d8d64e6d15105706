#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <algorithm>

BOOL CModelRenderable::GetAttachmentPlacement(const IDENT &idAttachment, Matrix34f &mPlacement, BOOL bAbsolute) const {
  QuatVect qvRelative;
  if (mr_pmiModel == nullptr || !mr_pmiModel->GetAttachmentPlacement(idAttachment, qvRelative)) return FALSE;
  mPlacement = (bAbsolute ? as_qvAbsPlacement * qvRelative : qvRelative).ToMatrix();
  return TRUE;
}

Box3f CModelRenderable::GetBoundingBox(void) const {
  if (mr_pmiModel == nullptr) return Box3f::Empty();
  const Box3f box = mr_pmiModel->GetBoundingBox();
  if (box.IsEmpty()) return box;
  const Vector3f v0(box.x0 * mr_vStretch.x, box.y0 * mr_vStretch.y, box.z0 * mr_vStretch.z);
  const Vector3f v1(box.x1 * mr_vStretch.x, box.y1 * mr_vStretch.y, box.z1 * mr_vStretch.z);
  // A negative stretch mirrors the box.
  return Box3f(std::min(v0.x, v1.x), std::min(v0.y, v1.y), std::min(v0.z, v1.z), std::max(v0.x, v1.x),
               std::max(v0.y, v1.y), std::max(v0.z, v1.z));
}

CDataType *CModelRenderable::mdGetDataType(void) const { return mdTypeOf<CModelRenderable>(); }

static constexpr SDeclRecord _adrModelRenderable[] = {
  mdStruct<CModelRenderable>("CModelRenderable").Base("CRenderable"),
};
MD_DECLARE_BLOCK("Engine", "Rendering/ModelRenderable", _adrModelRenderable);
