#include "Game/AI/GenericBehaviors/GenericBehaviorKinds.h"
#include "Game/AI/Behaviors/Actions/BALocalMove.h"
#include "Game/AI/Behaviors/Actions/BAFlow.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"

#define GB_DATA_TYPE(Class) \
  CDataType *Class::mdGetDataType(void) const { return mdTypeOf<Class>(); }
GB_DATA_TYPE(CGBAShootBehaviorProperties)
GB_DATA_TYPE(CGBAShootBehaviorEntity)
GB_DATA_TYPE(CGBAMeleeBehaviorProperties)
GB_DATA_TYPE(CGBAMeleeBehaviorEntity)
GB_DATA_TYPE(CGBALeapOntoFoeBehaviorProperties)
GB_DATA_TYPE(CGBALeapOntoFoeBehaviorEntity)
GB_DATA_TYPE(CGBALaunchOntoFoeBehaviorProperties)
GB_DATA_TYPE(CGBALaunchOntoFoeBehaviorEntity)
GB_DATA_TYPE(CGBALaunchOntoHidingSpotBehaviorProperties)
GB_DATA_TYPE(CGBALaunchOntoHidingSpotBehaviorEntity)
GB_DATA_TYPE(CGBARunOverFoeBehaviorProperties)
GB_DATA_TYPE(CGBARunOverFoeBehaviorEntity)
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
constexpr SDeclMember _admCGBALeapOntoFoeBehavior[] = {
  MD_MEMBER(CGBALeapOntoFoeBehaviorProperties, ep_idLeapAttack, "IDENT"),
};
constexpr SDeclMember _admCGBALaunchOntoFoeBehavior[] = {
  MD_MEMBER(CGBALaunchOntoFoeBehaviorProperties, ep_fLaunchVelocity, "FLOAT"),
};
constexpr SDeclMember _admCGBALaunchOntoHidingSpotBehavior[] = {
  MD_MEMBER(CGBALaunchOntoHidingSpotBehaviorProperties, ep_fLaunchVelocity, "FLOAT"),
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
constexpr SDeclMember _admCGBALocalMoveBehavior[] = {
  MD_MEMBER(CGBALocalMoveBehaviorProperties, ep_pbaLocalMove, mdByIndex(0)),
};
constexpr SDeclMember _admCGBAAnimationBehavior[] = {
  MD_MEMBER(CGBAAnimationBehaviorProperties, ep_idAnimation, "IDENT"),
};
constexpr SDeclMember _admCGBAWaitBehavior[] = {
  MD_MEMBER(CGBAWaitBehaviorProperties, ep_fPeriod, "FLOAT"),
};
constexpr SDeclMember _admCGBActionListBehavior[] = {
  MD_MEMBER(CGBActionListBehaviorProperties, ep_pbalActionList, mdByIndex(1)),
};
constexpr SDeclMember _admCGBActionListBehaviorEntity[] = {
  MD_MEMBER(CGBActionListBehaviorEntity, en_pbalActionList, mdByIndex(1)).Flags(MDF_OWNS),
  MD_MEMBER(CGBActionListBehaviorEntity, en_iCurrentAction, "INDEX"),
};
constexpr SDeclTypeLink _adtlWaitMethods[] = {mdByIndex(2)};
constexpr SDeclRecord _adrGenericBehaviorKinds[] = {
  mdPointerType(0, "CBALocalMove*", "CBALocalMove"),
  mdPointerType(1, "SBAList*", "SBAList"),
  MD_METHOD(2, CGBAWaitBehaviorEntity, AfterWaitingPeriod, "void"),
  mdStruct<CGBAShootBehaviorProperties>("CGBAShootBehaviorProperties").Base("CBaseGenericBehaviorProperties")
    .Members(_admCGBAShootBehavior),
  mdStruct<CGBAMeleeBehaviorProperties>("CGBAMeleeBehaviorProperties").Base("CBaseGenericBehaviorProperties")
    .Members(_admCGBAMeleeBehavior),
  mdStruct<CGBALeapOntoFoeBehaviorProperties>("CGBALeapOntoFoeBehaviorProperties")
    .Base("CBaseGenericBehaviorProperties")
    .Members(_admCGBALeapOntoFoeBehavior),
  mdStruct<CGBALaunchOntoFoeBehaviorProperties>("CGBALaunchOntoFoeBehaviorProperties")
    .Base("CBaseGenericBehaviorProperties")
    .Members(_admCGBALaunchOntoFoeBehavior),
  mdStruct<CGBALaunchOntoHidingSpotBehaviorProperties>("CGBALaunchOntoHidingSpotBehaviorProperties")
    .Base("CBaseGenericBehaviorProperties")
    .Members(_admCGBALaunchOntoHidingSpotBehavior),
  mdStruct<CGBARunOverFoeBehaviorProperties>("CGBARunOverFoeBehaviorProperties").Base("CBaseGenericBehaviorProperties")
    .Members(_admCGBARunOverFoeBehavior),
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
  mdStruct<CGBALeapOntoFoeBehaviorEntity>("CGBALeapOntoFoeBehaviorEntity").Base("CBaseGenericBehaviorEntity")
    .Display("Leap onto foe"),
  mdStruct<CGBALaunchOntoFoeBehaviorEntity>("CGBALaunchOntoFoeBehaviorEntity").Base("CBaseGenericBehaviorEntity")
    .Display("Launch onto foe"),
  mdStruct<CGBALaunchOntoHidingSpotBehaviorEntity>("CGBALaunchOntoHidingSpotBehaviorEntity")
    .Base("CBaseGenericBehaviorEntity")
    .Display("Launch onto hiding spot"),
  mdStruct<CGBARunOverFoeBehaviorEntity>("CGBARunOverFoeBehaviorEntity").Base("CBaseGenericBehaviorEntity")
    .Display("Run over foe"),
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
