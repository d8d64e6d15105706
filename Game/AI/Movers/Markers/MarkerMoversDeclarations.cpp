/*
 * Describes the marker movers and their enumerations to the reflection system. The enum and member
 * tables come first, and _adrMarkerMovers gathers them into records that the declare block at the
 * end registers. Members refer to their types by name or by index, so the strings and indices here
 * must agree with the records and with the class definitions in the header.
 */
#include "Game/AI/Movers/Markers/MarkerMovers.h"
#include "Engine/Reflection/Declare/Declare.h"

namespace {
// A value added to the enumeration needs a row here as well, or reflection has no name for it.
constexpr SDeclEnumEntry _adeeInitialMarkersDirection[] = {
  {IMD_FORWARD, "IMD_FORWARD", "Forward"},
  {IMD_BACKWARD, "IMD_BACKWARD", "Backward"},
  {IMD_RANDOM, "IMD_RANDOM", "Random"},
};
// The display text is separate from the identifier: BOLM_DESTROY_MOVER shows as "Stop using
// tactic".
constexpr SDeclEnumEntry _adeeBehaviorOnLastMarker[] = {
  {BOLM_GO_BACK, "BOLM_GO_BACK", "Go back"},
  {BOLM_DESTROY_MOVER, "BOLM_DESTROY_MOVER", "Stop using tactic"},
  {BOLM_STAY_FOREVER, "BOLM_STAY_FOREVER", "Stay forever"},
  {BOLM_DISAPPEAR, "BOLM_DISAPPEAR", "Disappear"},
  {BOLM_DIE, "BOLM_DIE", "Die"},
};
// Rows with a display text are the settings of the walk; the rows without one hold its running
// state, such as the direction and the time a marker was reached.
constexpr SDeclMember _admMarkersMovingOrdered[] = {
  MD_MEMBER(CMCMarkersMovingOrdered, mm_imdInitMarkersDir, "InitialMarkersDirection")
    .Display("Initial direction through markers"),
  MD_MEMBER(CMCMarkersMovingOrdered, mm_fChangeDirectionPeriod, "FLOAT").Display("Change direction period"),
  MD_MEMBER(CMCMarkersMovingOrdered, mm_fWaitOnMarkerMin, "FLOAT").Display("Wait on each marker min"),
  MD_MEMBER(CMCMarkersMovingOrdered, mm_fWaitOnMarkerMax, "FLOAT").Display("Wait on each marker max"),
  MD_MEMBER(CMCMarkersMovingOrdered, mm_bolmBehaviorOnLastMarker, "BehaviorOnLastMarker")
    .Display("Behavior on last marker"),
  MD_MEMBER(CMCMarkersMovingOrdered, mm_bMovingTowardNextMarker, "BOOL"),
  MD_MEMBER(CMCMarkersMovingOrdered, mm_tmLastDirectionChange, "Time"),
  MD_MEMBER(CMCMarkersMovingOrdered, mm_tmMarkerReached, "Time"),
  MD_MEMBER(CMCMarkersMovingOrdered, mm_bMarkerReached, "BOOL"),
  MD_MEMBER(CMCMarkersMovingOrdered, mm_bLastMarkerReached, "BOOL"),
  MD_MEMBER(CMCMarkersMovingOrdered, mm_fWaitOnMarker, "FLOAT"),
};
// The two limits are settings, while mmr_fWaitOnMarker, the time and the flag are state of the
// walk under way.
constexpr SDeclMember _admMarkersMovingRandom[] = {
  MD_MEMBER(CMCMarkersMovingRandom, mmr_fWaitOnMarkerMin, "FLOAT").Display("Wait on marker min"),
  MD_MEMBER(CMCMarkersMovingRandom, mmr_fWaitOnMarkerMax, "FLOAT").Display("Wait on marker max"),
  MD_MEMBER(CMCMarkersMovingRandom, mmr_fWaitOnMarker, "FLOAT"),
  MD_MEMBER(CMCMarkersMovingRandom, mmr_tmMarkerReached, "Time"),
  MD_MEMBER(CMCMarkersMovingRandom, mmr_bMarkerReached, "BOOL"),
};
// The two handles have no plain type name to give, so mdByIndex(0) points to the handle type that
// _adrMarkerMovers lists under index 0.
constexpr SDeclMember _admMarkersMovingClosestToFoe[] = {
  MD_MEMBER(CMCMarkersMovingClosestToFoe, mmctf_bTestLOS, "BOOL").Display("Test line of sight"),
  MD_MEMBER(CMCMarkersMovingClosestToFoe, mmctf_bMustFollowPath, "BOOL").Display("Must follow path"),
  MD_MEMBER(CMCMarkersMovingClosestToFoe, mmctf_fBestMarkerCheckPeriod, "FLOAT").Display("Best marker check period"),
  MD_MEMBER(CMCMarkersMovingClosestToFoe, mmctf_tmLastCheckTime, "Time"),
  MD_MEMBER(CMCMarkersMovingClosestToFoe, mmctf_henCurrentBestMarker, mdByIndex(0)),
  MD_MEMBER(CMCMarkersMovingClosestToFoe, mmctf_henLastReachedMarker, mdByIndex(0)),
  MD_MEMBER(CMCMarkersMovingClosestToFoe, mmctf_bMovingForwardAlongPath, "BOOL"),
};
// The handle type keeps index 0 because the member table above counts on it. Each class names
// SMoveCharacter as its base by string, so a renamed base has to be changed here too.
constexpr SDeclRecord _adrMarkerMovers[] = {
  mdHandleType(0, "Handle<CPathMarkerEntity>", "CPathMarkerEntity"),
  mdEnum<InitialMarkersDirection>("InitialMarkersDirection", _adeeInitialMarkersDirection),
  mdEnum<BehaviorOnLastMarker>("BehaviorOnLastMarker", _adeeBehaviorOnLastMarker),
  mdStruct<CMCMarkersMovingOrdered>("CMCMarkersMovingOrdered").Base("SMoveCharacter")
    .Display("Ordered moving using markers").Members(_admMarkersMovingOrdered),
  mdStruct<CMCMarkersMovingRandom>("CMCMarkersMovingRandom").Base("SMoveCharacter")
    .Display("Move on random marker").Members(_admMarkersMovingRandom),
  mdStruct<CMCMarkersMovingClosestToFoe>("CMCMarkersMovingClosestToFoe").Base("SMoveCharacter")
    .Display("Move on marker closest to foe").Members(_admMarkersMovingClosestToFoe),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/AI/MarkerMovers", _adrMarkerMovers);
