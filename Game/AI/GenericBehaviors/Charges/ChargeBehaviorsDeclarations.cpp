#include "Game/AI/GenericBehaviors/Charges/ChargeBehaviors.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CGBALeapOntoFoeBehaviorProperties::mdGetDataType(void) const { return mdTypeOf<CGBALeapOntoFoeBehaviorProperties>(); }
CDataType *CGBALeapOntoFoeBehaviorEntity::mdGetDataType(void) const { return mdTypeOf<CGBALeapOntoFoeBehaviorEntity>(); }
CDataType *CGBARunOverFoeBehaviorProperties::mdGetDataType(void) const { return mdTypeOf<CGBARunOverFoeBehaviorProperties>(); }
CDataType *CGBARunOverFoeBehaviorEntity::mdGetDataType(void) const { return mdTypeOf<CGBARunOverFoeBehaviorEntity>(); }

namespace {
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
constexpr SDeclRecord _adrChargeBehaviors[] = {
  mdStruct<CGBALeapOntoFoeBehaviorProperties>("CGBALeapOntoFoeBehaviorProperties")
    .Base("CBaseGenericBehaviorProperties")
    .Members(_admCGBALeapOntoFoeBehavior),
  mdStruct<CGBARunOverFoeBehaviorProperties>("CGBARunOverFoeBehaviorProperties").Base("CBaseGenericBehaviorProperties")
    .Members(_admCGBARunOverFoeBehavior),
  mdStruct<CGBALeapOntoFoeBehaviorEntity>("CGBALeapOntoFoeBehaviorEntity").Base("CBaseGenericBehaviorEntity")
    .Display("Leap onto foe"),
  mdStruct<CGBARunOverFoeBehaviorEntity>("CGBARunOverFoeBehaviorEntity").Base("CBaseGenericBehaviorEntity")
    .Display("Run over foe"),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/AI/GenericBehaviors/ChargeBehaviors", _adrChargeBehaviors);
