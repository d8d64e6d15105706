/*
 * Declares the shoot, melee, local move, animation, wait and action list behaviours to the
 * reflection system. For each kind there is a properties class, which carries the settings of a
 * request, and an entity class, whose OnCreate reads them from the properties it is given. The
 * macro gives every class its mdGetDataType, the member tables list the reflected fields, and the
 * record table ties these to a class name and a base. Tables refer to pointer types and methods by
 * their position among the records, so the order at the head of that table matters.
 */
#include "Game/AI/GenericBehaviors/GenericBehaviorKinds.h"
#include "Game/AI/Behaviors/Actions/BALocalMove.h"
#include "Game/AI/Behaviors/Actions/BAFlow.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"

// Returns the type of the class itself, so an object reached through a pointer to its base still
// reports what it really is. A class added to the record table needs its line in the list below as
// well.
#define GB_DATA_TYPE(Class) \
  CDataType *Class::mdGetDataType(void) const { return mdTypeOf<Class>(); }
GB_DATA_TYPE(CGBAShootBehaviorProperties)
GB_DATA_TYPE(CGBAShootBehaviorEntity)
GB_DATA_TYPE(CGBAMeleeBehaviorProperties)
GB_DATA_TYPE(CGBAMeleeBehaviorEntity)
GB_DATA_TYPE(CGBALocalMoveBehaviorProperties)
GB_DATA_TYPE(CGBALocalMoveBehaviorEntity)
GB_DATA_TYPE(CGBAAnimationBehaviorProperties)
GB_DATA_TYPE(CGBAAnimationBehaviorEntity)
GB_DATA_TYPE(CGBAWaitBehaviorProperties)
GB_DATA_TYPE(CGBAWaitBehaviorEntity)
GB_DATA_TYPE(CGBActionListBehaviorProperties)
GB_DATA_TYPE(CGBActionListBehaviorEntity)
#undef GB_DATA_TYPE

namespace {
constexpr SDeclMember _admCGBAShootBehavior[] = {
  MD_MEMBER(CGBAShootBehaviorProperties, ep_idShoot, "IDENT"),
  MD_MEMBER(CGBAShootBehaviorProperties, ep_ctConsecutiveShootings, "INDEX"),
  MD_MEMBER(CGBAShootBehaviorProperties, ep_bStopToShoot, "BOOL"),
};
constexpr SDeclMember _admCGBAMeleeBehavior[] = {
  MD_MEMBER(CGBAMeleeBehaviorProperties, ep_idMeleeAttack, "IDENT"),
};
constexpr SDeclMember _admCGBALocalMoveBehavior[] = {
  MD_MEMBER(CGBALocalMoveBehaviorProperties, ep_pbaLocalMove, mdByIndex(0)),
};
constexpr SDeclMember _admCGBAAnimationBehavior[] = {
  MD_MEMBER(CGBAAnimationBehaviorProperties, ep_idAnimation, "IDENT"),
};
// The period is declared without any limit; CGBAWaitBehaviorEntity::OnCreate is what replaces one
// that is too short or not finite.
constexpr SDeclMember _admCGBAWaitBehavior[] = {
  MD_MEMBER(CGBAWaitBehaviorProperties, ep_fPeriod, "FLOAT"),
};
// The properties only point to the list and don't carry MDF_OWNS. The entity makes its own copy in
// OnCreate, so the two never delete the same list.
constexpr SDeclMember _admCGBActionListBehavior[] = {
  MD_MEMBER(CGBActionListBehaviorProperties, ep_pbalActionList, mdByIndex(1)),
};
// This is the copy the entity deletes in its destructor, hence MDF_OWNS. The index of the next
// action is declared with it, as it means nothing without the list it counts in.
constexpr SDeclMember _admCGBActionListBehaviorEntity[] = {
  MD_MEMBER(CGBActionListBehaviorEntity, en_pbalActionList, mdByIndex(1)).Flags(MDF_OWNS),
  MD_MEMBER(CGBActionListBehaviorEntity, en_iCurrentAction, "INDEX"),
};
// Index 2 is the record of AfterWaitingPeriod, which the wait entity passes to ScheduleThink.
constexpr SDeclTypeLink _adtlWaitMethods[] = {mdByIndex(2)};
// The first three records must keep their places: 0 and 1 are the pointer types named by the
// member tables, and 2 is the method named by _adtlWaitMethods. A record put in front of them
// would shift what those numbers mean, so new ones belong behind.
constexpr SDeclRecord _adrGenericBehaviorKinds[] = {
  mdPointerType(0, "CBALocalMove*", "CBALocalMove"),
  mdPointerType(1, "SBAList*", "SBAList"),
  MD_METHOD(2, CGBAWaitBehaviorEntity, AfterWaitingPeriod, "void"),
  mdStruct<CGBAShootBehaviorProperties>("CGBAShootBehaviorProperties").Base("CBaseGenericBehaviorProperties")
    .Members(_admCGBAShootBehavior),
  mdStruct<CGBAMeleeBehaviorProperties>("CGBAMeleeBehaviorProperties").Base("CBaseGenericBehaviorProperties")
    .Members(_admCGBAMeleeBehavior),
  mdStruct<CGBALocalMoveBehaviorProperties>("CGBALocalMoveBehaviorProperties").Base("CBaseGenericBehaviorProperties")
    .Members(_admCGBALocalMoveBehavior),
  mdStruct<CGBAAnimationBehaviorProperties>("CGBAAnimationBehaviorProperties").Base("CBaseGenericBehaviorProperties")
    .Members(_admCGBAAnimationBehavior),
  mdStruct<CGBAWaitBehaviorProperties>("CGBAWaitBehaviorProperties").Base("CBaseGenericBehaviorProperties")
    .Members(_admCGBAWaitBehavior),
  mdStruct<CGBActionListBehaviorProperties>("CGBActionListBehaviorProperties").Base("CBaseGenericBehaviorProperties")
    .Members(_admCGBActionListBehavior),
  mdStruct<CGBAShootBehaviorEntity>("CGBAShootBehaviorEntity").Base("CBaseGenericBehaviorEntity").Display("Shoot"),
  mdStruct<CGBAMeleeBehaviorEntity>("CGBAMeleeBehaviorEntity").Base("CBaseGenericBehaviorEntity").Display("Melee"),
  mdStruct<CGBALocalMoveBehaviorEntity>("CGBALocalMoveBehaviorEntity").Base("CBaseGenericBehaviorEntity")
    .Display("Local move"),
  mdStruct<CGBAAnimationBehaviorEntity>("CGBAAnimationBehaviorEntity").Base("CBaseGenericBehaviorEntity")
    .Display("Animation"),
  mdStruct<CGBAWaitBehaviorEntity>("CGBAWaitBehaviorEntity").Base("CBaseGenericBehaviorEntity").Display("Wait")
    .Methods(_adtlWaitMethods),
  mdStruct<CGBActionListBehaviorEntity>("CGBActionListBehaviorEntity").Base("CBaseGenericBehaviorEntity")
    .Display("Generic behavior action list").Members(_admCGBActionListBehaviorEntity),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/AI/GenericBehaviorKinds", _adrGenericBehaviorKinds);
