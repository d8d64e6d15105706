/*
 * Gives the reflection system the types of six power-up item kinds, each a pair of one properties
 * class and one entity class. Each class answers mdGetDataType with its own type, and a single
 * table describes the same classes by name, base and display name. The block at the end declares
 * that table. Which power-up a pick starts is set in the entities' constructors, so nothing here
 * decides it.
 */
#include "Game/Items/PowerUpItemEntities.h"
#include "Engine/Reflection/Declare/Declare.h"

// The type is taken from the class named in the override, not from the object. A new kind
// therefore needs its own pair of overrides; without one the call gives the answer inherited from
// its base class.
CDataType *CStrengthItemProperties::mdGetDataType(void) const { return mdTypeOf<CStrengthItemProperties>(); }
CDataType *CStrengthItemEntity::mdGetDataType(void) const { return mdTypeOf<CStrengthItemEntity>(); }
CDataType *CSpeedPowerUpItemProperties::mdGetDataType(void) const { return mdTypeOf<CSpeedPowerUpItemProperties>(); }
CDataType *CSpeedPowerUpItemEntity::mdGetDataType(void) const { return mdTypeOf<CSpeedPowerUpItemEntity>(); }
CDataType *CBrovikDamageItemProperties::mdGetDataType(void) const { return mdTypeOf<CBrovikDamageItemProperties>(); }
CDataType *CBrovikDamageItemEntity::mdGetDataType(void) const { return mdTypeOf<CBrovikDamageItemEntity>(); }
CDataType *CBrovikScoreItemProperties::mdGetDataType(void) const { return mdTypeOf<CBrovikScoreItemProperties>(); }
CDataType *CBrovikScoreItemEntity::mdGetDataType(void) const { return mdTypeOf<CBrovikScoreItemEntity>(); }
CDataType *CInvulnerabilityPowerUpItemProperties::mdGetDataType(void) const {
  return mdTypeOf<CInvulnerabilityPowerUpItemProperties>();
}
CDataType *CInvulnerabilityPowerUpItemEntity::mdGetDataType(void) const {
  return mdTypeOf<CInvulnerabilityPowerUpItemEntity>();
}
CDataType *CInvisibilityPowerUpItemProperties::mdGetDataType(void) const {
  return mdTypeOf<CInvisibilityPowerUpItemProperties>();
}
CDataType *CInvisibilityPowerUpItemEntity::mdGetDataType(void) const {
  return mdTypeOf<CInvisibilityPowerUpItemEntity>();
}

namespace {
// The base is given as a string, so renaming a base class means changing the text here too. No
// record lists members, because these classes add no fields. The properties and the entity of a
// kind share one display name.
constexpr SDeclRecord _adrPowerUpItems[] = {
  mdStruct<CStrengthItemProperties>("CStrengthItemProperties").Base("CPowerUpItemProperties").Display("Strength item"),
  mdStruct<CStrengthItemEntity>("CStrengthItemEntity").Base("CPowerUpItemEntity").Display("Strength item"),
  mdStruct<CSpeedPowerUpItemProperties>("CSpeedPowerUpItemProperties").Base("CPowerUpItemProperties")
    .Display("Speed item"),
  mdStruct<CSpeedPowerUpItemEntity>("CSpeedPowerUpItemEntity").Base("CPowerUpItemEntity").Display("Speed item"),
  mdStruct<CBrovikDamageItemProperties>("CBrovikDamageItemProperties").Base("CPowerUpItemProperties")
    .Display("Damage item"),
  mdStruct<CBrovikDamageItemEntity>("CBrovikDamageItemEntity").Base("CPowerUpItemEntity").Display("Damage item"),
  mdStruct<CBrovikScoreItemProperties>("CBrovikScoreItemProperties").Base("CPowerUpItemProperties")
    .Display("Score item"),
  mdStruct<CBrovikScoreItemEntity>("CBrovikScoreItemEntity").Base("CPowerUpItemEntity").Display("Score item"),
  mdStruct<CInvulnerabilityPowerUpItemProperties>("CInvulnerabilityPowerUpItemProperties")
    .Base("CPowerUpItemProperties").Display("Invulnerability item"),
  mdStruct<CInvulnerabilityPowerUpItemEntity>("CInvulnerabilityPowerUpItemEntity").Base("CPowerUpItemEntity")
    .Display("Invulnerability item"),
  mdStruct<CInvisibilityPowerUpItemProperties>("CInvisibilityPowerUpItemProperties").Base("CPowerUpItemProperties")
    .Display("Invisibility item"),
  mdStruct<CInvisibilityPowerUpItemEntity>("CInvisibilityPowerUpItemEntity").Base("CPowerUpItemEntity")
    .Display("Invisibility item"),
};
}  // namespace
// A record takes effect only through this block, so a new kind belongs in the array above.
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Weapons/PowerUpItemEntities", _adrPowerUpItems);
