#include "Game/LevelLogic/AreaEntities.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CEnvironmentDamagerProperties::mdGetDataType(void) const {
  return mdTypeOf<CEnvironmentDamagerProperties>();
}
CDataType *CEnvironmentDamagerEntity::mdGetDataType(void) const { return mdTypeOf<CEnvironmentDamagerEntity>(); }
CDataType *CSpeedControllerProperties::mdGetDataType(void) const { return mdTypeOf<CSpeedControllerProperties>(); }
CDataType *CSpeedControllerEntity::mdGetDataType(void) const { return mdTypeOf<CSpeedControllerEntity>(); }

namespace {
constexpr SDeclRecord _adrAreaEntities[] = {
  mdStruct<CEnvironmentDamagerProperties>("CEnvironmentDamagerProperties").Base("SBaseProperties")
    .Display("Environment damager"),
  mdStruct<CEnvironmentDamagerEntity>("CEnvironmentDamagerEntity").Base("SBaseEntity").Display("Environment damager"),
  mdStruct<CSpeedControllerProperties>("CSpeedControllerProperties").Base("SBaseProperties")
    .Display("Speed controller"),
  mdStruct<CSpeedControllerEntity>("CSpeedControllerEntity").Base("SBaseEntity").Display("Speed controller"),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/LevelLogic/AreaEntities", _adrAreaEntities);
