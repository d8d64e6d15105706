/*
 * Allocates planar and environment mirrors, gives them new canvas textures, flags them ownerless
 * and places them without activating them. A planar mirror is turned by a rotation worked out from
 * its surface normal, while an environment mirror keeps the identity rotation.
 */
#include "Engine/Rendering/Tests/Support/TestMirrors.h"
#include "Engine/Graphics/Texture/Kinds/CanvasTexture.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <cmath>

// Local -z along the normal, local +y as near to up as the normal allows.
static Quaternion FacingRotation(const Vector3f &vNormal) {
  const Vector3f vZ = Normalize(-vNormal);
  // Within about 8 degrees of vertical the cross product with world up gets too short to normalize
  // well, so -z serves as up. A mirror with normal (0, 1, 0) then has its local +y along world -z.
  const Vector3f vUp = std::fabs(vZ.y) > 0.99f ? Vector3f(0, 0, -1) : Vector3f(0, 1, 0);
  const Vector3f vX = Normalize(Cross(vUp, vZ));
  // Already of unit length, since vZ and vX are perpendicular unit vectors.
  const Vector3f vY = Cross(vZ, vX);
  return mthMatrixToQuaternion(Matrix33f::FromColumns(vX, vY, vZ));
}

CMirrorRenderable *tstCreateMirror(const Vector3f &vPosition, const Vector3f &vNormal, FLOAT fWidth, FLOAT fHeight,
                                   BOOL bRefraction) {
  CMirrorRenderable *pmr = new (mdTypeOf<CMirrorRenderable>()) CMirrorRenderable;
  pmr->mr_vSize = Vector3f(fWidth, fHeight, 0.0f);
  pmr->mr_ptxReflection = new (mdTypeOf<CCanvasTexture>()) CCanvasTexture;
  if (bRefraction) pmr->mr_ptxRefraction = new (mdTypeOf<CCanvasTexture>()) CCanvasTexture;
  pmr->mr_fReflectionQuality = 1.0f;
  pmr->mr_fMaxDistance = 1000.0f;
  pmr->as_ulFlags |= ASF_OWNERLESS;
  pmr->SetAbsolutePlacement(QuatVect(FacingRotation(vNormal), vPosition));
  return pmr;
}

CEnvMirrorRenderable *tstCreateEnvMirror(const Vector3f &vPosition, PIX pixEdgeSize) {
  CEnvMirrorRenderable *pem = new (mdTypeOf<CEnvMirrorRenderable>()) CEnvMirrorRenderable;
  pem->mr_ptxReflection = new (mdTypeOf<CCanvasTexture>()) CCanvasTexture;
  pem->mr_pixEdgeSize = pixEdgeSize;
  pem->as_ulFlags |= ASF_OWNERLESS;
  pem->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), vPosition));
  return pem;
}
