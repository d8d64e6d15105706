// The reflected records of a character behaviour, as ".cb" files and the
// editor know them. Members marked with an alias are stored under their
// older name, which the reader accepts as well as the current one.
#include "Game/AI/Behaviors/CharacterBehavior.h"
#include "Game/AI/Movers/MoveCharacter.h"
#include "Engine/Base/Curves/Graph.h"
#include "Engine/Reflection/Declare/Declare.h"

namespace {

constexpr SDeclMember _admFoeAssigningDescriptor[] = {
  MD_MEMBER(CFoeAssigningDescriptor, fad_fAutoChangeFoeChance, "FLOAT").Display("Auto change foe probability"),
};

// The container holds pointers to actions, hence MDF_OWNS: the list deletes them on assignment and
// makes its own copies. Index 3 is the container type in the records below.
constexpr SDeclMember _admBehaviorActionList[] = {
  MD_MEMBER(CBehaviorActionList, bal_idMoment, "IDENT").Display("AI moment"),
  MD_MEMBER(CBehaviorActionList, bal_abaActions, mdByIndex(3)).Display("Actions").Flags(MDF_OWNS),
};

// The array holds its lists by value, so no owning flag is needed here; the ownership of the
// actions is declared one level down, in each list.
constexpr SDeclMember _admAIMomentHandler[] = {
  MD_MEMBER(CAIMomentHandler, caimh_amhMomentHandlers, mdByIndex(4)).Display("AI moments"),
};

// The mover and the period graph are the two pointers the area's destructor deletes, and the two
// marked as owned. The graph's input is the area ratio, which falls from 1 at the inner bound to 0
// at the outer: in a ring from 5 to 10 m, a foe at 7 m gives 1 - 2/5 = 0.6.
constexpr SDeclMember _admCustomBehaviorArea[] = {
  MD_MEMBER(CCustomBehaviorArea, cba_idArea, "IDENT").Display("Name"),
  MD_MEMBER(CCustomBehaviorArea, cba_fDistance, "FLOAT").Display("Distance"),
  MD_MEMBER(CCustomBehaviorArea, cba_pmcMoveCharacter, mdByIndex(1)).Display("Character moving").Flags(MDF_OWNS),
  MD_MEMBER(CCustomBehaviorArea, cba_pgrActionFrequencyOverAreaRatio, mdByIndex(0))
    .Display("Action period (over area ratio)").Flags(MDF_OWNS),
  MD_MEMBER(CCustomBehaviorArea, cba_fActionPeriodRandomizeMultiplier, "FLOAT").Display("Action period delay random ratio"),
  MD_MEMBER(CCustomBehaviorArea, cba_mhAIMomentHandler, "CAIMomentHandler").Display("Area decisions"),
  MD_MEMBER(CCustomBehaviorArea, cba_avaVelocityAdjuster, "CAreaVelocityAdjuster").Display("Velocity adjuster"),
};

// The stored order decides which area is current, because SelectArea takes the first bound beyond
// the foe. With bounds 5, 10 and 20, a foe at 7 gets the area of 10; with 20 stored first, it
// would get that one, and the other two could never be chosen.
constexpr SDeclMember _admDipContentAreas[] = {
  MD_MEMBER(CDipContentAreas, dca_ccbaCustomBehaviorAreas, mdByIndex(5)).Display("Behavior areas").Flags(MDF_OWNS),
};

// The three media share one record type and are embedded by value, so a state has all three lists
// even if some are empty. GetAreas picks among them by DipContent value.
constexpr SDeclMember _admCharacterState[] = {
  MD_MEMBER(CCharacterState, cs_idState, "IDENT").Display("State"),
  MD_MEMBER(CCharacterState, cs_dcLand, "CDipContentAreas").Display("Land"),
  MD_MEMBER(CCharacterState, cs_dcAir, "CDipContentAreas").Display("Air"),
  MD_MEMBER(CCharacterState, cs_dcWater, "CDipContentAreas").Display("Water"),
  MD_MEMBER(CCharacterState, cs_pmcMoveCharacter, mdByIndex(1)).Display("Default mover").Flags(MDF_OWNS),
  MD_MEMBER(CCharacterState, cs_mhAIMomentHandler, "CAIMomentHandler").Display("State decisions"),
};

// An alias has to stay as long as files store the member under that name. The three graphs and the
// states are owned, matching the destructor, while the base behaviour is held by a Ptr and has no
// owning flag, so it is shared rather than taken over.
constexpr SDeclMember _admCharacterBehavior[] = {
  MD_MEMBER(CCharacterBehavior, cb_idNameObsolete, "IDENT").Alias("cb_idName"),
  MD_MEMBER(CCharacterBehavior, cb_idBasedOnCharacterObsolete, "IDENT").Alias("cb_idBasedOnCharacter"),
  MD_MEMBER(CCharacterBehavior, cb_pcbBasedOnCharacter, mdByIndex(2)).Display("Based on character"),
  MD_MEMBER(CCharacterBehavior, cb_fadFoeAssigningDescriptor, "CFoeAssigningDescriptor")
    .Alias("cb_fadFoeAsigningDescriptor").Display("Foe assigning"),
  MD_MEMBER(CCharacterBehavior, cb_baAligment, "EBrainAligment").Display("Alignment"),
  MD_MEMBER(CCharacterBehavior, cb_fActiveRange, "FLOAT").Display("Active range"),
  MD_MEMBER(CCharacterBehavior, cb_fSenseRange, "FLOAT").Display("Sense range"),
  MD_MEMBER(CCharacterBehavior, cb_fThreatRange, "FLOAT").Display("Threat range"),
  MD_MEMBER(CCharacterBehavior, cb_acsCharacterStates, mdByIndex(6)).Display("States").Flags(MDF_OWNS),
  MD_MEMBER(CCharacterBehavior, cb_fNHFThinkPointOverride, "FLOAT").Display("Not having foe think period override"),
  MD_MEMBER(CCharacterBehavior, cb_pgrMovePeriodOveride, mdByIndex(0))
    .Alias("cb_pgrThinkPeriodOveride").Display("Move period overide (over distance)").Flags(MDF_OWNS),
  MD_MEMBER(CCharacterBehavior, cb_pgrAltitudeMin, mdByIndex(0)).Display("Altitude min (over distance)").Flags(MDF_OWNS),
  MD_MEMBER(CCharacterBehavior, cb_pgrAltitudeMax, mdByIndex(0)).Display("Altitude max (over distance)").Flags(MDF_OWNS),
  MD_MEMBER(CCharacterBehavior, gdc_mhAIMomentHandler, "CAIMomentHandler")
    .Alias("gdc_ahActionHandler").Display("Global decisions"),
};

// Records 0 to 6 are the pointer and container types that the member lists name through mdByIndex,
// so their numbers and places must stay in step with those lists. Structures are referred to by
// name instead, as with "CAIMomentHandler", which is embedded at area, state and global level. A
// new pointer or container type is best numbered 7 and placed right after 6, which leaves the
// present references valid.
constexpr SDeclRecord _adrCharacterBehavior[] = {
  mdPointerType(0, "CGraph*", "CGraph"),
  mdPointerType(1, "SMoveCharacter*", "SMoveCharacter"),
  mdSmartPointerType(2, "Ptr<CCharacterBehavior>", "CCharacterBehavior"),
  mdDynamicContainerType(3, "CDynamicContainer<CBehaviorAction>", "CBehaviorAction"),
  mdStaticStackArrayType(4, "CStaticStackArray<CBehaviorActionList>", "CBehaviorActionList"),
  mdDynamicContainerType(5, "CDynamicContainer<CCustomBehaviorArea>", "CCustomBehaviorArea"),
  mdDynamicContainerType(6, "CDynamicContainer<CCharacterState>", "CCharacterState"),
  mdStruct<CFoeAssigningDescriptor>("CFoeAssigningDescriptor").FormerName("CFoeAsigingDescriptor")
    .Display("Foe asigning descriptor").Members(_admFoeAssigningDescriptor),
  mdStruct<CBehaviorActionList>("CBehaviorActionList").Display("AI moment").Members(_admBehaviorActionList),
  mdStruct<CAIMomentHandler>("CAIMomentHandler").Display("Behavior").Members(_admAIMomentHandler),
  mdStruct<CCustomBehaviorArea>("CCustomBehaviorArea").Display("Custom behavior area").Members(_admCustomBehaviorArea),
  mdStruct<CDipContentAreas>("CDipContentAreas").Members(_admDipContentAreas),
  mdStruct<CCharacterState>("CCharacterState").Display("Character state").Members(_admCharacterState),
  mdStruct<CCharacterBehavior>("CCharacterBehavior").Base("CResource").Display("Character behavior")
    .Members(_admCharacterBehavior),
};

}  // namespace
// The records above have internal linkage, so it is this block that hands them to the reflection;
// a record left out of the array would not be declared by it.
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/AI/CharacterBehavior", _adrCharacterBehavior);
