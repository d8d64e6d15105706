#include "Game/AI/GenericBehaviors/Launches/LaunchBehaviors.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CGBALaunchOntoFoeBehaviorProperties::mdGetDataType(void) const { return mdTypeOf<CGBALaunchOntoFoeBehaviorProperties>(); }
CDataType *CGBALaunchOntoFoeBehaviorEntity::mdGetDataType(void) const { return mdTypeOf<CGBALaunchOntoFoeBehaviorEntity>(); }
CDataType *CGBALaunchOntoHidingSpotBehaviorProperties::mdGetDataType(void) const { return mdTypeOf<CGBALaunchOntoHidingSpotBehaviorProperties>(); }
CDataType *CGBALaunchOntoHidingSpotBehaviorEntity::mdGetDataType(void) const { return mdTypeOf<CGBALaunchOntoHidingSpotBehaviorEntity>(); }

namespace {
constexpr SDeclMember _admCGBALaunchOntoFoeBehavior[] = {
  MD_MEMBER(CGBALaunchOntoFoeBehaviorProperties, ep_fLaunchVelocity, "FLOAT"),
};
constexpr SDeclMember _admCGBALaunchOntoHidingSpotBehavior[] = {
  MD_MEMBER(CGBALaunchOntoHidingSpotBehaviorProperties, ep_fLaunchVelocity, "FLOAT"),
};
constexpr SDeclRecord _adrLaunchBehaviors[] = {
  mdStruct<CGBALaunchOntoFoeBehaviorProperties>("CGBALaunchOntoFoeBehaviorProperties")
    .Base("CBaseGenericBehaviorProperties")
    .Members(_admCGBALaunchOntoFoeBehavior),
  mdStruct<CGBALaunchOntoHidingSpotBehaviorProperties>("CGBALaunchOntoHidingSpotBehaviorProperties")
    .Base("CBaseGenericBehaviorProperties")
    .Members(_admCGBALaunchOntoHidingSpotBehavior),
  mdStruct<CGBALaunchOntoFoeBehaviorEntity>("CGBALaunchOntoFoeBehaviorEntity").Base("CBaseGenericBehaviorEntity")
    .Display("Launch onto foe"),
  mdStruct<CGBALaunchOntoHidingSpotBehaviorEntity>("CGBALaunchOntoHidingSpotBehaviorEntity")
    .Base("CBaseGenericBehaviorEntity")
    .Display("Launch onto hiding spot"),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/AI/GenericBehaviors/LaunchBehaviors", _adrLaunchBehaviors);
