/*
 * Registers the brain's properties for reflection under the base SBaseProperties, with no members
 * of their own, and defines their destructor and type lookup.
 */
#include "Game/AI/BrainProperties.h"
#include "Game/AI/BrainEntity.h"
#include "Engine/Reflection/Declare/Declare.h"

CBrainProperties::~CBrainProperties() = default;

CDataType *CBrainProperties::mdGetDataType(void) const { return mdTypeOf<CBrainProperties>(); }

namespace {
constexpr SDeclRecord _adrBrainProperties[] = {
  mdStruct<CBrainProperties>("CBrainProperties").Base("SBaseProperties"),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/AI/BrainProperties", _adrBrainProperties);
