// The conversion holder and its placed record as the reflection sees them.
#include "Game/LevelLogic/Logic/Holders/ConversionHolderEntity.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CConversionHolderProperties::mdGetDataType(void) const { return mdTypeOf<CConversionHolderProperties>(); }
CDataType *CConversionHolderEntity::mdGetDataType(void) const { return mdTypeOf<CConversionHolderEntity>(); }

namespace {
// These tables are constexpr at file level, so they last as long as the program and the declared
// block can keep pointing at them.
constexpr SDeclMember _admConversionHolderProperties[] = {
  MD_MEMBER(CConversionHolderProperties, ep_strProperties, "CString").Display("Properties"),
};
// The handle stays out of copies because the destructor deletes the marker behind it; two entities
// with one handle would delete each other's marker.
constexpr SDeclMember _admConversionHolder[] = {
  MD_MEMBER(CConversionHolderEntity, en_hre, mdByIndex(0)).Flags(MDF_NOTCOPIED),
};
// The number given to mdHandleType is the one en_hre names with mdByIndex(0), so both must change
// together.
constexpr SDeclRecord _adrConversionHolder[] = {
  mdHandleType(0, "Handle<CEditorPrimitiveRenderable>", "CEditorPrimitiveRenderable"),
  mdStruct<CConversionHolderProperties>("CConversionHolderProperties").Base("SBaseProperties")
    .Display("Conversion holder").Members(_admConversionHolderProperties),
  mdStruct<CConversionHolderEntity>("CConversionHolderEntity").Base("SBaseEntity").Members(_admConversionHolder),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/LevelLogic/Logic/Holders/ConversionHolderEntity", _adrConversionHolder);
