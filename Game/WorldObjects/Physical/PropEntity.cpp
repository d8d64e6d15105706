/*
 * Connects the two prop classes to their reflected types and declares each in one record that
 * gives a base type and a display name but lists no members or methods.
 */
#include "Game/WorldObjects/Physical/PropEntity.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CPropProperties::mdGetDataType(void) const { return mdTypeOf<CPropProperties>(); }
CDataType *CPropEntity::mdGetDataType(void) const { return mdTypeOf<CPropEntity>(); }

namespace {
constexpr SDeclRecord _adrPropEntity[] = {
  mdStruct<CPropProperties>("CPropProperties").Base("CStaticModelProperties").Display("Prop"),
  mdStruct<CPropEntity>("CPropEntity").Base("CStaticModelEntity").Display("Prop"),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/WorldObjects/PropEntity", _adrPropEntity);
