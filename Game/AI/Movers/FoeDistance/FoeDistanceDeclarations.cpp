/*
 * Describes the foe-distance movers and the circling direction enum to the reflection system. The
 * member tables feed the record table, which the block at the end declares under one name, so each
 * table has to stand before its user.
 */
#include "Game/AI/Movers/FoeDistance/FoeDistanceMovers.h"
#include "Engine/Reflection/Declare/Declare.h"

namespace {
constexpr SDeclEnumEntry _adeeInitialCirclingDirection[] = {
  {ICD_RANDOM, "ICD_RANDOM", "Random"},
  {ICD_LEFT, "ICD_LEFT", "Left"},
  {ICD_RIGHT, "ICD_RIGHT", "Right"},
  {ICD_NOT_ALTERED, "ICD_NOT_ALTERED", "Not altered"},
};
// The entries without a display name are running state that CMCCircleAroundFoe changes as it
// moves; the others are its settings. The type is given as text, and "InitialCirclingDirection"
// has to match the enum's record name below.
constexpr SDeclMember _admCircleAroundFoe[] = {
  MD_MEMBER(CMCCircleAroundFoe, mc_fInnerRange, "FLOAT").Display("Inner range (tactic)"),
  MD_MEMBER(CMCCircleAroundFoe, mc_fOuterRange, "FLOAT").Display("Outer range (tactic)"),
  MD_MEMBER(CMCCircleAroundFoe, en_fChangeDirectionTimeMin, "FLOAT").Display("Change direction time min"),
  MD_MEMBER(CMCCircleAroundFoe, en_fChangeDirectionTimeMax, "FLOAT").Display("Change direction time max"),
  MD_MEMBER(CMCCircleAroundFoe, en_icdInitialDirection, "InitialCirclingDirection").Display("Initial direction"),
  MD_MEMBER(CMCCircleAroundFoe, mc_bCircleRight, "BOOL"),
  MD_MEMBER(CMCCircleAroundFoe, mc_tmLastDirectionChange, "Time"),
  MD_MEMBER(CMCCircleAroundFoe, mc_fCirclingRnd, "FLOAT"),
  MD_MEMBER(CMCCircleAroundFoe, mc_tmLastWallHitTime, "Time"),
};
constexpr SDeclMember _admStayInArea[] = {
  MD_MEMBER(CMCStayInArea, mc_fInnerRange, "FLOAT").Display("Inner range (tactic)"),
  MD_MEMBER(CMCStayInArea, mc_fOuterRange, "FLOAT").Display("Outer range (tactic)"),
};
// Bases are named by text too. The towards and away movers add no members of their own here, so
// their records have no member table.
constexpr SDeclRecord _adrFoeDistanceMovers[] = {
  mdEnum<InitialCirclingDirection>("InitialCirclingDirection", _adeeInitialCirclingDirection),
  mdStruct<CMCTowardsFoe>("CMCTowardsFoe").Base("SMoveCharacter").Display("Towards foe"),
  mdStruct<CMCAwayFromFoe>("CMCAwayFromFoe").Base("SMoveCharacter").Display("Away from foe"),
  mdStruct<CMCCircleAroundFoe>("CMCCircleAroundFoe").Base("SMoveCharacter").Display("Circle around foe")
    .Members(_admCircleAroundFoe),
  mdStruct<CMCStayInArea>("CMCStayInArea").Base("SMoveCharacter").Display("Keep distance").Members(_admStayInArea),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/AI/FoeDistanceMovers", _adrFoeDistanceMovers);
