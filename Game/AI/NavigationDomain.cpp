/*
 * Sets up, empties and reflects the obstacle grid of a navigation domain.
 */
#include "Game/AI/NavigationDomain.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CNavigationDomain::mdGetDataType(void) const { return mdTypeOf<CNavigationDomain>(); }

void CNavigationDomain::SetGrid(INDEX iSubdivision, FLOAT fWorldSize) { nd_ggObstacles.Reset(iSubdivision, fWorldSize, -1); }

// A grid that already has nodes keeps its sizes, so a SetGrid that made nodes before this call is
// not overridden.
void CNavigationDomain::Initialize(void) {
  // A domain whose grid was never set (read without one) gets the defaults.
  if (nd_ggObstacles.gg_agnNodes.Count() == 0) nd_ggObstacles.Reset(12, 4096.0f, -1);
  nd_bInitialized = TRUE;
}

void CNavigationDomain::Clear(void) {
  // The grid's own levels and size are handed back to Reset, so only its contents go.
  nd_ggObstacles.Reset(nd_ggObstacles.gg_iGridLevels, nd_ggObstacles.gg_fGridWorldSize, -1);
}

static constexpr SDeclMember _admNavigationDomain[] = {
  MD_MEMBER(CNavigationDomain, nd_ggObstacles, "CGenericGrid2D"),
  MD_MEMBER(CNavigationDomain, nd_bInitialized, "BOOL"),
};
static constexpr SDeclRecord _adrNavigationDomain[] = {
  mdStruct<CNavigationDomain>("CNavigationDomain").Base("CObject").Members(_admNavigationDomain),
};
MD_DECLARE_BLOCK("Engine", "Navigation/NavigationDomain", _adrNavigationDomain);
