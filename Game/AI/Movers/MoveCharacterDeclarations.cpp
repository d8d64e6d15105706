// The reflection of the moving-type root, the base moving type, its result
// codes and the brain's per-step record.
#include "Game/AI/Movers/MoveCharacter.h"
#include "Game/AI/Movers/MoveCharacterData.h"
#include "Engine/Reflection/Declare/Declare.h"

namespace {
// Describes the moving types to the reflection through constant tables. The enum and member tables
// feed the record table, which MD_DECLARE_BLOCK registers as one block. Members refer to pointer
// and handle types by a number that must match a type record in the same block.
constexpr SDeclEnumEntry _adeeCharacterMoverResult[] = {
  {CMR_OK, "CMR_OK", "OK"},
  {CMR_REPLACE_ME, "CMR_REPLACE_ME", "Replace me"},
  {CMR_NEED_NAVIGATION, "CMR_NEED_NAVIGATION", "Need navigation"},
  {CMR_NAVIGATION_FAILED, "CMR_NAVIGATION_FAILED", "Navigation failed"},
};
// The members with a Display text are the edited ones; the others carry the clone's running state.
// MDF_OWNS on the curve agrees with the destructor, which deletes it.
constexpr SDeclMember _admMoveCharacter[] = {
  MD_MEMBER(SMoveCharacter, mc_fSpeedMultiplier, "FLOAT").Display("Speed multiplier"),
  MD_MEMBER(SMoveCharacter, mc_bLookAtFoe, "BOOL").Display("Look at foe"),
  MD_MEMBER(SMoveCharacter, mc_pgrMovingPeriodOverride, mdByIndex(1))
    .Display("Moving period override (over distance)").Flags(MDF_OWNS),
  MD_MEMBER(SMoveCharacter, mc_fRnd, "FLOAT"),
  MD_MEMBER(SMoveCharacter, mc_tmStarted, "Time"),
  MD_MEMBER(SMoveCharacter, mc_vStarted, "Vector3f"),
  MD_MEMBER(SMoveCharacter, mc_fAutoOffTime, "FLOAT"),
  MD_MEMBER(SMoveCharacter, mc_fAutoOffDistance, "FLOAT"),
  MD_MEMBER(SMoveCharacter, mc_bStopTacticWhenHasFoe, "BOOL"),
  MD_MEMBER(SMoveCharacter, mc_bFirstTimeExecuted, "BOOL"),
  MD_MEMBER(SMoveCharacter, en_henBrain, mdByIndex(2)),
};
// Shares handle types 2 and 3 with the block's type records, so renumbering those means changing
// this table too.
constexpr SDeclMember _admMoveCharacterData[] = {
  MD_MEMBER(CMoveCharacterData, mcd_henBrain, mdByIndex(2)),
  MD_MEMBER(CMoveCharacterData, mcd_henFoe, mdByIndex(3)),
  MD_MEMBER(CMoveCharacterData, mcd_vBrain, "Vector3f"),
  MD_MEMBER(CMoveCharacterData, mcd_vLastSeenFoe, "Vector3f"),
  MD_MEMBER(CMoveCharacterData, mcd_bFoeSeenOnLastTest, "BOOL"),
  MD_MEMBER(CMoveCharacterData, mcd_fMovePeriod, "FLOAT"),
};
// The numbers 1 to 3 are the ones mdByIndex uses above: 1 the curve pointer, 2 the brain handle, 3
// the puppet handle. Swapping two of them would give members the wrong type.
constexpr SDeclRecord _adrMoveCharacter[] = {
  mdPointerType(1, "CGraph*", "CGraph"),
  mdHandleType(2, "Handle<CBrainEntity>", "CBrainEntity"),
  mdHandleType(3, "Handle<CPuppetEntity>", "CPuppetEntity"),
  mdEnum<CharacterMoverResult>("CharacterMoverResult", _adeeCharacterMoverResult),
  mdStruct<CMoveCharacter>("CMoveCharacter").Base("CObject"),
  mdStruct<SMoveCharacter>("SMoveCharacter").Base("CMoveCharacter").Display("Moving type").Members(_admMoveCharacter),
  mdStruct<CMoveCharacterData>("CMoveCharacterData").FormerName("SMoveCharacterData").Members(_admMoveCharacterData),
  mdStruct<SDynamicMoveData>("SDynamicMoveData"),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/AI/MoveCharacter", _adrMoveCharacter);
