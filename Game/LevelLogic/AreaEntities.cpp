/*
 * Declares the speed controller's properties and entity to the reflection system, with the two
 * fields that shape the area and its effect.
 */
#include "Game/LevelLogic/AreaEntities.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CSpeedControllerProperties::mdGetDataType(void) const { return mdTypeOf<CSpeedControllerProperties>(); }
CDataType *CSpeedControllerEntity::mdGetDataType(void) const { return mdTypeOf<CSpeedControllerEntity>(); }

namespace {
// Both fields sit on the entity, so the properties' record below has no member list. A field added
// to the entity needs a line here to be known by name.
constexpr SDeclMember _admSpeedController[] = {
  MD_MEMBER(CSpeedControllerEntity, en_vSize, "Vector3f").Display("Size"),
  MD_MEMBER(CSpeedControllerEntity, en_fSpeed, "FLOAT").Display("Speed"),
};
constexpr SDeclRecord _adrAreaEntities[] = {
  mdStruct<CSpeedControllerProperties>("CSpeedControllerProperties").Base("SBaseProperties")
    .Display("Speed controller"),
  mdStruct<CSpeedControllerEntity>("CSpeedControllerEntity").Base("SBaseEntity").Display("Speed controller")
    .Members(_admSpeedController),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/LevelLogic/AreaEntities", _adrAreaEntities);
