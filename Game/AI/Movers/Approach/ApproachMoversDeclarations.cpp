/*
 * Describes the approach movers and their direction enumeration to the reflection system. Member
 * tables come first, then the records that join each table to its class, base and display name,
 * and finally the block that declares the records. A field added to one of these classes needs an
 * entry in its table, with a type string that matches its C++ type.
 */
#include "Game/AI/Movers/Approach/ApproachMovers.h"
#include "Engine/Reflection/Declare/Declare.h"

namespace {
// A new direction needs an entry here and a new AMD_LAST as well: the check after reading uses
// AMD_LAST as its upper bound and falls back to AMD_LEFT_AND_RIGHT beyond it.
constexpr SDeclEnumEntry _adeeAllowedMovingDirections[] = {
  {AMD_LEFT, "AMD_LEFT", "Left"},
  {AMD_RIGHT, "AMD_RIGHT", "Right"},
  {AMD_LEFT_AND_RIGHT, "AMD_LEFT_AND_RIGHT", "Both left and right"},
};
// The last two entries have no display name because they are run state: MoveStep redraws
// mc_fOffsetRnd and stamps the time of the draw, and the pair only makes sense together.
constexpr SDeclMember _admDiamond[] = {
  MD_MEMBER(CMCDiamond, mc_amdAllovedMovingDirections, "AllowedMovingDirections").Display("Allowed moving directions"),
  MD_MEMBER(CMCDiamond, mc_fMinOffset, "FLOAT").Display("Min offset"),
  MD_MEMBER(CMCDiamond, mc_fMaxOffset, "FLOAT").Display("Max offset"),
  MD_MEMBER(CMCDiamond, mc_fRandomOffset, "FLOAT").Display("Random offset"),
  MD_MEMBER(CMCDiamond, mc_fRandomizeOffsetPeriod, "FLOAT").Display("Randomize offset period"),
  MD_MEMBER(CMCDiamond, mc_fDispersionDistance, "FLOAT").Display("Dispersion distance"),
  MD_MEMBER(CMCDiamond, mc_fFocusingDistance, "FLOAT").Display("Focusing distance"),
  MD_MEMBER(CMCDiamond, mc_fOffsetRnd, "FLOAT"),
  MD_MEMBER(CMCDiamond, mc_tmLastOffsetRandomization, "Time"),
};
// Every member here has a display name, since this mover adds no run state of its own.
constexpr SDeclMember _admMellon[] = {
  MD_MEMBER(CMCMellon, mc_amdAllovedMovingDirections, "AllowedMovingDirections").Display("Allowed moving directions"),
  MD_MEMBER(CMCMellon, mc_fMinAngle, "FLOAT").Display("Min angle"),
  MD_MEMBER(CMCMellon, mc_fMaxAngle, "FLOAT").Display("Max angle"),
  MD_MEMBER(CMCMellon, mc_bFadeOutOnTimer, "BOOL").Display("Fade out on timer"),
  MD_MEMBER(CMCMellon, mc_bFadeOutOnDistance, "BOOL").Display("Fade out on distance"),
};
// Only the ranges are members; the class has no field for a chosen angle or duration.
constexpr SDeclMember _admStaticRandomVDistance[] = {
  MD_MEMBER(CMCStaticRandomVDistance, mc_amdAllovedMovingDirections, "AllowedMovingDirections")
    .Display("Allowed moving directions"),
  MD_MEMBER(CMCStaticRandomVDistance, mc_fMinAngle, "FLOAT").Display("Min angle"),
  MD_MEMBER(CMCStaticRandomVDistance, mc_fMaxAngle, "FLOAT").Display("Max angle"),
  MD_MEMBER(CMCStaticRandomVDistance, mc_fMinDuration, "FLOAT").Display("Min duration"),
  MD_MEMBER(CMCStaticRandomVDistance, mc_fMaxDuration, "FLOAT").Display("Max duration"),
};
// The three graphs are pointers of the type with index 1 in the record table below, flagged as
// owned by the mover. The two periods are plain numbers.
constexpr SDeclMember _admPatternMoving[] = {
  MD_MEMBER(CMCPatternMoving, pm_fPatternPeriodMin, "FLOAT").Display("Pattern period min"),
  MD_MEMBER(CMCPatternMoving, pm_fPatternPeriodMax, "FLOAT").Display("Pattern period max"),
  MD_MEMBER(CMCPatternMoving, pm_pgrHAngleMin, mdByIndex(1)).Display("FWD Angle over period (min)").Flags(MDF_OWNS),
  MD_MEMBER(CMCPatternMoving, pm_pgrHAngleMax, mdByIndex(1)).Display("FWD Angle over period (max)").Flags(MDF_OWNS),
  MD_MEMBER(CMCPatternMoving, pm_pgrPatternMultiplier, mdByIndex(1))
    .Display("Pattern power (over area ratio)").Flags(MDF_OWNS),
};
// mc_fInitialDistance is run state rather than a setting, so it goes without a display name.
constexpr SDeclMember _admVQ1DampAngleStrife[] = {
  MD_MEMBER(CMCVQ1DampAngleStrife, mc_fMinAngle, "FLOAT").Display("Min angle"),
  MD_MEMBER(CMCVQ1DampAngleStrife, mc_fMaxAngle, "FLOAT").Display("Max angle"),
  MD_MEMBER(CMCVQ1DampAngleStrife, mc_fTimeDamp, "FLOAT").Display("Time damp"),
  MD_MEMBER(CMCVQ1DampAngleStrife, mc_fDampFactor, "FLOAT").Display("Damp factor"),
  MD_MEMBER(CMCVQ1DampAngleStrife, mc_fInitialDistance, "FLOAT"),
};
// mc_fInitialDistance repeats a name from the strife mover but is a separate field: both classes
// derive straight from SMoveCharacter.
constexpr SDeclMember _admVQ1ParallelRandomDistance[] = {
  MD_MEMBER(CMCVQ1ParallelRandomDistance, mc_fMinDistance, "FLOAT").Display("Min distance"),
  MD_MEMBER(CMCVQ1ParallelRandomDistance, mc_fMaxDistance, "FLOAT").Display("Max distance"),
  MD_MEMBER(CMCVQ1ParallelRandomDistance, mc_fMinAngle, "FLOAT").Display("Min angle"),
  MD_MEMBER(CMCVQ1ParallelRandomDistance, mc_fMaxAngle, "FLOAT").Display("Max angle"),
  MD_MEMBER(CMCVQ1ParallelRandomDistance, mc_fInitialDistance, "FLOAT"),
};
// The enumeration's record bears the name that the diamond, mellon and V tables give as the type
// of their direction member, so renaming it means changing those strings too.
constexpr SDeclRecord _adrApproachMovers[] = {
  mdPointerType(1, "CGraph*", "CGraph"),
  mdEnum<AllowedMovingDirections>("AllowedMovingDirections", _adeeAllowedMovingDirections),
  mdStruct<CMCDiamond>("CMCDiamond").Base("SMoveCharacter").Display("Diamond").Members(_admDiamond),
  mdStruct<CMCMellon>("CMCMellon").Base("SMoveCharacter").Display("Mellon").Members(_admMellon),
  mdStruct<CMCStaticRandomVDistance>("CMCStaticRandomVDistance").Base("SMoveCharacter")
    .Display("Static random V distance").Members(_admStaticRandomVDistance),
  mdStruct<CMCPatternMoving>("CMCPatternMoving").Base("SMoveCharacter").Display("Patern moving")
    .Members(_admPatternMoving),
  mdStruct<CMCVQ1DampAngleStrife>("CMCVQ1DampAngleStrife").Base("SMoveCharacter").Display("VQ1 damp angle strife")
    .Members(_admVQ1DampAngleStrife),
  mdStruct<CMCVQ1ParallelRandomDistance>("CMCVQ1ParallelRandomDistance").Base("SMoveCharacter")
    .Display("VQ1 parallel random distance").Members(_admVQ1ParallelRandomDistance),
};
}  // namespace
// Only what stands in the record array is declared here; a member table without a record that uses
// it has no effect.
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/AI/ApproachMovers", _adrApproachMovers);
