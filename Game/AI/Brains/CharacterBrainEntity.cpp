/*
 * Connects the character and generic legged brain classes to the reflection system. Each
 * mdGetDataType override returns its own class's type, so code holding only a base pointer still
 * learns the real class. The record table names each type's base, and the block at the end
 * declares the whole table.
 */
#include "Game/AI/Brains/CharacterBrainEntity.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CCharacterBrainProperties::mdGetDataType(void) const { return mdTypeOf<CCharacterBrainProperties>(); }
CDataType *CCharacterBrainEntity::mdGetDataType(void) const { return mdTypeOf<CCharacterBrainEntity>(); }
CDataType *CGenericLeggedBrainProperties::mdGetDataType(void) const {
  return mdTypeOf<CGenericLeggedBrainProperties>();
}
CDataType *CGenericLeggedBrainParams::mdGetDataType(void) const { return mdTypeOf<CGenericLeggedBrainParams>(); }
CDataType *CGenericLeggedBrainEntity::mdGetDataType(void) const { return mdTypeOf<CGenericLeggedBrainEntity>(); }

namespace {
// Bases are given by name as text, so a renamed base class must be changed here too.
constexpr SDeclRecord _adrCharacterBrains[] = {
  mdStruct<CCharacterBrainProperties>("CCharacterBrainProperties").Base("CBrainProperties")
    .FormerName("SCharacterBrainProperties"),
  mdStruct<CCharacterBrainEntity>("CCharacterBrainEntity").Base("CBrainEntity").FormerName("SCharacterBrainEntity"),
  mdStruct<CGenericLeggedBrainProperties>("CGenericLeggedBrainProperties").Base("CBrainProperties"),
  mdStruct<CGenericLeggedBrainParams>("CGenericLeggedBrainParams").Base("CEntityParams"),
  mdStruct<CGenericLeggedBrainEntity>("CGenericLeggedBrainEntity").Base("CBrainEntity")
    .Display("Generic legged brain"),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/AI/CharacterBrainEntity", _adrCharacterBrains);
