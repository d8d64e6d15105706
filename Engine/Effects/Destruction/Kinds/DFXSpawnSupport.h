#pragma once
// What the destruction kinds share when they spawn: the parameters they
// accept and the walk over their spawn placements.

#include "Engine/Base/Types.h"
#include "Engine/Effects/Destruction/DestructionEffect.h"
#include "Engine/Reflection/Types/TypeRelations.h"

class CCollisionRayCaster;
class CEntity;

// The spawn parameters as the kinds read them; null for anything else.
inline CJorrDFXParams *dfxJorrParams(CDFXParams *pdp) {
  if (pdp == nullptr || !mdIsDerivedFrom(pdp->mdGetDataType(), mdTypeOf<CJorrDFXParams>())) return nullptr;
  return static_cast<CJorrDFXParams *>(pdp);
}

// Calls fnSpawn(i, placement) for every spawn placement of the effect, the
// local positions stretched by the model's stretch when asked.
template<class FnSpawn>
void dfxForEachPlacement(const CBaseDFX &dfx, const CJorrDFXParams &dep, BOOL bStretch, FnSpawn fnSpawn) {
  const INDEX iSeed = dfx.GetSeed(dep.dep_pmrModelRenderable);
  const INDEX ctPlacements = dfx.GetDistribution()->GetPlacementCount();
  for (INDEX i = 0; i < ctPlacements; i++) fnSpawn(i, dfx.GetSpawnPlacement(dep, i, iSeed, bStretch));
}

// Casts a ray of radius 0 of the collision category and answers TRUE only
// when it hits an object of a static model entity: effects mark the level's
// architecture, never characters or items. The caster keeps the hit.
BOOL dfxCastToStaticModel(CCollisionRayCaster &crc, const Vector3f &vOrigin, const Vector3f &vDirection,
                          FLOAT fDistance, const char *strRayType, CEntity *penIgnored);
