#include "Engine/Rendering/Renderables/EditorPickRay.h"
#include "Engine/Physics/Hulls/PrimitiveDesc.h"
#include "Engine/Rendering/Renderables/Renderable.h"

SEditorPickRay renEditorPickRay;
FLOAT &ren_fPickMinDistance = renEditorPickRay.epr_fMinDistance;
FLOAT &ren_fPickBestDistance = renEditorPickRay.epr_fNearest;

BOOL renAcceptPickHit(FLOAT fDistance) {
  SEditorPickRay &epr = renEditorPickRay;
  // Written so that a NaN distance never counts.
  if (!(fDistance > epr.epr_fMinDistance && fDistance < epr.epr_fNearest)) return FALSE;
  epr.epr_fNearest = fDistance;
  return TRUE;
}

FLOAT renTestPickRayOnShape(const QuatVect &qvPlacement, const CPrimitiveDesc &pd) {
  SEditorPickRay &epr = renEditorPickRay;
  // The placement is rigid: distances along the ray stay those of world space.
  const Quaternion qInverse = qvPlacement.q.Conjugate();
  const Vector3f vOrigin = qInverse.Rotate(epr.epr_vOrigin - qvPlacement.v);
  const Vector3f vDirection = qInverse.Rotate(epr.epr_vDirection);
  const Box1f boxHit = pd.IntersectRay(vOrigin, vDirection);
  if (boxHit.x0 > boxHit.x1) return 0.0f;
  // The first crossing past the minimum distance.
  FLOAT fHit = boxHit.x0 > epr.epr_fMinDistance ? boxHit.x0 : boxHit.x1;
  if (!(fHit > epr.epr_fMinDistance)) return 0.0f;
  if (fHit < epr.epr_fNearest) epr.epr_fNearest = fHit;
  return fHit;
}
