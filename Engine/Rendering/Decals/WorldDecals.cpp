#include "Engine/Rendering/Decals/WorldDecals.h"
#include "Engine/Rendering/Decals/ModelDecals.h"
#include "Engine/Rendering/Domains/DecalDomain.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include <limits>
#include <numbers>

INDEX wldSpawnDecal(CDecalConfig *pdc, const Matrix34f &mPlacement, const Box2f &boxUV, FLOAT fClipAngle,
                    FLOAT fRotationAngle, const Vector2f &vSize, CStaticStackArray<SDecalTarget> &adtOut) {
  CWorld *pwo = wldGetCurrentWorld();
  if (CODEGUARD_CHECK(pwo == nullptr || pwo->wo_pddDecals == nullptr)) return -1;
  CDecalDomain &dd = *pwo->wo_pddDecals;
  // IDs stay positive (-1 means no world): a counter read as negative, or
  // one at its last value, starts over.
  const INDEX iLast = dd.dd_iDecalID;
  const INDEX iDecalID = iLast >= 0 && iLast < std::numeric_limits<INDEX>::max() ? iLast + 1 : 1;
  const INDEX ctBefore = adtOut.Count();
  FDecalCollector *pfnCollector = renGetDecalCollector();
  if (pfnCollector != nullptr && pdc != nullptr) {
    // The projection measures the clip angle in degrees.
    const FLOAT fClipDegrees = fClipAngle * 180.0f / std::numbers::pi_v<FLOAT>;
    pfnCollector(iDecalID, pdc, mPlacement, boxUV, fClipDegrees, fRotationAngle, vSize, adtOut);
  }
  if (adtOut.Count() > ctBefore) dd.dd_iDecalID = iDecalID;
  return iDecalID;
}

ULONG wldNewDecalID(void) {
  CWorld *pwo = wldGetCurrentWorld();
  if (CODEGUARD_CHECK(pwo == nullptr || pwo->wo_pddDecals == nullptr)) return 0;
  CDecalDomain &dd = *pwo->wo_pddDecals;
  // The same wrap as the spawned decals: identifiers stay positive.
  const INDEX iLast = dd.dd_iDecalID;
  dd.dd_iDecalID = iLast >= 0 && iLast < std::numeric_limits<INDEX>::max() ? iLast + 1 : 1;
  return (ULONG)dd.dd_iDecalID;
}

CDecalTargetScope::CDecalTargetScope(CModelRenderable *pmr) : dts_pmrPrevious(renGetDecalTargetRenderable()) {
  renSetDecalTargetRenderable(pmr);
}

CDecalTargetScope::~CDecalTargetScope() { renSetDecalTargetRenderable(dts_pmrPrevious); }
