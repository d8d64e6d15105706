/*
 * Registers the two charges, the leap and the run-over, with the engine's reflection. Small tables
 * describe the states, the members of the property and entity classes, and the methods that can be
 * called by name; one record array joins them, and the declaration block at the end hands that
 * array over. The tables refer to each other by array and by index, so a new member, state or
 * think must be added here as well as in the header.
 */
#include "Game/AI/GenericBehaviors/Charges/ChargeBehaviors.h"
#include "Engine/Reflection/Declare/Declare.h"

// Each class reports its own descriptor through this virtual call, so code holding only a base
// pointer still learns the real class. A class derived from one of these without its own override
// would report its parent's type.
CDataType *CGBALeapOntoFoeBehaviorProperties::mdGetDataType(void) const { return mdTypeOf<CGBALeapOntoFoeBehaviorProperties>(); }
CDataType *CGBALeapOntoFoeBehaviorEntity::mdGetDataType(void) const { return mdTypeOf<CGBALeapOntoFoeBehaviorEntity>(); }
CDataType *CGBARunOverFoeBehaviorProperties::mdGetDataType(void) const { return mdTypeOf<CGBARunOverFoeBehaviorProperties>(); }
CDataType *CGBARunOverFoeBehaviorEntity::mdGetDataType(void) const { return mdTypeOf<CGBARunOverFoeBehaviorEntity>(); }

// The enumeration's underlying type is INDEX, and en_rofsState is declared as a member of this
// type; changing the underlying type to another width stops the build here.
static_assert(sizeof(RunOverFoeState) == sizeof(SLONG), "enumerations are stored as 32-bit values");

