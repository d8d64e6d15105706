/*
 * Keeps an obstacle known to the world's navigation domain from activation to destruction. A
 * placement change only raises a flag here; the cutting is left to the domain's step. The tables
 * at the end describe both classes to the reflection system.
 */
#include "Game/AI/Navigation/Obstacles/NavigationObstacles.h"
#include "Game/AI/Navigation/NavigationDomain.h"
#include "Engine/Reflection/Declare/Declare.h"

CNavObstacle::CNavObstacle() { no_auwStaticTriangles.SetAllocationStep(16); }

CNavObstacle::~CNavObstacle() {
  // An obstacle that was never registered has nothing to undo, so the domain is not even looked
  // up.
  if (IsRegistered()) {
    if (CNavigationDomain *pnd = wldGetNavigationDomain()) pnd->UnregisterObstacle(this);
  }
}

CDataType *CNavObstacle::mdGetDataType(void) const { return mdTypeOf<CNavObstacle>(); }

void CNavObstacle::Activate(void) {
  CAspect::Activate();
  if (CNavigationDomain *pnd = wldGetNavigationDomain()) pnd->RegisterObstacle(this);
}

void CNavObstacle::OnPlacementChanged(const QuatVect &qvOld, const QuatVect &qvNew) {
  CAspect::OnPlacementChanged(qvOld, qvNew);
  as_ulFlags |= ASF_MOVED;
}
CDataType *CNavObstacleIsland::mdGetDataType(void) const { return mdTypeOf<CNavObstacleIsland>(); }

// The number in mdByIndex is the first argument of a type record in _adrNavObstacles: 0 is the
// UWORD array, 1 the obstacle container. Change both together.
static constexpr SDeclMember _admNavObstacle[] = {
  MD_MEMBER(CNavObstacle, no_auwStaticTriangles, mdByIndex(0)),
  MD_MEMBER(CNavObstacle, no_iGridEntry, "INDEX"),
};
static constexpr SDeclMember _admNavObstacleIsland[] = {
  MD_MEMBER(CNavObstacleIsland, noi_cnoObstacles, mdByIndex(1)),
};
static constexpr SDeclRecord _adrNavObstacles[] = {
  mdStaticStackArrayType(0, "CStaticStackArray<UWORD>", "UWORD"),
  mdDynamicContainerType(1, "CDynamicContainer<CNavObstacle>", "CNavObstacle"),
  mdStruct<CNavObstacle>("CNavObstacle").Base("CAspect").Members(_admNavObstacle),
  mdStruct<CNavObstacleIsland>("CNavObstacleIsland").Base("CObject").Members(_admNavObstacleIsland),
};
MD_DECLARE_BLOCK("Engine", "Navigation/NavigationObstacles", _adrNavObstacles);
