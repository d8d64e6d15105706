/*
 * Declares the navigation, don't-move and dummy movers to the reflection system, each based on
 * SMoveCharacter, with the navigation mover's fields as its members.
 */
#include "Game/AI/Movers/Navigation/NavigationMovers.h"
#include "Engine/Reflection/Declare/Declare.h"

namespace {
constexpr SDeclMember _admNavigationMovingType[] = {
  // A path is planned anew by each mover: clones and files never take one.
  MD_MEMBER(CMNavigationMovingType, mc_ptpfPathFinder, mdByIndex(0)).Flags(MDF_OWNS | MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CMNavigationMovingType, mc_iCurrentWayPoint, "INDEX"),
  MD_MEMBER(CMNavigationMovingType, mc_vCurrentWayPoint, "Vector3f"),
  MD_MEMBER(CMNavigationMovingType, mc_vLastCachedDestination, "Vector3f"),
  MD_MEMBER(CMNavigationMovingType, mc_tmLastCached, "Time"),
  MD_MEMBER(CMNavigationMovingType, mc_bUpdateDestinationPeriodically, "BOOL"),
};
// The pointer type has number 0, by which mc_ptpfPathFinder names its type through mdByIndex(0);
// change both together. The two standing movers add no members of their own to the base.
constexpr SDeclRecord _adrNavigationMovers[] = {
  mdPointerType(0, "CTriangularPathFinder*", "CTriangularPathFinder"),
  mdStruct<CMNavigationMovingType>("CMNavigationMovingType").Base("SMoveCharacter").Display("Navigation moving")
    .Members(_admNavigationMovingType),
  mdStruct<CMCDontMove>("CMCDontMove").Base("SMoveCharacter").Display("Don't move"),
  mdStruct<CMCDummy>("CMCDummy").Base("SMoveCharacter").Display("Dummy"),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/AI/NavigationMovers", _adrNavigationMovers);