namespace {
// Each row ties a value to its identifier and its display text. A state added to RunOverFoeState
// needs a row too, otherwise reflection knows no name for it.
constexpr SDeclEnumEntry _adeeRunOverFoeState[] = {
  {ROFS_CANCELED, "ROFS_CANCELED", "Canceled"},
  {ROFS_ROTATE_TOWARDS_FOE_BEFORE, "ROFS_ROTATE_TOWARDS_FOE_BEFORE", "Rotate towards foe before"},
  {ROFS_ROTATE_TOWARDS_FOE_AFTER, "ROFS_ROTATE_TOWARDS_FOE_AFTER", "Rotate towards foe after"},
  {ROFS_APPROACH_CLOSE_ENOUGH, "ROFS_APPROACH_CLOSE_ENOUGH", "Approach close enough"},
  {ROFS_RUN_OVER, "ROFS_RUN_OVER", "Run over"},
  {ROFS_KICK, "ROFS_KICK", "Kick"},
  {ROFS_CONTINUE_RUN_THROUGH, "ROFS_CONTINUE_RUN_THROUGH", "Continue run through"},
};
constexpr SDeclMember _admCGBALeapOntoFoeBehavior[] = {
  MD_MEMBER(CGBALeapOntoFoeBehaviorProperties, ep_idLeapAttack, "IDENT"),
};
constexpr SDeclMember _admCGBARunOverFoeBehavior[] = {
  MD_MEMBER(CGBARunOverFoeBehaviorProperties, ep_idRunOverFoe, "IDENT"),
  MD_MEMBER(CGBARunOverFoeBehaviorProperties, ep_fRunAwayTime, "FLOAT"),
  MD_MEMBER(CGBARunOverFoeBehaviorProperties, ep_fRunTroughDistance, "FLOAT"),
  MD_MEMBER(CGBARunOverFoeBehaviorProperties, ep_fKickAnimDistance, "FLOAT"),
  MD_MEMBER(CGBARunOverFoeBehaviorProperties, ep_idKickAnim, "IDENT"),
  MD_MEMBER(CGBARunOverFoeBehaviorProperties, ep_fSpeedMultiplier, "FLOAT"),
  MD_MEMBER(CGBARunOverFoeBehaviorProperties, ep_fPostAttackWait, "FLOAT"),
  MD_MEMBER(CGBARunOverFoeBehaviorProperties, ep_fTargetHeight, "FLOAT"),
};
constexpr SDeclMember _admCGBALeapOntoFoeBehaviorEntity[] = {
  MD_MEMBER(CGBALeapOntoFoeBehaviorEntity, en_idLeapAttack, "IDENT"),
  MD_MEMBER(CGBALeapOntoFoeBehaviorEntity, en_tmBehaviorStarted, "Time"),
};
// Besides the settings, this lists what the run-over has borrowed from the puppet: the emotion and
// abilities from before the attack, and en_bPuppetTakenOver, which tells whether there is anything
// to give back. They belong together: without the flag, a restored entity could not tell a
// rejected run-over from one that had changed the puppet. en_maBeforeAttack is a plain ULONG in
// the class but is declared as MoveAbilities.
constexpr SDeclMember _admCGBARunOverFoeBehaviorEntity[] = {
  MD_MEMBER(CGBARunOverFoeBehaviorEntity, en_idRunOverFoe, "IDENT"),
  MD_MEMBER(CGBARunOverFoeBehaviorEntity, en_tmStartRunOver, "Time"),
  MD_MEMBER(CGBARunOverFoeBehaviorEntity, en_tmRunOverTime, "Time"),
  MD_MEMBER(CGBARunOverFoeBehaviorEntity, en_fRunTroughDistance, "FLOAT"),
  MD_MEMBER(CGBARunOverFoeBehaviorEntity, en_fKickAnimDistance, "FLOAT"),
  MD_MEMBER(CGBARunOverFoeBehaviorEntity, en_idKickTerm, "IDENT"),
  MD_MEMBER(CGBARunOverFoeBehaviorEntity, en_idKickAnim, "IDENT"),
  MD_MEMBER(CGBARunOverFoeBehaviorEntity, en_fSpeedMultiplier, "FLOAT"),
  MD_MEMBER(CGBARunOverFoeBehaviorEntity, en_fPostAttackWait, "FLOAT"),
  MD_MEMBER(CGBARunOverFoeBehaviorEntity, en_ceBeforeROF, "CharacterEmotion"),
  MD_MEMBER(CGBARunOverFoeBehaviorEntity, en_bCharacterEmotionRestored, "BOOL"),
  MD_MEMBER(CGBARunOverFoeBehaviorEntity, en_maBeforeAttack, "MoveAbilities"),
  MD_MEMBER(CGBARunOverFoeBehaviorEntity, en_rofsState, "RunOverFoeState"),
  MD_MEMBER(CGBARunOverFoeBehaviorEntity, en_fTargetHeight, "FLOAT"),
  MD_MEMBER(CGBARunOverFoeBehaviorEntity, en_bPuppetTakenOver, "BOOL"),
};
// The thinks are scheduled by these names.
constexpr SDeclTypeLink _adtlLeapOntoFoeMethods[] = {mdByIndex(0), mdByIndex(1)};
// These indices pick the run-over's methods out of _adrChargeBehaviors, where 0 and 1 belong to
// the leap. UpdateEmotion and PrepareKick have no entry, so they can only be called directly and
// never scheduled by name.
constexpr SDeclTypeLink _adtlRunOverFoeMethods[] = {
  mdByIndex(2), mdByIndex(3), mdByIndex(4), mdByIndex(5), mdByIndex(6),
  mdByIndex(7), mdByIndex(8), mdByIndex(9), mdByIndex(10), mdByIndex(11),
};
// The number in each MD_METHOD equals its position in this array, and the link tables above use
// the same numbers. A method inserted in the middle shifts those after it, so both must be
// renumbered; index 4, for example, has to stay ApproachCloseEnough in both places.
constexpr SDeclRecord _adrChargeBehaviors[] = {
  MD_METHOD(0, CGBALeapOntoFoeBehaviorEntity, RotateTowardsFoe, "void"),
  MD_METHOD(1, CGBALeapOntoFoeBehaviorEntity, LeapOntoFoe, "void"),
  MD_METHOD(2, CGBARunOverFoeBehaviorEntity, RotateTowardsFoeBefore, "void"),
  MD_METHOD(3, CGBARunOverFoeBehaviorEntity, StartApproaching, "void"),
  MD_METHOD(4, CGBARunOverFoeBehaviorEntity, ApproachCloseEnough, "void"),
  MD_METHOD(5, CGBARunOverFoeBehaviorEntity, StartRunOverFoe, "void"),
  MD_METHOD(6, CGBARunOverFoeBehaviorEntity, RunOverFoe, "void"),
  MD_METHOD(7, CGBARunOverFoeBehaviorEntity, RunOverFoeFinished, "void"),
  MD_METHOD(8, CGBARunOverFoeBehaviorEntity, Kick, "void"),
  MD_METHOD(9, CGBARunOverFoeBehaviorEntity, OnKickFinished, "void"),
  MD_METHOD(10, CGBARunOverFoeBehaviorEntity, ContinueRunThrough, "void"),
  MD_METHOD(11, CGBARunOverFoeBehaviorEntity, RotateTowardsFoeAfter, "void"),
  mdEnum<RunOverFoeState>("RunOverFoeState", _adeeRunOverFoeState),
  mdStruct<CGBALeapOntoFoeBehaviorProperties>("CGBALeapOntoFoeBehaviorProperties")
    .Base("CBaseGenericBehaviorProperties")
    .Members(_admCGBALeapOntoFoeBehavior),
  mdStruct<CGBARunOverFoeBehaviorProperties>("CGBARunOverFoeBehaviorProperties").Base("CBaseGenericBehaviorProperties")
    .Members(_admCGBARunOverFoeBehavior),
  mdStruct<CGBALeapOntoFoeBehaviorEntity>("CGBALeapOntoFoeBehaviorEntity").Base("CBaseGenericBehaviorEntity")
    .Display("Leap onto foe").Members(_admCGBALeapOntoFoeBehaviorEntity).Methods(_adtlLeapOntoFoeMethods),
  mdStruct<CGBARunOverFoeBehaviorEntity>("CGBARunOverFoeBehaviorEntity").Base("CBaseGenericBehaviorEntity")
    .Display("Run over foe").Members(_admCGBARunOverFoeBehaviorEntity).Methods(_adtlRunOverFoeMethods),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/AI/GenericBehaviors/ChargeBehaviors", _adrChargeBehaviors);
