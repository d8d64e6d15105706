// The detector area and its placed record as the reflection sees them, the
// script calls that hand it lists of entities, and the repair of values read
// from world files and saved games.
#include "Game/LevelLogic/Places/DetectorAreaEntity.h"
#include "Game/LevelLogic/Places/PrimitiveShapeRepair.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Rendering/Renderables/Simple/PrimitiveRenderable.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "ScriptLua/ArgumentStack.h"
#include <cmath>

// Each override names its own class, so an object reached through a base pointer still reports its
// actual type.
CDataType *CDetectorAreaProperties::mdGetDataType(void) const { return mdTypeOf<CDetectorAreaProperties>(); }
CDataType *CDetectorAreaEntity::mdGetDataType(void) const { return mdTypeOf<CDetectorAreaEntity>(); }

void CDetectorAreaProperties::mdPostRead(void) {
  SBaseProperties::mdPostRead();
  // OnCreate copies this primitive into the entity, where both the editor shape and the hull are
  // built from it, so it is repaired as soon as it has been read.
  lgcRepairPrimitiveShape(ep_pdPrimitive, "CDetectorAreaProperties", "ep_pdPrimitive");
}

void CDetectorAreaEntity::mdPostRead(void) {
  SBaseEntity::mdPostRead();
  // The entity saves its own copy of the primitive, and SetUpHull builds from that copy whenever
  // Recharge needs a new hull. Repairing the properties alone would not reach it.
  lgcRepairPrimitiveShape(en_pdPrimitive, "CDetectorAreaEntity", "en_pdPrimitive");
}

