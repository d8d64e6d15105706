/*
 * Keeps the placement and world-space box of one object in file-wide state. Each call of the
 * setter replaces both, and readers get a copy of the latest box, so the setter must run before an
 * object's box is read.
 */
#include "Engine/Graphics/ShaderObjectBox.h"

static Matrix34f sha_mObjectPlacement = Matrix34f::Identity();
static OBox3f sha_obObjectBox(Matrix34f::Identity(), Vector3f(0, 0, 0));

void shaSetObjectPlacement(const Matrix34f &mPlacement, const Box3f &boxObject) {
  sha_mObjectPlacement = mPlacement;
  const Vector3f vCentre((boxObject.x0 + boxObject.x1) * 0.5f, (boxObject.y0 + boxObject.y1) * 0.5f,
                         (boxObject.z0 + boxObject.z1) * 0.5f);
  const Vector3f vHalf((boxObject.x1 - boxObject.x0) * 0.5f, (boxObject.y1 - boxObject.y0) * 0.5f,
                       (boxObject.z1 - boxObject.z0) * 0.5f);
  sha_obObjectBox = OBox3f(Matrix34f(mPlacement.Rotation(), mPlacement.TransformPoint(vCentre)), vHalf);
}

OBox3f &shaGetObjectBox(OBox3f &obBox) {
  obBox = sha_obObjectBox;
  return obBox;
}
