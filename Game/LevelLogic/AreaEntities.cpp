#include "Game/LevelLogic/AreaEntities.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CEnvironmentDamagerProperties::mdGetDataType(void) const {
  return mdTypeOf<CEnvironmentDamagerProperties>();
}
CDataType *CEnvironmentDamagerEntity::mdGetDataType(void) const { return mdTypeOf<CEnvironmentDamagerEntity>(); }
CDataType *CSpeedControllerProperties::mdGetDataType(void) const { return mdTypeOf<CSpeedControllerProperties>(); }
CDataType *CSpeedControllerEntity::mdGetDataType(void) const { return mdTypeOf<CSpeedControllerEntity>(); }

namespace {
constexpr SDeclEnumEntry _adeeEnvironmentDamageType[] = {
  {EDT_NONE, "EDT_NONE", "None"},
  {EDT_FREEZING, "EDT_FREEZING", "Freezing"},
};
constexpr SDeclMember _admEnvironmentDamager[] = {
  MD_MEMBER(CEnvironmentDamagerEntity, en_boxEnvironment, "Box3f").Display("Environment"),
  MD_MEMBER(CEnvironmentDamagerEntity, en_edtType, "EnvironmentDamageType").Display("Type"),
  MD_MEMBER(CEnvironmentDamagerEntity, en_bHealing, "BOOL").Display("Healing"),
};
constexpr SDeclMember _admSpeedController[] = {
  MD_MEMBER(CSpeedControllerEntity, en_vSize, "Vector3f").Display("Size"),
  MD_MEMBER(CSpeedControllerEntity, en_fSpeed, "FLOAT").Display("Speed"),
};
constexpr SDeclRecord _adrAreaEntities[] = {
  mdEnum<EnvironmentDamageType>("EnvironmentDamageType", _adeeEnvironmentDamageType),
  mdStruct<CEnvironmentDamagerProperties>("CEnvironmentDamagerProperties").Base("SBaseProperties")
    .Display("Environment damager"),
  mdStruct<CEnvironmentDamagerEntity>("CEnvironmentDamagerEntity").Base("SBaseEntity").Display("Environment damager")
    .Members(_admEnvironmentDamager),
  mdStruct<CSpeedControllerProperties>("CSpeedControllerProperties").Base("SBaseProperties")
    .Display("Speed controller"),
  mdStruct<CSpeedControllerEntity>("CSpeedControllerEntity").Base("SBaseEntity").Display("Speed controller")
    .Members(_admSpeedController),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/LevelLogic/AreaEntities", _adrAreaEntities);
