#include "Engine/Physics/Collision/RayCaster.h"

void CRayCaster::SetMaxDistance(FLOAT fDistance) {
  rc_fMaxDistance = fDistance;
  rc_fHitDistance = fDistance;
}

void CRayCaster::ReportHit(FLOAT fDistance) {
  if (fDistance < rc_fHitDistance) rc_fHitDistance = fDistance;
}
