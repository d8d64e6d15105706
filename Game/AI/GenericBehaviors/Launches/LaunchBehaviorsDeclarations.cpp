/*
 * Describes the launch behaviours and their properties records to the reflection system, so that
 * their fields and the delayed launch can be found by name. Each class returns its own type from
 * mdGetDataType, and the tables below give that type its base, members and methods. Entries refer
 * to one another by index within the one block registered at the end.
 */
#include "Game/AI/GenericBehaviors/Launches/LaunchBehaviors.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"

CDataType *CGBALaunchOntoFoeBehaviorProperties::mdGetDataType(void) const { return mdTypeOf<CGBALaunchOntoFoeBehaviorProperties>(); }
CDataType *CGBALaunchOntoFoeBehaviorEntity::mdGetDataType(void) const { return mdTypeOf<CGBALaunchOntoFoeBehaviorEntity>(); }
CDataType *CGBALaunchOntoHidingSpotBehaviorProperties::mdGetDataType(void) const { return mdTypeOf<CGBALaunchOntoHidingSpotBehaviorProperties>(); }
CDataType *CGBALaunchOntoHidingSpotBehaviorEntity::mdGetDataType(void) const { return mdTypeOf<CGBALaunchOntoHidingSpotBehaviorEntity>(); }

namespace {
// This list belongs to the properties record; the entity's own list has the longer name ending in
// Entity.
constexpr SDeclMember _admCGBALaunchOntoFoeBehavior[] = {
  MD_MEMBER(CGBALaunchOntoFoeBehaviorProperties, ep_fLaunchVelocity, "FLOAT"),
};
constexpr SDeclMember _admCGBALaunchOntoHidingSpotBehavior[] = {
  MD_MEMBER(CGBALaunchOntoHidingSpotBehaviorProperties, ep_fLaunchVelocity, "FLOAT"),
};
// A new field of the entity needs an entry here to be known to reflection, with its type spelt as
// text.
constexpr SDeclMember _admCGBALaunchOntoFoeBehaviorEntity[] = {
  MD_MEMBER(CGBALaunchOntoFoeBehaviorEntity, en_fLaunchVelocity, "FLOAT"),
  MD_MEMBER(CGBALaunchOntoFoeBehaviorEntity, en_slAttackDamage, "SLONG"),
  MD_MEMBER(CGBALaunchOntoFoeBehaviorEntity, en_ulSelectedLaunchFlags, "ULONG"),
  MD_MEMBER(CGBALaunchOntoFoeBehaviorEntity, en_tmNextVelocityUpdate, "Time"),
  MD_MEMBER(CGBALaunchOntoFoeBehaviorEntity, en_vDesiredVelocity, "Vector3f"),
};
// Index 0 is the handle type declared first in the records below.
constexpr SDeclMember _admCGBALaunchOntoHidingSpotBehaviorEntity[] = {
  MD_MEMBER(CGBALaunchOntoHidingSpotBehaviorEntity, en_fLaunchVelocity, "FLOAT"),
  MD_MEMBER(CGBALaunchOntoHidingSpotBehaviorEntity, en_vLaunchVelocity, "Vector3f"),
  MD_MEMBER(CGBALaunchOntoHidingSpotBehaviorEntity, en_hhsDesiredHidingSpot, mdByIndex(0)),
};
// Only StartLaunch is listed, as the launch at a foe schedules no think and is driven by its
// OnStep override.
constexpr SDeclTypeLink _adtlLaunchOntoHidingSpotMethods[] = {mdByIndex(1)};
// The first argument of the handle and method records is the index that mdByIndex uses, so a
// record put in front means renumbering both.
constexpr SDeclRecord _adrLaunchBehaviors[] = {
  mdHandleType(0, "Handle<CHidingSpot>", "CHidingSpot"),
  // The delayed launch, as the world calls it.
  MD_METHOD(1, CGBALaunchOntoHidingSpotBehaviorEntity, StartLaunch, "void"),
  mdStruct<CGBALaunchOntoFoeBehaviorProperties>("CGBALaunchOntoFoeBehaviorProperties")
    .Base("CBaseGenericBehaviorProperties")
    .Members(_admCGBALaunchOntoFoeBehavior),
  mdStruct<CGBALaunchOntoHidingSpotBehaviorProperties>("CGBALaunchOntoHidingSpotBehaviorProperties")
    .Base("CBaseGenericBehaviorProperties")
    .Members(_admCGBALaunchOntoHidingSpotBehavior),
  mdStruct<CGBALaunchOntoFoeBehaviorEntity>("CGBALaunchOntoFoeBehaviorEntity").Base("CBaseGenericBehaviorEntity")
    .Display("Launch onto foe").Members(_admCGBALaunchOntoFoeBehaviorEntity),
  mdStruct<CGBALaunchOntoHidingSpotBehaviorEntity>("CGBALaunchOntoHidingSpotBehaviorEntity")
    .Base("CBaseGenericBehaviorEntity")
    .Display("Launch onto hiding spot").Members(_admCGBALaunchOntoHidingSpotBehaviorEntity)
    .Methods(_adtlLaunchOntoHidingSpotMethods),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/AI/GenericBehaviors/LaunchBehaviors", _adrLaunchBehaviors);
