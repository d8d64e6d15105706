/*
 * Describes the flying movers to the reflection system. Each mover has a table of its members; the
 * records tie that table to the class, its base and its display name, and a single block at the
 * end declares the records. Field names, type strings and ownership flags here have to follow the
 * class definitions.
 */
#include "Game/AI/Movers/Air/AirMovers.h"
#include "Engine/Reflection/Declare/Declare.h"

namespace {
// The graphs carry MDF_OWNS to match the destructor, which deletes them. The entries without a
// display name, from mc_bTargetFrozen on, are state that MoveStep writes during a run.
constexpr SDeclMember _admAirAttack[] = {
  MD_MEMBER(CMCAirAttack, mc_pgrAltitude, mdByIndex(1)).Display("Min altitude (over distance)").Flags(MDF_OWNS),
  MD_MEMBER(CMCAirAttack, mc_pgrMaxAltitude, mdByIndex(1)).Display("Max altitude (over distance)").Flags(MDF_OWNS),
  MD_MEMBER(CMCAirAttack, mc_pgrHorizontalOffset, mdByIndex(1))
    .Display("Horizontal offset (over distance)").Flags(MDF_OWNS),
  MD_MEMBER(CMCAirAttack, mc_fAltitudeCorrectingFactor, "FLOAT").Display("Altitude correcting factor"),
  MD_MEMBER(CMCAirAttack, mc_fFreezeDirectionDistance, "FLOAT").Display("Freeze direction distance"),
  MD_MEMBER(CMCAirAttack, mc_fMaxFlyAwayDistanceDistance, "FLOAT").Display("Max fly away distance"),
  MD_MEMBER(CMCAirAttack, mc_bTargetFrozen, "BOOL"),
  MD_MEMBER(CMCAirAttack, mc_vFrozenFoe, "Vector3f"),
  MD_MEMBER(CMCAirAttack, mc_bFrontFrozen, "BOOL"),
  MD_MEMBER(CMCAirAttack, mc_vFrozenFront, "Vector3f"),
  MD_MEMBER(CMCAirAttack, mc_bWeWereMostlyFront, "BOOL"),
};
constexpr SDeclMember _admVQ1GroundToAir[] = {
  MD_MEMBER(CMCVQ1GroundToAir, mc_fVelocityOverride, "FLOAT").Display("Velocity override"),
  MD_MEMBER(CMCVQ1GroundToAir, mc_fDuration, "FLOAT").Display("Duration"),
};
constexpr SDeclMember _admVQ1AirToGround[] = {
  MD_MEMBER(CMCVQ1AirToGround, mc_fVelocityOverride, "FLOAT").Display("Velocity override"),
};
// The 1 given to the pointer type is the index that mdByIndex(1) uses for the graph members, so
// both have to change together.
constexpr SDeclRecord _adrAirMovers[] = {
  mdPointerType(1, "CGraph*", "CGraph"),
  mdStruct<CMCAirAttack>("CMCAirAttack").Base("SMoveCharacter").Display("Air attack").Members(_admAirAttack),
  mdStruct<CMCVQ1GroundToAir>("CMCVQ1GroundToAir").Base("SMoveCharacter").Display("VQ1 ground to air")
    .Members(_admVQ1GroundToAir),
  mdStruct<CMCVQ1AirToGround>("CMCVQ1AirToGround").Base("SMoveCharacter").Display("VQ1 air to ground")
    .Members(_admVQ1AirToGround),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/AI/AirMovers", _adrAirMovers);