namespace {
// A script passes a table of entities: the list is made here, filled with
// the table's live entities and handed to the method, which frees it.
template<void (CDetectorAreaEntity::*pfMethod)(CDynamicContainer<CEntity> *)>
void DetectablesThunk(IArgumentStack &as) {
  // Argument 0 is the area the script calls the method on; argument 1 is the table of entities.
  CDetectorAreaEntity *pen =
    static_cast<CDetectorAreaEntity *>(as.GetObjectOfType(0, mdTypeOf<CDetectorAreaEntity>()));
  // Leaves before the list is allocated, so there is nothing to free on this path.
  if (CODEGUARD_CHECK(pen == nullptr)) return;
  // Ownership passes to the method, where ChangeDetections puts the list in a unique_ptr and frees
  // it even when the area is not a custom one. The list must not be touched here after the call.
  CDynamicContainer<CEntity> *pcen = new CDynamicContainer<CEntity>;
  // The type is looked up by name, so this string has to match the container declared under 6 in
  // _adrDetectorArea.
  as.GetTyped(1, mdFindDataTypeByName("CDynamicContainer<CEntity>"), pcen);
  (pen->*pfMethod)(pcen);
}

// The method is a template argument, so each one gets its own thunk and the record can hold a
// plain function pointer. The index names the method's function type: 13 for registering, 14 for
// unregistering.
template<void (CDetectorAreaEntity::*pfMethod)(CDynamicContainer<CEntity> *)>
constexpr SDeclGlobal DetectablesGlobal(const char *strName, INDEX iTypeIndex) {
  SDeclGlobal dg;
  dg.dg_strName = strName;
  dg.dg_pfThunk = &DetectablesThunk<pfMethod>;
  dg.dg_dtlType = mdByIndex(iTypeIndex);
  return dg;
}

// The label "Custom entity detector" is also quoted in the error that ChangeDetections prints, so
// the two texts should stay alike.
constexpr SDeclMember _admDetectorAreaProperties[] = {
  MD_MEMBER(CDetectorAreaProperties, ep_pdPrimitive, "CPrimitiveDesc").Display("Primitive"),
  MD_MEMBER(CDetectorAreaProperties, ep_hepTarget, mdByIndex(0)).Display("Target"),
  MD_MEMBER(CDetectorAreaProperties, ep_bCustomEventDetectorArea, "BOOL").Display("Custom entity detector"),
  MD_MEMBER(CDetectorAreaProperties, ep_bPlayersOnly, "BOOL").Display("Players only"),
  MD_MEMBER(CDetectorAreaProperties, ep_colActive, "COLOR").Display("Active color"),
  MD_MEMBER(CDetectorAreaProperties, ep_colInactive, "COLOR").Display("Inactive color"),
  MD_MEMBER(CDetectorAreaProperties, ep_idParentPart, "IDENT").Display("Parent part"),
};
// The hull and the shape belong to a single area, whose destructor deletes them, so two areas must
// not hold the same ones. The indices point to the handle and array types in _adrDetectorArea,
// with 3 serving both the target and the parent.
constexpr SDeclMember _admDetectorAreaEntity[] = {
  // Saved: the shape holds the placement and the hull whether the area is
  // on, which a loaded level and a restored game keep.
  MD_MEMBER(CDetectorAreaEntity, en_phu, mdByIndex(1)).Flags(MDF_NOTCOPIED),
  MD_MEMBER(CDetectorAreaEntity, en_pre, mdByIndex(2)).Flags(MDF_NOTCOPIED),
  MD_MEMBER(CDetectorAreaEntity, en_henTarget, mdByIndex(3)),
  MD_MEMBER(CDetectorAreaEntity, en_bTriggered, "BOOL"),
  MD_MEMBER(CDetectorAreaEntity, en_henLastActivator, mdByIndex(4)),
  MD_MEMBER(CDetectorAreaEntity, en_bCustomEventDetectorArea, "BOOL"),
  MD_MEMBER(CDetectorAreaEntity, en_bPlayersOnly, "BOOL"),
  MD_MEMBER(CDetectorAreaEntity, en_pdPrimitive, "CPrimitiveDesc"),
  MD_MEMBER(CDetectorAreaEntity, en_colActive, "COLOR"),
  MD_MEMBER(CDetectorAreaEntity, en_colInactive, "COLOR"),
  MD_MEMBER(CDetectorAreaEntity, en_eaCustomDetections, mdByIndex(5)),
  MD_MEMBER(CDetectorAreaEntity, en_henParent, mdByIndex(3)),
  MD_MEMBER(CDetectorAreaEntity, en_idParentPart, "IDENT"),
};
// Shared by both registration methods, which have the same signature: one pointer, type 7, to the
// container of type 6.
constexpr SDeclArgument _adaDetectables[] = {{mdByIndex(7), "cenDetectables"}};
// In order: GetLastActivator, Deactivate, Recharge, RegisterCustomDetection and
// UnregisterCustomDetection. A new script method needs a record with its own index below and an
// entry here.
constexpr SDeclTypeLink _adtlDetectorAreaMethods[] = {mdByIndex(10), mdByIndex(11), mdByIndex(12), mdByIndex(13),
                                                      mdByIndex(14)};
// The script events level scripts wait for on an area.
constexpr SDeclHint _adhDetectorAreaEvents[] = {{"Event", "Activated"}, {"Event", "CustomDetection"}};
// The indices are labels given in the records, not positions: 7 is followed by 10, and the two
// globals have none of their own. Each registration method has two records, a function type for
// its signature and a global that carries the thunk converting the script's table.
constexpr SDeclRecord _adrDetectorArea[] = {
  mdHandleType(0, "Handle<CBaseProperties>", "CBaseProperties"),
  mdHandleType(1, "Handle<CPrimitiveHull>", "CPrimitiveHull"),
  mdHandleType(2, "Handle<CPrimitiveRenderable>", "CPrimitiveRenderable"),
  mdHandleType(3, "Handle<CBaseEntity>", "CBaseEntity"),
  mdHandleType(4, "Handle<CEntity>", "CEntity"),
  mdStaticStackArrayType(5, "CStaticStackArray<Handle<CEntity>>", mdByIndex(4)),
  mdDynamicContainerType(6, "CDynamicContainer<CEntity>", "CEntity"),
  mdPointerType(7, "CDynamicContainer<CEntity>*", mdByIndex(6)),
  // Open to level content: level scripts drive the areas.
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 10, CDetectorAreaEntity, GetLastActivator, mdByIndex(4)),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 11, CDetectorAreaEntity, Deactivate, "void"),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 12, CDetectorAreaEntity, Recharge, "void"),
  mdFunctionType<&CDetectorAreaEntity::RegisterCustomDetection, _adaDetectables>(
    13, "CDetectorAreaEntity", "RegisterCustomDetection", "void").Flags(DTF_WORLDDATA),
  DetectablesGlobal<&CDetectorAreaEntity::RegisterCustomDetection>("CDetectorAreaEntity::RegisterCustomDetection", 13),
  mdFunctionType<&CDetectorAreaEntity::UnregisterCustomDetection, _adaDetectables>(
    14, "CDetectorAreaEntity", "UnregisterCustomDetection", "void").Flags(DTF_WORLDDATA),
  DetectablesGlobal<&CDetectorAreaEntity::UnregisterCustomDetection>("CDetectorAreaEntity::UnregisterCustomDetection",
                                                                     14),
  mdStruct<CDetectorAreaProperties>("CDetectorAreaProperties").Base("SBaseProperties").Display("Detector area")
    .Members(_admDetectorAreaProperties),
  mdStruct<CDetectorAreaEntity>("CDetectorAreaEntity").Base("SBaseEntity").Display("Detector area")
    .Members(_admDetectorAreaEntity).Methods(_adtlDetectorAreaMethods).Hints(_adhDetectorAreaEvents),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/LevelLogic/Places/DetectorAreaEntity", _adrDetectorArea);
