// The range function caller and its placed record as the reflection sees
// them, and the repair of sizes read from world files.
#include "Game/LevelLogic/Logic/Copying/RangeFunctionCallerEntity.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CRangeFunctionCallerProperties::mdGetDataType(void) const {
  return mdTypeOf<CRangeFunctionCallerProperties>();
}
CDataType *CRangeFunctionCallerEntity::mdGetDataType(void) const { return mdTypeOf<CRangeFunctionCallerEntity>(); }

// The sizes are repaired one by one: a broken width becomes 10 while a good height and length stay
// as read. ep_bRenderBox needs no repair.
void CRangeFunctionCallerProperties::mdPostRead(void) {
  CBaseProperties::mdPostRead();
  const char *strClass = "CRangeFunctionCallerProperties";
  ep_fWidth = gmSafeFloat(ep_fWidth, 10.0f, strClass, "ep_fWidth");
  ep_fHeight = gmSafeFloat(ep_fHeight, 10.0f, strClass, "ep_fHeight");
  ep_fLength = gmSafeFloat(ep_fLength, 10.0f, strClass, "ep_fLength");
}

namespace {
constexpr SDeclMember _admRangeCallerProperties[] = {
  MD_MEMBER(CRangeFunctionCallerProperties, ep_bRenderBox, "BOOL").Display("Render box"),
  MD_MEMBER(CRangeFunctionCallerProperties, ep_fWidth, "FLOAT").Display("Width"),
  MD_MEMBER(CRangeFunctionCallerProperties, ep_fHeight, "FLOAT").Display("Height"),
  MD_MEMBER(CRangeFunctionCallerProperties, ep_fLength, "FLOAT").Display("Length"),
};
// The renderable's handle is neither saved nor copied, but the range box is, so the range survives
// a saved game without the renderable.
constexpr SDeclMember _admRangeCaller[] = {
  MD_MEMBER(CRangeFunctionCallerEntity, en_hre, mdByIndex(0)).Flags(MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CRangeFunctionCallerEntity, en_boxRange, "Box3f"),
};
// Both arguments are strings, so a swapped order would not show up as a type mismatch; keep the
// class name first, as the method takes it.
constexpr SDeclArgument _adaCallInRange[] = {{"CString", "strClassName"}, {"CString", "strFunction"}};
// Index 1 is the method record below; 0 is the handle type of en_hre.
constexpr SDeclTypeLink _adtlRangeCallerMethods[] = {mdByIndex(1)};
// The flag DTF_WORLDDATA is what sets CallInRange apart from a plain MD_METHOD; without it the
// method would not be marked as open to level content.
constexpr SDeclRecord _adrRangeCaller[] = {
  mdHandleType(0, "Handle<CEditorPrimitiveRenderable>", "CEditorPrimitiveRenderable"),
  // Open to level content: scripts call it by design.
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 1, CRangeFunctionCallerEntity, CallInRange, "void", _adaCallInRange),
  mdStruct<CRangeFunctionCallerProperties>("CRangeFunctionCallerProperties").Base("CBaseProperties")
    .Display("Range function caller").Members(_admRangeCallerProperties),
  mdStruct<CRangeFunctionCallerEntity>("CRangeFunctionCallerEntity").Base("CBaseEntity")
    .Members(_admRangeCaller).Methods(_adtlRangeCallerMethods),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/LevelLogic/Logic/Copying/RangeFunctionCallerEntity", _adrRangeCaller);
