/*
 * Builds the arrow as a small tree: the shaft hangs under the root at the field's position and
 * rotation, and each head hangs under its shaft. Head directions are worked out in the root's
 * frame first and then converted into the shaft's, so moving or turning a shaft carries its heads
 * along. Nothing here activates the shapes; that is left to the caller.
 */
#include "Debug/Editor/WindFieldShapes.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Numeric/Constants.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/Rendering/Renderables/Simple/PrimitiveRenderable.h"

namespace {

Quaternion WfsRotationOfDegrees(const Vector3f &vAnglesDeg) {
  const FLOAT fToRad = MTH_PI / 180.0f;
  return mthAnglesToQuaternion(vAnglesDeg * fToRad);
}

CEditorPrimitiveRenderable *WfsNewShape(INDEX iKind, const Vector3f &vSize, CAspect *pasParent,
                                        const QuatVect &qvRelative) {
  CEditorPrimitiveRenderable *pre = new (mdTypeOf<CEditorPrimitiveRenderable>()) CEditorPrimitiveRenderable;
  pre->SetShape(iKind, vSize);
  pre->SetColor(WFS_COLOR);
  pre->SetParent(pasParent);
  pre->SetRelativePlacement(qvRelative);
  return pre;
}

// A head turned by the angles, 0.35s along its own up axis from the
// position, placed relative to the shaft (which stands at the position
// turned by qShaft).
void WfsAddHead(CEditorPrimitiveRenderable *preShaft, const Quaternion &qShaft, FLOAT fRadius, FLOAT fStrength,
                const Vector3f &vAnglesDeg) {
  const Quaternion qHead = WfsRotationOfDegrees(vAnglesDeg);
  // The factor 0.35 is half the shaft's length (0.2) plus half the head's (0.15). At strength 5
  // the offset is 1 + 0.75 = 1.75 long.
  const Vector3f vOffset = qHead.Rotate(Vector3f(0, 1, 0)) * (0.35f * fStrength);
  const Quaternion qToShaft = qShaft.Conjugate();
  // The conjugate undoes the shaft's rotation, which holds only for a unit quaternion. A head with
  // the shaft's own angles gets no relative rotation and, at strength 5, the offset (0, 1.75, 0).
  const QuatVect qvRelative(Normalize(qToShaft * qHead), qToShaft.Rotate(vOffset));
  WfsNewShape(PRT_CONE, Vector3f(2.6f * fRadius, 0.3f * fStrength, 2.6f * fRadius), preShaft, qvRelative);
}

}  // namespace

CEditorPrimitiveRenderable *dbgAddWindFieldArrow(CPrimitiveRenderable *preRoot, FLOAT fRadius, FLOAT fStrength,
                                                 const Vector3f &vAnglesDeg, const Vector3f &vPosition, BOOL bTwoWay) {
  const Quaternion q = WfsRotationOfDegrees(vAnglesDeg);
  CEditorPrimitiveRenderable *preShaft = WfsNewShape(
    PRT_CYLINDER, Vector3f(2.0f * fRadius, 0.4f * fStrength, 2.0f * fRadius), preRoot, QuatVect(q, vPosition));
  WfsAddHead(preShaft, q, fRadius, fStrength, vAnglesDeg);
  // The half turn reverses the head's up axis, and the offset follows that axis, so this head
  // lands at the shaft's opposite end.
  if (bTwoWay) WfsAddHead(preShaft, q, fRadius, fStrength, vAnglesDeg + Vector3f(0, 0, 180.0f));
  return preShaft;
}

CPrimitiveRenderable *dbgMakeWindFieldShapes(FLOAT fRadius, FLOAT fStrength, const Vector3f &vAnglesDeg,
                                             const Vector3f &vPosition, BOOL bTwoWay) {
  CPrimitiveRenderable *preRoot = new (mdTypeOf<CPrimitiveRenderable>()) CPrimitiveRenderable;
  // Only a frame for the shapes: an ordinary primitive would be drawn in play.
  preRoot->Hide();
  dbgAddWindFieldArrow(preRoot, fRadius, fStrength, vAnglesDeg, vPosition, bTwoWay);
  return preRoot;
}
