#include "Game/AI/Navigation/Markers/NavigationMarkerEntity.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CVQ1NavigationMarkerProperties::mdGetDataType(void) const {
  return mdTypeOf<CVQ1NavigationMarkerProperties>();
}
CDataType *CVQ1NavigationMarkerEntity::mdGetDataType(void) const { return mdTypeOf<CVQ1NavigationMarkerEntity>(); }

namespace {
constexpr SLONG _aslTargets[] = {NAVIGATION_MARKER_TARGETS};
constexpr SDeclMember _admNavigationMarkerProperties[] = {
  MD_MEMBER(CVQ1NavigationMarkerProperties, ep_fMarkerRange, "FLOAT").Display("Marker Range"),
  MD_MEMBER(CVQ1NavigationMarkerProperties, ep_ahepTargets, mdByIndex(4)).Display("Targets"),
};
constexpr SDeclMember _admNavigationMarkerEntity[] = {
  MD_MEMBER(CVQ1NavigationMarkerEntity, en_pre, mdByIndex(2)).Flags(MDF_OWNS | MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CVQ1NavigationMarkerEntity, en_fMarkerRange, "FLOAT"),
  MD_MEMBER(CVQ1NavigationMarkerEntity, en_ahenTargets, mdByIndex(3)),
};
constexpr SDeclRecord _adrNavigationMarker[] = {
  mdHandleType(0, "Handle<CVQ1NavigationMarkerEntity>", "CVQ1NavigationMarkerEntity"),
  mdHandleType(1, "Handle<CVQ1NavigationMarkerProperties>", "CVQ1NavigationMarkerProperties"),
  mdHandleType(2, "Handle<CEditorPrimitiveRenderable>", "CEditorPrimitiveRenderable"),
  mdArrayType(3, "Handle<CVQ1NavigationMarkerEntity>[6]", mdByIndex(0), MD_POINTER_SIZE, _aslTargets),
  mdArrayType(4, "Handle<CVQ1NavigationMarkerProperties>[6]", mdByIndex(1), MD_POINTER_SIZE, _aslTargets),
  mdStruct<CVQ1NavigationMarkerProperties>("CVQ1NavigationMarkerProperties").Base("SBaseProperties")
    .Display("VQ1 Navigation marker").Members(_admNavigationMarkerProperties),
  mdStruct<CVQ1NavigationMarkerEntity>("CVQ1NavigationMarkerEntity").Base("SBaseEntity")
    .Display("VQ1 Navigation marker").Members(_admNavigationMarkerEntity),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/AI/Navigation/Markers/NavigationMarkerEntity", _adrNavigationMarker);
