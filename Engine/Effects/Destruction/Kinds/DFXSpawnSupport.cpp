/*
 * Sets up a caller's ray caster, casts once and accepts the hit only by the class of its owner.
 */
#include "Engine/Effects/Destruction/Kinds/DFXSpawnSupport.h"
#include "Engine/Physics/Hulls/Hull.h"
#include "Engine/Physics/Rays/RayCaster.h"
#include "Game/WorldObjects/StaticModels/StaticModelEntity.h"

BOOL dfxCastToStaticModel(CCollisionRayCaster &crc, const Vector3f &vOrigin, const Vector3f &vDirection,
                          FLOAT fDistance, const char *strRayType, CEntity *penIgnored) {
  crc.SetRay(vOrigin, vDirection);
  crc.SetMaxDistance(dfxFiniteOrZero(fDistance));
  crc.SetRadius(0.0f);
  crc.SetRayType(CCollisionCategory(strRayType));
  if (penIgnored != nullptr) crc.SetIgnoredEntity(penIgnored);
  if (!crc.CastRay()) return FALSE;
  const CHull *phu = crc.GetHitObject();
  // The cast yields null for an owner of another class, so such a hit answers FALSE although the
  // ray struck something.
  return phu != nullptr && dynamic_cast<CStaticModelEntity *>(phu->GetOwner()) != nullptr;
}
